// TIniSettings: the user's settings store, an INI file that stands in for the
// registry key the settings of the wizard live under. Each section is one
// subkey (the system uses one section per options caption, "BDE/IBX Migration
// Wizard"), holding named integer, string and Boolean values.
//
// The file is read once when the object is made and written only by Save,
// which replaces it atomically. Section and value names compare without
// regard to case; section names may hold any character ("/" included), and
// values may hold line breaks and any other byte: the file escapes them. A
// missing, unreadable or damaged file never fails: what can be read is kept,
// the rest reads as absent. A settings file that is not a regular file (a
// FIFO, a folder, a device) is never opened: it reads as empty and Save
// refuses to write over it. A symbolic link to a regular file (as dotfile
// managers make) is read and saved through, and stays a link. Reading is
// linear in the size of the file, and a name or value longer than
// MaxTextLength is dropped unread, so what a damaged or bloated file leaves in
// memory stays bounded. The format is described in docs/settings.md.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rtl/FileSystem.h"

namespace migwizard {

class TIniSettings {
 public:
  // Reads `fileName` through `fileSystem` (borrowed; it must outlive the object).
  explicit TIniSettings(std::string fileName, TFileSystem& fileSystem = DefaultFileSystem());

  // The store of the current user, DefaultFileName().
  static TIniSettings OpenDefault();
  // $MIGWIZARD_CONFIG_DIR/settings.ini when that variable is set; otherwise
  // Velmora/settings.ini below $XDG_CONFIG_HOME, or below ~/.config when that is
  // not set (below %APPDATA% on Windows).
  static std::string DefaultFileName();

  // The longest section name, value name or value reading keeps (decoded);
  // a longer one is taken for damage and reads as absent.
  static constexpr std::size_t MaxTextLength = 1024 * 1024;

  const std::string& FileName() const { return FFileName; }

  // A value that is missing, or that does not read as the asked type, gives the default.
  int ReadInteger(std::string_view section, std::string_view name, int defaultValue) const;
  std::string ReadString(std::string_view section, std::string_view name,
                         std::string_view defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view name, bool defaultValue) const;

  void WriteInteger(std::string_view section, std::string_view name, int value);
  void WriteString(std::string_view section, std::string_view name, std::string_view value);
  void WriteBool(std::string_view section, std::string_view name, bool value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view name) const;

  // Writes every section to the file: first to a temporary file in the same
  // folder (created when missing), then renamed over the file, so a failure
  // leaves the old file whole. A file that is a link to a regular file is
  // written through (WriteFileThroughLinks). Throws EInOutError naming the
  // file and the reason on failure, also when something other than a regular
  // file (or a link to one) has the file's name.
  void Save();

 private:
  using TValue = std::pair<std::string, std::string>;
  // Positions by upper-cased name, so that a lookup ignores case and costs
  // no scan.
  using TNameIndex = std::unordered_map<std::string, std::size_t>;
  struct TSection {
    std::string Name;
    std::vector<TValue> Values;  // in the order first written
    TNameIndex ValueIndex;
  };

  void Load();
  void Parse(std::string_view text);
  // Reads one trimmed line into `current`, the section being read (null
  // after a damaged header).
  void ParseLine(std::string_view line, TSection*& current);
  TSection* ParseHeader(std::string_view line);
  std::string Format() const;
  const TSection* FindSection(std::string_view section) const;
  const std::string* FindValue(std::string_view section, std::string_view name) const;
  TSection& SectionFor(std::string_view section);
  void SetValue(TSection& section, std::string_view name, std::string_view value);
  void CreateParentFolders();

  std::string FFileName;
  TFileSystem* FFileSystem;
  std::vector<TSection> FSections;  // in the order first created
  TNameIndex FSectionIndex;
};

}  // namespace migwizard
