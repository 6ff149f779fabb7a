/*
 * Reads a settings file when the object is made and parses it into sections and values. Both keep
 * the order of their first appearance and are found without regard to case through upper-case
 * indexes. Reads return typed values or the caller's default, and writes change only memory until
 * Save. Save formats every section with escapes that Parse undoes, then creates any missing parent
 * folders and writes the text.
 */
#include "rtl/IniSettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "rtl/AtomicFile.h"
#include "rtl/Exceptions.h"
#include "rtl/FileKind.h"
#include "rtl/StrUtils.h"
#include "rtl/UserFolders.h"

namespace migwizard {

namespace {

// Upper-case digits for the "\xHH" escapes that Escape writes.
const char* const HexDigits = "0123456789ABCDEF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; this is why Escape hex-escapes a blank at either end of a
// text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// True for the bytes that the file spells as an escape: control characters,
// the given special characters, and blanks at either end (which reading trims).
bool NeedsHexEscape(std::string_view text, std::size_t i, std::string_view special) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7F)
    return true;
  if (special.find(text[i]) != std::string_view::npos)
    return true;
  // For example, "a " escapes its final blank, so reading it back still gives "a " and not "a".
  return IsBlank(text[i]) && (i == 0 || i + 1 == text.size());
}

// Backslash, CR and LF get letter escapes; other control bytes, including tab, get "\xHH". For
// example, with "=" special, "a=b" becomes "a\x3Db".
std::string Escape(std::string_view text, std::string_view special) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      result += "\\\\";
    } else if (c == '\r') {
      result += "\\r";
    } else if (c == '\n') {
      result += "\\n";
    } else if (NeedsHexEscape(text, i, special)) {
      result += {'\\', 'x', HexDigits[c >> 4], HexDigits[c & 15]};
    } else {
      result += text[i];
    }
  }
  return result;
}

// Digits are tested on the character as given and letters on its upper-case form, so "a" to "f"
// count too; anything else gives -1.
int HexValue(char c) {
  const char upper = UpCaseChar(c);
  if (c >= '0' && c <= '9')
    return c - '0';
  if (upper >= 'A' && upper <= 'F')
    return upper - 'A' + 10;
  return -1;
}

// Decodes one escape at text[i] (a backslash); a malformed one stays as written.
std::size_t DecodeEscape(std::string_view text, std::size_t i, std::string& out) {
  // At the end of the text, next is NUL, so a trailing backslash stays a literal backslash.
  const char next = i + 1 < text.size() ? text[i + 1] : '\0';
  if (next == '\\' || next == 'r' || next == 'n' || next == 't') {
    out += next == '\\' ? '\\' : next == 'r' ? '\r' : next == 'n' ? '\n' : '\t';
    return i + 2;
  }
  // Both hex digits must be present and valid: "\x4" at the end, or "\xG1", is kept as written,
  // one character at a time.
  if (next == 'x' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 &&
      HexValue(text[i + 3]) >= 0) {
    out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
    return i + 4;
  }
  out += '\\';
  return i + 1;
}

// Decodes `text` into `out`; false when the decoded text would be longer
// than `limit` (decoding stops there, so an overlong text costs no more).
bool Unescape(std::string_view text, std::size_t limit, std::string& out) {
  out.clear();
  out.reserve(std::min(text.size(), limit));
  std::size_t i = 0;
  // Each step adds one character, so the loop stops at most one past the limit. For example, with
  // limit 3, "abcde" stops at "abcd" and gives false.
  while (i < text.size() && out.size() <= limit) {
    if (text[i] == '\\') {
      i = DecodeEscape(text, i, out);
    } else {
      out += text[i++];
    }
  }
  return out.size() <= limit;
}

