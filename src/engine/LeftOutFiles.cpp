#include "engine/LeftOutFiles.h"

#include <algorithm>
#include <utility>

#include "engine/ReplaceErrors.h"
#include "rtl/GlobMatch.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextExcluded = "Excluded: %s (%s)";
const char* const TextExcludedBy = "matches the exclusion \"%s\"";
const char* const TextDamaged = "Damaged, left as it is: %s: %s";
const char* const TextPairedDamaged = "paired with \"%s\", which is damaged";
const char* const TextPairedExcluded = "paired with \"%s\", which is excluded";
const char* const TextLeftOut = "Left as it is: %s: %s";

// A pattern as it is matched: without a leading "./" or a trailing separator
// (which only say that it names a folder).
std::string PlainPattern(std::string pattern) {
  if (pattern.starts_with("./") || pattern.starts_with(".\\"))
    pattern.erase(0, 2);
  while (!pattern.empty() && (pattern.back() == '/' || pattern.back() == '\\'))
    pattern.pop_back();
  return pattern;
}

template <typename T>
void EraseOf(std::vector<T>& items, const std::string& file) {
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&file](const T& item) { return item.File == file; }),
              items.end());
}

}  // namespace

TLeftOutFiles::TLeftOutFiles(const TReplaceOptions& options, std::string baseFolder,
                             TLogWriter& log, TRunResult& run, TProgressObserver* progress)
    : FOptions(options),
      FBaseFolder(std::move(baseFolder)),
      FLog(log),
      FRun(run),
      FProgress(progress) {}

// A path relative to the converted folder or the project's folder; a path
// outside it (a project's unit in a shared folder) stays whole.
std::string TLeftOutFiles::PathBelowBase(const std::string& path) const {
  const std::string base = JoinPath(FBaseFolder, "");
  if (path.size() > base.size() && path.compare(0, base.size(), base) == 0)
    return path.substr(base.size());
  return path;
}

// The exclusion that leaves a path out, matched against the path and each
// folder above it; empty when none does.
std::string TLeftOutFiles::ExclusionOf(const std::string& path) const {
  const std::string rel = PathBelowBase(path);
  for (const std::string& pattern : FOptions.Exclude) {
    const std::string plain = PlainPattern(pattern);
    for (std::size_t end = rel.find_first_of("/\\"); end != std::string::npos;
         end = rel.find_first_of("/\\", end + 1)) {
      if (MatchGlob(plain, std::string_view(rel).substr(0, end)))
        return pattern;
    }
    if (MatchGlob(plain, rel))
      return pattern;
  }
  return std::string();
}

bool TLeftOutFiles::Excluded(const std::string& path) {
  const std::string pattern = ExclusionOf(path);
  if (pattern.empty())
    return false;
  const std::string reason = FormatText(TextExcludedBy, {pattern});
  FLog.WriteLine(FormatText(TextExcluded, {path, reason}));
  FRun.Excluded.push_back({path, reason});
  return true;
}

void TLeftOutFiles::ExcludeForms(std::vector<std::string>& forms) {
  std::erase_if(forms, [this](const std::string& form) {
    if (!Excluded(form))
      return false;
    NoteLeftOut(form, {false, form, FRun.Excluded.back().Reason});
    return true;
  });
}

void TLeftOutFiles::NotePairs(const std::string& unit, const std::vector<std::string>& forms) {
  for (const std::string& form : forms) {
    FFormOwners[form].push_back(unit);
    FUnitForms[unit].push_back(form);
  }
}

bool TLeftOutFiles::TakeDamaged(const std::string& name, const std::exception_ptr& error) {
  if (!FOptions.SkipDamaged)
    return false;
  try {
    std::rethrow_exception(error);
  } catch (const EDamagedFile& damaged) {
    FLog.WriteLine(FormatText(TextDamaged, {name, damaged.Message()}));
    FRun.Damaged.push_back({name, damaged.Message()});
    NoteLeftOut(name, {true, name, damaged.Message()});
    return true;
  } catch (...) {
    return false;
  }
}

void TLeftOutFiles::NoteLeftOut(const std::string& name, const TLeftOut& cause) {
  if (FLeftOutNames.insert(name).second)
    FLeftOut.emplace_back(name, cause);
}

// A unit whose form is left out keeps every one of its forms as it is.
void TLeftOutFiles::LeavePairsOut(TChangedFiles& changed) {
  for (std::size_t i = 0; i < FLeftOut.size(); ++i) {
    const std::string name = FLeftOut[i].first;
    const TLeftOut cause = FLeftOut[i].second;
    const char* text = cause.Damaged ? TextPairedDamaged : TextPairedExcluded;
    for (const std::string& pair : PairsOf(name)) {
      if (!FLeftOutNames.insert(pair).second)
        continue;
      const TLeftOut paired{cause.Damaged, cause.Cause, FormatText(text, {cause.Cause})};
      FLeftOut.emplace_back(pair, paired);
      LeaveOut(pair, paired, changed);
    }
  }
}

std::vector<std::string> TLeftOutFiles::PairsOf(const std::string& name) const {
  std::vector<std::string> pairs;
  for (const auto* map : {&FFormOwners, &FUnitForms}) {
    const auto found = map->find(name);
    if (found != map->end())
      pairs.insert(pairs.end(), found->second.begin(), found->second.end());
  }
  return pairs;
}

// Takes a converted file out of the run again: it is not replaced, and what
// its conversion reported leaves the lists.
void TLeftOutFiles::LeaveOut(const std::string& name, const TLeftOut& cause,
                             TChangedFiles& changed) {
  if (changed.Forget(name))
    --FRun.ChangeCount;
  EraseOf(FRun.NotConverted, name);
  FRun.Converted.EraseFile(name);
  FRun.FollowUps.EraseFile(name);
  EraseOf(FRun.UnitAdditions, name);
  EraseOf(FRun.CodeRenames, name);
  FLog.WriteLine(FormatText(TextLeftOut, {name, cause.Reason}));
  (cause.Damaged ? FRun.Damaged : FRun.Excluded).push_back({name, cause.Reason});
  if (FProgress != nullptr)
    FProgress->FileLeftOut(name);
}

}  // namespace migwizard
