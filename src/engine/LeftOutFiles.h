// TLeftOutFiles: the files a replace run leaves out: those the options'
// exclusions match (a folder matched leaves out everything below it), the
// damaged files a run with SkipDamaged passes over, and, so that no unit is
// converted without its form or the other way round, the units and forms
// paired with either. A pair converted already is taken out of the run's
// changes and lists again before the copy back.
#pragma once

#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ChangedFiles.h"
#include "engine/LogWriter.h"
#include "engine/ProgressObserver.h"
#include "engine/ReplaceOptions.h"
#include "engine/RunResult.h"

namespace migwizard {

class TLeftOutFiles {
 public:
  // Paths are matched below `baseFolder`, the folder the run works on. The
  // options (Exclude, SkipDamaged), the log, the run's result (which lists
  // what is left out) and `progress` (may be null) are borrowed.
  TLeftOutFiles(const TReplaceOptions& options, std::string baseFolder, TLogWriter& log,
                TRunResult& run, TProgressObserver* progress);

  // True when an exclusion leaves the path out (a folder's ends with its
  // separator), which is then logged and listed.
  bool Excluded(const std::string& path);
  // Takes the excluded forms off a unit's list; the unit is left out with them.
  void ExcludeForms(std::vector<std::string>& forms);
  // Notes that `unit` named `forms`: each is left out with the other.
  void NotePairs(const std::string& unit, const std::vector<std::string>& forms);
  // A file that could not be read as text or form: with SkipDamaged it is
  // listed and left out (true); otherwise the run stops on it (false).
  bool TakeDamaged(const std::string& name, const std::exception_ptr& error);
  // Leaves out the pairs of every file left out, and theirs in turn, taking
  // those converted already out of `changed`.
  void LeavePairsOut(TChangedFiles& changed);

 private:
  // What left a file out of the run: a pattern of the options' exclusions
  // or damage, and the file that was found so (the file itself, or the
  // unit or form it is paired with).
  struct TLeftOut {
    bool Damaged = false;
    std::string Cause;
    std::string Reason;
  };

  std::string PathBelowBase(const std::string& path) const;
  std::string ExclusionOf(const std::string& path) const;
  std::vector<std::string> PairsOf(const std::string& name) const;
  void NoteLeftOut(const std::string& name, const TLeftOut& cause);
  void LeaveOut(const std::string& name, const TLeftOut& cause, TChangedFiles& changed);

  const TReplaceOptions& FOptions;
  const std::string FBaseFolder;
  TLogWriter& FLog;
  TRunResult& FRun;
  TProgressObserver* FProgress;
  // The units that named each form file, and the forms each unit named.
  std::unordered_map<std::string, std::vector<std::string>> FFormOwners;
  std::unordered_map<std::string, std::vector<std::string>> FUnitForms;
  // The files an exclusion or damage left out of the run, in the order
  // found; their pairs join when the conversion is done.
  std::vector<std::pair<std::string, TLeftOut>> FLeftOut;
  std::unordered_set<std::string> FLeftOutNames;
};

}  // namespace migwizard
