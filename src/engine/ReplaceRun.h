// TReplaceRun: the state of one replace job as it works: the file list,
// the log, and the run's result
// (RunResult.h) as it grows. A job owns one; its result goes to the caller
// when the job ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/CodeRenames.h"
#include "engine/FollowUps.h"
#include "engine/LogWriter.h"
#include "engine/ProgressObserver.h"
#include "engine/RunResult.h"
#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "units/UnitFindings.h"

namespace migwizard {

// What converting one file gave, gathered apart from the run, so that files
// can be converted on several threads and taken into the run in list order.
struct TFileOutcome {
  TFileMarks Marks;
  std::vector<std::string> LogLines;
  bool Changed = false;  // the converted version was kept
  // The converted file's bytes when Changed; whoever runs the conversion
  // writes them (the job to its temporary folder) and may take them.
  std::string Output;
  int ConvertedObjects = 0;
  std::vector<TNotConvertedObject> NotConverted;
  std::vector<TConvertedObject> Converted;
  // A form's object header lines (FindObjectHeaders), when it has objects
  // converted or spots: its follow-ups are placed in the converted form by
  // them.
  std::vector<int> FormHeaderLines;
  // With them, the headers of its converted text and that text's size, when
  // the conversion found them (a text form's): else the converted form is
  // read for them.
  std::optional<TObjectHeaders> ConvertedFormHeaders;
  std::size_t ConvertedFormTextSize = 0;
  std::vector<TSkippedFile> Skipped;
  // What a unit got added (uses entries, a Transaction field); none for a form.
  std::vector<TUnitAdditions> UnitAdditions;
  // The form files a unit named, which join the file list.
  std::vector<std::string> FormFiles;
  // What the conversion itself left to do by hand (a form file not found).
  std::vector<TFollowUp> FollowUps;
  // The member uses a unit's rewriting renamed.
  std::vector<TCodeRename> CodeRenames;
  // The families of components the tool does not convert that a unit uses.
  std::vector<TFamilyUse> OtherFamilies;
};

struct TReplaceRun : TRunResult {
  // `fileSystem` is borrowed and must outlive the run (the log writes
  // through it). `details`, when given, is handed each file's details as
  // the file is taken (TProgressObserver::FileDetails), and the result keeps
  // of them only what the follow-ups read.
  explicit TReplaceRun(TFileSystem& fileSystem, TProgressObserver* details = nullptr)
      : Log(fileSystem), FDetails(details) {}

  // Takes one file's outcome in: its log lines, counts and lists.
  void Take(TFileOutcome& outcome);

  // The job's file list: the units, then the form files they name.
  TStringList Units;
  TLogWriter Log;

 private:
  void HandOverDetails(TFileOutcome& outcome);

  TProgressObserver* FDetails;
};

}  // namespace migwizard
