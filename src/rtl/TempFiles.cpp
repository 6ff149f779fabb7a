#include "rtl/TempFiles.h"

#include <atomic>
#include <charconv>

#include "rtl/FolderUtils.h"
#include "rtl/PathUtils.h"
#include "rtl/Process.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

constexpr std::string_view TempInfix = ".~mw";
constexpr std::string_view TempSuffix = ".tmp";
constexpr std::string_view MarkerPrefix = "migwizard-";
constexpr std::string_view MarkerSuffix = ".run";
constexpr std::string_view TempFolderPrefix = "$DS";

std::atomic<unsigned> TempCounter{0};

// The number at the start of `text`, up to `stop`; -1 when there is none.
long LeadingNumber(std::string_view text, char stop) {
  long value = -1;
  const auto end = text.find(stop);
  if (end == std::string_view::npos || end == 0)
    return -1;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
  return (ec == std::errc() && ptr == text.data() + end) ? value : -1;
}

// The process number of a marker file's name, or -1.
long MarkerProcess(std::string_view name) {
  if (!name.starts_with(MarkerPrefix) || !name.ends_with(MarkerSuffix))
    return -1;
  name.remove_prefix(MarkerPrefix.size());
  return LeadingNumber(name, '.');
}

bool HoldsMarker(TFileSystem& fs, const std::string& folder) {
  for (const TFolderEntry& entry : fs.ListFolder(folder)) {
    if (MarkerProcess(entry.Name) > 0)
      return true;
  }
  return false;
}

bool HoldsStaleMarker(TFileSystem& fs, const std::string& folder) {
  for (const TFolderEntry& entry : fs.ListFolder(folder)) {
    const long process = MarkerProcess(entry.Name);
    if (process > 0)
      return !ProcessIsAlive(process);
  }
  return false;
}

}  // namespace

std::string TempNameBeside(const std::string& target) {
  // The process's id is asked once: every temporary name it makes carries it.
  static const long processId = CurrentProcessId();
  return target + std::string(TempInfix) + std::to_string(processId) + "-" +
         std::to_string(++TempCounter) + std::string(TempSuffix);
}

bool IsStaleTempName(std::string_view name) {
  const auto at = name.rfind(TempInfix);
  if (at == std::string_view::npos || at == 0 || !name.ends_with(TempSuffix))
    return false;
  std::string_view rest = name.substr(at + TempInfix.size());
  rest.remove_suffix(TempSuffix.size());
  const long process = LeadingNumber(rest, '-');
  const std::string_view counter = rest.substr(rest.find('-') + 1);
  const bool counterIsNumber =
      !counter.empty() && counter.find_first_not_of("0123456789") == std::string_view::npos;
  return process > 0 && counterIsNumber && !ProcessIsAlive(process);
}

std::vector<std::string> SweepStaleTempFiles(TFileSystem& fs, const std::string& folder,
                                             const std::vector<TFolderEntry>& entries) {
  std::vector<std::string> removed;
  for (const TFolderEntry& entry : entries) {
    if (entry.IsFolder || !IsStaleTempName(entry.Name))
      continue;
    const std::string path = JoinPath(folder, entry.Name);
    if (fs.DeleteFile(path))
      removed.push_back(path);
  }
  return removed;
}

bool IsRunTempFolder(TFileSystem& fs, const std::string& parent, std::string_view name) {
  return name.starts_with(TempFolderPrefix) && HoldsMarker(fs, JoinPath(parent, std::string(name)));
}

void MarkTempFolder(TFileSystem& fs, const std::string& folder) {
  fs.CreateNewFile(JoinPath(folder, std::string(MarkerPrefix) + std::to_string(CurrentProcessId()) +
                                        std::string(MarkerSuffix)),
                   "");
}

std::vector<std::string> SweepStaleTempFolders(TFileSystem& fs) {
  std::vector<std::string> removed;
  const std::string temp = fs.TempFolder();
  if (temp.empty())
    return removed;
  for (const TFolderEntry& entry : fs.ListFolder(temp)) {
    if (!entry.IsFolder || !entry.Name.starts_with(TempFolderPrefix))
      continue;
    const std::string path = JoinPath(temp, entry.Name);
    if (HoldsStaleMarker(fs, path) && DeleteFolder(fs, path))
      removed.push_back(path);
  }
  return removed;
}

}  // namespace migwizard
