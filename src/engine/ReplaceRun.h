// TReplaceRun: the state of a replacer's runs, apart from its configuration
// (options, type map, units to add). It holds the file list of the job under
// way, the log, and what the last job found and did: the changed files, the
// undo list, the database aliases, the form objects converted or left for
// finishing by hand, the skipped files and the follow-ups. The replacer owns
// one and hands it to each replace job and restore; callers read it after a
// run through the replacer.
#pragma once

#include <string>
#include <vector>

#include "engine/CodeRenames.h"
#include "engine/FollowUps.h"
#include "engine/LogWriter.h"
#include "engine/Restore.h"
#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "units/UnitFindings.h"

namespace migwizard {

// A file the job met but could not convert, with the reason, shown in the
// summary and the log so that nothing is passed over silently.
struct TSkippedFile {
  std::string File;
  std::string Reason;
};

// What converting one file gave, gathered apart from the run, so that files
// can be converted on several threads and taken into the run in list order.
// What the start of a file's bytes told the run: the encoding its mark
// names and, for a form, whether it is binary. A skipped file's text was not
// read.
struct TFileMarks {
  bool Read = false;
  TEncoding Encoding;
  bool BinaryForm = false;
};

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

struct TReplaceRun {
  // `fileSystem` is borrowed and must outlive the run (the log writes through it).
  explicit TReplaceRun(TFileSystem& fileSystem) : Log(fileSystem) {}

  // Forgets what the last job found, before a new one starts; the file list
  // and the count of converted objects stay.
  void Reset();
  // Takes one file's outcome in: its log lines, counts and lists.
  void Take(TFileOutcome& outcome);

  // The job's file list: the units, then the form files they name.
  TStringList Units;
  TLogWriter Log;
  // Files whose converted version was kept.
  int ChangeCount = 0;
  // original=backup, one line per replaced original.
  TStringList UndoList;
  // Project runs: each database alias with the object that defines it
  // (alias=Root.Object).
  TStringList Aliases;
  std::vector<TNotConvertedObject> NotConverted;
  std::vector<TSkippedFile> Skipped;
  // Files and folders left out by the options' exclusions (Reason: the
  // pattern), and damaged files left as they are, with the units or forms
  // paired with them (Reason: what is wrong).
  std::vector<TSkippedFile> Excluded;
  std::vector<TSkippedFile> Damaged;
  // Notes for the caller that did not stop the job (a dry run beside an
  // unrestored earlier run, a log that could not be finished).
  std::vector<std::string> Warnings;
  std::vector<TFollowUp> FollowUps;
  std::vector<TConvertedObject> Converted;
  // What the last job added to its units (those it added something to).
  std::vector<TUnitAdditions> UnitAdditions;
  // The member uses the last job renamed in its units.
  std::vector<TCodeRename> CodeRenames;
  // The families of components the tool does not convert that the last
  // job's units use, each unit's use on its own.
  std::vector<TFamilyUse> OtherFamilies;
  // Form objects converted since the replacer was made, over all its jobs.
  int ConvertedObjects = 0;
  // Where the last job wrote its log and undo file (empty when it wrote none).
  std::string LogPath;
  std::string UndoPath;
  // The originals the last restore left as they were, with the reasons.
  std::vector<TRestoreProblem> RestoreProblems;
  int RestoredCount = 0;
};

}  // namespace migwizard