// Calls `line` for every line of `text`, split at CR LF, lone CR and lone LF.
template <typename TLineHandler>
void ForEachLine(std::string_view text, TLineHandler line) {
  std::size_t start = 0;
  while (start < text.size()) {
    // CR LF counts as one break, so "a\r\nb" gives "a" and "b". A final break adds no empty line,
    // but "a\n\nb" gives an empty middle line.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
      end = text.size();
    line(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
}

}  // namespace

TIniSettings::TIniSettings(std::string fileName, TFileSystem& fileSystem)
    : FFileName(std::move(fileName)), FFileSystem(&fileSystem) {
  // Settings are loaded here, once; a later change to the file is not seen.
  Load();
}

TIniSettings TIniSettings::OpenDefault() {
  return TIniSettings(DefaultFileName());
}

std::string TIniSettings::DefaultFileName() {
  namespace fs = std::filesystem;
  // A non-empty MIGWIZARD_CONFIG_DIR replaces the per-user folder.
  const std::string override = EnvironmentValue("MIGWIZARD_CONFIG_DIR");
  if (!override.empty())
    return Utf8Of(PathOf(override) / "settings.ini");
  return Utf8Of(PathOf(UserConfigFolder()) / "Velmora" / "settings.ini");
}

void TIniSettings::Load() {
  // Opening a FIFO for reading would wait for a writer forever.
  if (FileKindOf(FFileName, true) != TFileKind::fkRegular)
    return;
  std::string text;
  try {
    text = FFileSystem->ReadFile(FFileName);
  } catch (const EInOutError&) {
    return;  // a missing or unreadable file holds no settings
  }
  Parse(text);
}

void TIniSettings::Parse(std::string_view text) {
  // A UTF-8 byte order mark is skipped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);
  // Stays null until the first valid header, so values before any header are dropped.
  TSection* current = nullptr;
  ForEachLine(text, [&](std::string_view line) { ParseLine(Trim(line), current); });
}

void TIniSettings::ParseLine(std::string_view line, TSection*& current) {
  if (line.empty() || line.front() == ';' || line.front() == '#')
    return;
  if (line.front() == '[') {
    current = ParseHeader(line);
    return;
  }
  // The name ends at the first "=", so a value may contain "=" freely.
  const std::size_t equals = line.find('=');
  if (current == nullptr || equals == std::string_view::npos)
    return;
  std::string name;
  std::string value;
  // An empty name, or an overlong name or value, drops only this line.
  if (Unescape(Trim(line.substr(0, equals)), MaxTextLength, name) && !name.empty() &&
      Unescape(Trim(line.substr(equals + 1)), MaxTextLength, value)) {
    SetValue(*current, name, value);
  }
}

// A header without its bracket, or with an overlong name, is damaged: its
// values are dropped.
TIniSettings::TSection* TIniSettings::ParseHeader(std::string_view line) {
  const std::size_t close = line.find(']');
  std::string name;
  // The name lies between "[" and the first "]", and text after it is ignored. "[Main" or an
  // overlong name gives null, so the values that follow are dropped until the next valid header.
  if (close == std::string_view::npos ||
      !Unescape(Trim(line.substr(1, close - 1)), MaxTextLength, name)) {
    return nullptr;
  }
  return &SectionFor(name);
}

std::string TIniSettings::Format() const {
  std::string text;
  for (const TSection& section : FSections) {
    if (!text.empty())
      text += '\n';
    text += '[' + Escape(section.Name, "[]") + "]\n";
    for (const auto& [name, value] : section.Values) {
      // Names escape "=" because the first "=" splits a line, and ";", "#" and "[" because at the
      // start they would make a comment or a header. Values need no special characters.
      text += Escape(name, "=[];#") + '=' + Escape(value, "") + '\n';
    }
  }
  return text;
}

const TIniSettings::TSection* TIniSettings::FindSection(std::string_view section) const {
  const auto found = FSectionIndex.find(UpperCase(section));
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const std::string* TIniSettings::FindValue(std::string_view section, std::string_view name) const {
  const TSection* found = FindSection(section);
  if (found == nullptr)
    return nullptr;
  const auto value = found->ValueIndex.find(UpperCase(name));
  // The pointer lies in Values and may be invalidated by a later write that adds a value to this
  // section.
  return value == found->ValueIndex.end() ? nullptr : &found->Values[value->second].second;
}

TIniSettings::TSection& TIniSettings::SectionFor(std::string_view section) {
  // The new index is the size before the push. A later spelling in another case finds the same
  // section and keeps the first spelling.
  const auto [found, added] = FSectionIndex.emplace(UpperCase(section), FSections.size());
  if (added)
    FSections.push_back({std::string(section), {}, {}});
  return FSections[found->second];
}

void TIniSettings::SetValue(TSection& section, std::string_view name, std::string_view value) {
  // A repeated name keeps its first spelling and position but takes the newer value, so in a file
  // the last duplicate wins.
  const auto [found, added] = section.ValueIndex.emplace(UpperCase(name), section.Values.size());
  if (added)
    section.Values.emplace_back(std::string(name), std::string(value));
  else
    section.Values[found->second].second = value;
}

int TIniSettings::ReadInteger(std::string_view section, std::string_view name,
                              int defaultValue) const {
  const std::string* value = FindValue(section, name);
  return value != nullptr ? StrToIntDef(*value, defaultValue) : defaultValue;
}

std::string TIniSettings::ReadString(std::string_view section, std::string_view name,
                                     std::string_view defaultValue) const {
  const std::string* value = FindValue(section, name);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool TIniSettings::ReadBool(std::string_view section, std::string_view name,
                            bool defaultValue) const {
  const std::string* value = FindValue(section, name);
  if (value == nullptr)
    return defaultValue;
  if (SameText(*value, "true"))
    return true;
  if (SameText(*value, "false"))
    return false;
  // Other text is read as an integer, with the default standing as 1 or 0, so "2" is true.
  return StrToIntDef(*value, defaultValue ? 1 : 0) != 0;
}

void TIniSettings::WriteInteger(std::string_view section, std::string_view name, int value) {
  WriteString(section, name, std::to_string(value));
}

void TIniSettings::WriteString(std::string_view section, std::string_view name,
                               std::string_view value) {
  // An empty name would be saved as "=value", which parsing skips.
  Assert(!name.empty(), "a setting needs a name");
  SetValue(SectionFor(section), name, value);
}

void TIniSettings::WriteBool(std::string_view section, std::string_view name, bool value) {
  // Written as "1" or "0", which ReadBool reads back as numbers.
  WriteString(section, name, value ? "1" : "0");
}

bool TIniSettings::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool TIniSettings::ValueExists(std::string_view section, std::string_view name) const {
  return FindValue(section, name) != nullptr;
}

void TIniSettings::CreateParentFolders() {
  std::vector<std::string> missing;
  std::filesystem::path folder = PathOf(FFileName).parent_path();
  // Climbs until a folder exists, and stops at a root, whose parent is itself.
  while (!folder.empty() && !FFileSystem->FolderExists(Utf8Of(folder))) {
    missing.push_back(Utf8Of(folder));
    if (folder == folder.parent_path())
      break;
    folder = folder.parent_path();
  }
  // Missing folders are created from the top down. "exists" is accepted, in case another creator
  // made the folder in the meantime.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (FFileSystem->CreateFolder(*it) == TCreateFolderResult::crFailed) {
      throw EInOutError("Cannot create folder \"" + *it + "\" for file \"" + FFileName + "\".");
    }
  }
}

void TIniSettings::Save() {
  // The folders must exist before the file is written; a failure throws here, and the file is not
  // written.
  CreateParentFolders();
  WriteFileThroughLinks(*FFileSystem, FFileName, Format());
}

}  // namespace migwizard
