// The files a replace job leaves out: those the options' exclusions match
// (a folder matched leaves out everything below it), the damaged files a run
// with SkipDamaged passes over, and, so that no unit is converted without its
// form or the other way round, the units and forms paired with either. A pair
// converted already is taken out of the run's changes and lists again before
// the copy back.
#include <algorithm>
#include <exception>

#include "engine/ReplaceJob.h"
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

// A path relative to the converted folder or the project's folder; a path
// outside it (a project's unit in a shared folder) stays whole.
std::string TReplaceJob::PathBelowBase(const std::string& path) const {
  const std::string base = JoinPath(BaseFolder(), "");
  if (path.size() > base.size() && path.compare(0, base.size(), base) == 0)
    return path.substr(base.size());
  return path;
}

// The exclusion that leaves a path out, matched against the path and each
// folder above it; empty when none does.
std::string TReplaceJob::ExclusionOf(const std::string& path) const {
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

// True when an exclusion leaves the path out (a folder's ends with its
// separator), which is then logged and listed.
bool TReplaceJob::Excluded(const std::string& path) {
  const std::string pattern = ExclusionOf(path);
  if (pattern.empty())
    return false;
  const std::string reason = FormatText(TextExcludedBy, {pattern});
  FLog.WriteLine(FormatText(TextExcluded, {path, reason}));
  FRun.Excluded.push_back({path, reason});
  return true;
}

// Takes the excluded forms off a unit's list; the unit is left out with them.
void TReplaceJob::ExcludeForms(std::vector<std::string>& forms) {
  std::erase_if(forms, [this](const std::string& form) {
    if (!Excluded(form))
      return false;
    NoteLeftOut(form, {false, form, FRun.Excluded.back().Reason});
    return true;
  });
}

void TReplaceJob::NotePairs(const std::string& unit, const std::vector<std::string>& forms) {
  for (const std::string& form : forms) {
    FFormOwners[form].push_back(unit);
    FUnitForms[unit].push_back(form);
  }
}

// A file that could not be read as text or form: with SkipDamaged it is
// listed and left out (true); otherwise the run stops on it (false).
bool TReplaceJob::TakeDamaged(const std::string& name, const std::exception_ptr& error) {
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

void TReplaceJob::NoteLeftOut(const std::string& name, const TLeftOut& cause) {
  if (FLeftOutNames.insert(name).second)
    FLeftOut.emplace_back(name, cause);
}

// Leaves out the pairs of every file left out, and theirs in turn: a unit
// whose form is left out keeps every one of its forms as it is.
void TReplaceJob::LeavePairsOut() {
  for (std::size_t i = 0; i < FLeftOut.size(); ++i) {
    const std::string name = FLeftOut[i].first;
    const TLeftOut cause = FLeftOut[i].second;
    const char* text = cause.Damaged ? TextPairedDamaged : TextPairedExcluded;
    for (const std::string& pair : PairsOf(name)) {
      if (!FLeftOutNames.insert(pair).second)
        continue;
      const TLeftOut paired{cause.Damaged, cause.Cause, FormatText(text, {cause.Cause})};
      FLeftOut.emplace_back(pair, paired);
      LeaveOut(pair, paired);
    }
  }
}

std::vector<std::string> TReplaceJob::PairsOf(const std::string& name) const {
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
void TReplaceJob::LeaveOut(const std::string& name, const TLeftOut& cause) {
  ForgetChangedFile(name);
  EraseOf(FRun.NotConverted, name);
  EraseOf(FRun.Converted, name);
  EraseOf(FRun.FollowUps, name);
  EraseOf(FRun.UnitAdditions, name);
  EraseOf(FRun.CodeRenames, name);
  FLog.WriteLine(FormatText(TextLeftOut, {name, cause.Reason}));
  (cause.Damaged ? FRun.Damaged : FRun.Excluded).push_back({name, cause.Reason});
  if (FProgress != nullptr)
    FProgress->FileLeftOut(name);
}

void TReplaceJob::ForgetChangedFile(const std::string& name) {
  const auto found = FChangedIndex.find(name);
  if (found == FChangedIndex.end())
    return;
  FChangedFiles.erase(FChangedFiles.begin() + static_cast<std::ptrdiff_t>(found->second));
  FChangedIndex.clear();
  for (std::size_t i = 0; i < FChangedFiles.size(); ++i)
    FChangedIndex.emplace(FChangedFiles[i].Original, i);
  --FRun.ChangeCount;
}

}  // namespace migwizard
