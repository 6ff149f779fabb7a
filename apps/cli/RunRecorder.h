// TRunRecorder: the command line's observer of a replace run. It prints a
// line per file on a terminal (each stage, units, forms and the copy back,
// counting against its own total) and, while the converted files still lie in the
// temporary folder, records what the run's diff and report need: each file's
// encoding, form kind and outcome, and its unified diff (kept for --diff,
// handed to the HTML page's spool as it comes for --report FILE.html). Each
// file's details (the objects converted, the units added) go on as the run
// hands them over: to the JSON report's spool, or counted for the HTML
// page. It asks the run to stop when the process got SIGINT or SIGTERM.
#pragma once

#include <string>
#include <vector>

#include "ReportSpool.h"
#include "engine/ProgressObserver.h"
#include "report/ConvertedTally.h"
#include "report/DiffSpool.h"

namespace migwizard::cli {

struct TFileRecord {
  std::string Path;
  const char* Encoding = "";  // "ANSI", "UTF-8", "UTF-16" or "unknown"
  const char* Form = "";      // "text" or "binary" for a form file, empty for a unit
  bool Changed = false;
  std::string Diff;  // with --diff: the unified diff of a changed file
};

// Where a report's parts go as the run hands them over (each borrowed, and
// null for a report not written).
struct TReportParts {
  // The JSON document's lists of objects converted and units added.
  TReportSpool* Document = nullptr;
  // The HTML page's diffs and objects converted per class.
  TDiffSpool* PageDiffs = nullptr;
  TConvertedTally* PageConverted = nullptr;
};

class TRunRecorder : public TProgressObserver {
 public:
  // `baseFolder` is the folder the diff's paths are relative to. Files() is
  // kept only for a JSON report (which reads it) or `wantDiff`: a plain run
  // over many files does not hold a record of each.
  TRunRecorder(bool showProgress, bool wantDiff, std::string baseFolder, TReportParts parts = {});

  void Start() override {}
  void PhaseStarted(TJobPhase phase, int total) override;
  void FileStarted(int index, int count, const std::string& fileName) override;
  void CopyBackFile(const std::string& fileName) override;
  void FileConverted(const std::string& original, const std::string& output,
                     const TFileMarks& marks) override;
  void FileDetails(const std::vector<TConvertedObject>& converted,
                   const std::vector<TUnitAdditions>& additions) override;
  void FileLeftOut(const std::string& original) override;
  // SIGINT or SIGTERM came: the run stops between files.
  bool CancelRequested() override;
  bool StopRequested() override;
  void Stop() override {}

  const std::vector<TFileRecord>& Files() const { return FFiles; }
  // Every diff, coloured when `colour`.
  std::string DiffText(bool colour) const;

 private:
  void ShowProgress(const std::string& fileName);

  bool FShowProgress;
  TJobPhase FPhase = TJobPhase::jpUnits;
  int FTotal = 0;
  int FDone = 0;
  bool FWantDiff;
  bool FKeepFiles;
  std::string FBaseFolder;
  TReportParts FParts;
  std::vector<TFileRecord> FFiles;
};

// Colour on standard output only on a terminal, and never when NO_COLOR is set.
bool ColourWanted();

}  // namespace migwizard::cli
