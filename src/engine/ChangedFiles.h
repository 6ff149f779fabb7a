// The files a replace run converted, as its conversion hands them to the
// copy back: each changed original, where its converted version lies in the
// temporary folder, what the worker that wrote that version found in it, and
// the original as the worker read it.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FormReadBack.h"
#include "engine/WrittenFiles.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// What the worker that wrote a converted file found in it, read once from
// the temporary folder: a form's read-back and, for the restore record of
// a run that keeps backups, the file's size and digest.
struct TOutputCheck {
  TFormReadBack ReadBack;
  TWrittenFile Written;
  std::exception_ptr Error;  // the output could not be read
};

// A file whose converted version was kept, and where that version lies
// relative to the temporary folder.
struct TChangedFile {
  std::string Original;
  std::string Output;
  std::string Rel;  // folder mode: the path below the converted folder
  // The original's final target (a link followed), found when the
  // originals are checked before the copy back.
  std::string Target;
  // Of the last version written (a form that two directives name is
  // converted twice into one output).
  TOutputCheck Check;
  // The original as the worker found it, taken before it was read: the
  // copy back replaces it only while it is still that file.
  std::optional<TFileIdentity> Identity;
  // Whether the original was a symbolic link when first read: one that was
  // not is its own target, and is looked at without following links.
  bool ReadThroughLink = true;
  // The permission bits the original had when read, which the converted
  // version was given as it was written (of the last version written).
  std::optional<TFilePermissions> Permissions;
  // The size and digest of the bytes read (runs that keep backups): what
  // the backup must hold, which the record gives.
  TWrittenFile ReadAs;
};

// The changed files in the order first converted, one entry per original
// however often it is converted; the index keeps a run over many files from
// searching the list for every name.
class TChangedFiles {
 public:
  bool Contains(const std::string& original) const { return FIndex.count(original) != 0; }
  // The entry of `original`, added at the end with `output` and `rel` when
  // it has none yet (`added` says so).
  TChangedFile& Note(const std::string& original, const std::string& output, const std::string& rel,
                     bool& added);
  // Takes the entry of `original` out of the list; false when it has none.
  bool Forget(const std::string& original);
  // The list, handed on once the conversion is done.
  std::vector<TChangedFile> Take();

 private:
  std::vector<TChangedFile> FFiles;
  std::unordered_map<std::string, std::size_t> FIndex;  // into FFiles
};

}  // namespace migwizard
