// TRunResult: everything one replace run hands back to whoever asked for
// it: whether it ran to its end and replaced every changed original, what
// stopped it, the files it changed, skipped or left out, the form objects it
// converted or left, what it added to units and renamed in their code, the
// follow-up list, and where it wrote its log and undo file. A run fills
// one from nothing; nothing in it carries over from an earlier run.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/CodeRenames.h"
#include "engine/ConvertedList.h"
#include "engine/FollowUps.h"
#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "rtl/StringList.h"
#include "units/UnitFindings.h"

namespace migwizard {

// A file the job met but could not convert, with the reason, shown in the
// summary and the log so that nothing is passed over silently.
struct TSkippedFile {
  std::string File;
  std::string Reason;
};

struct TRunResult {
  // Every changed original was replaced (a dry run: the run ran to its end).
  bool Succeeded = false;
  // What ended the run early (an EReplaceError, EReplaceCancelled, ...);
  // null when it ran to its end. The lists hold what it did until then.
  std::exception_ptr Failure;
  // Files whose converted version was kept.
  int ChangeCount = 0;
  // original=backup, one line per replaced original.
  TStringList UndoList;
  // Each database alias the forms define, with the object that defines it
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
  // What is left to do by hand, in the order found.
  TFollowUpList FollowUps;
  // The form objects converted, with their files and lines; what the rules
  // did with their properties only when the options' RecordAllChanges asks
  // for it (a report's details): otherwise it served the follow-ups and is
  // not kept. Without RecordRunDetails, or with HoldRunDetails off (the
  // observer was handed them), only the transaction components.
  TConvertedList Converted;
  // What the run added to its units (those it added something to); without
  // RecordRunDetails or HoldRunDetails, only the Transaction fields.
  std::vector<TUnitAdditions> UnitAdditions;
  // The member uses the run renamed in its units' code.
  std::vector<TCodeRename> CodeRenames;
  // The families of components the tool does not convert that the run's
  // units use, each unit's use on its own.
  std::vector<TFamilyUse> OtherFamilies;
  // Form objects converted.
  int ConvertedObjects = 0;
  // Where the run wrote its log and undo file (empty when it wrote none).
  std::string LogPath;
  std::string UndoPath;
  // The checklist of the follow-ups beside the undo file (Checklist.h);
  // empty when the run wrote none.
  std::string ChecklistPath;
};

// Throws what ended the run, if anything did.
inline void RethrowFailure(const TRunResult& result) {
  if (result.Failure)
    std::rethrow_exception(result.Failure);
}

}  // namespace migwizard
