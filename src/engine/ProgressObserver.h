// What watches a replace run as it goes: the progress of its stages and
// files, and the user's wish to cancel or stop it.
#pragma once

#include <string>
#include <vector>

#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"

namespace migwizard {

// The stages of a run whose size is known when they begin.
enum class TJobPhase {
  jpUnits,     // the units of the list
  jpForms,     // the form files the units named
  jpCopyBack,  // the changed originals replaced
};

// What the start of a file's bytes told the run: the encoding its mark
// names and, for a form, whether it is binary. A skipped file's text was not
// read.
struct TFileMarks {
  bool Read = false;
  TEncoding Encoding;
  bool BinaryForm = false;
};

// Receives the progress of a replace job: a start, one event per file with
// its 0-based index and the file list's current count, the start of the copy
// back over the originals, and a stop. The job asks CancelRequested before
// each file and once more before the copy back; a true answer ends the run
// with EReplaceCancelled, every original untouched. Once the copy back has
// started the run can no longer be cancelled; the job then asks StopRequested
// between files instead, and a true answer puts back the originals already
// replaced and ends the run with EReplaceCancelled (a run without backups,
// which could put nothing back, finishes its copy back).
// FileLeftOut tells that a file reported converted is left as it is after
// all (its paired unit or form is damaged).
// A run whose options record its details but do not hold them
// (RecordRunDetails on, HoldRunDetails off) hands each file's details to
// FileDetails as it takes the file's result, in list order, before its
// FileConverted: the form objects converted (with what the rules did with
// their properties when RecordAllChanges asks for it) and what a unit got
// added. The run keeps of them only what its follow-ups read.
class TProgressObserver {
 public:
  virtual ~TProgressObserver() = default;
  virtual void Start() = 0;
  virtual void FileStarted(int index, int count, const std::string& fileName) = 0;
  // A stage begins with `total` files; each file of the copy back is
  // reported with CopyBackFile.
  virtual void PhaseStarted(TJobPhase /*phase*/, int /*total*/) {}
  virtual void CopyBackFile(const std::string& /*fileName*/) {}
  virtual void CopyBackStarted() {}
  // A file was converted: `output` is its converted version in the temporary
  // folder, readable until the job ends; empty when the file was left as it
  // was or skipped. `marks`: what the file's bytes began with.
  virtual void FileConverted(const std::string& /*original*/, const std::string& /*output*/,
                             const TFileMarks& /*marks*/) {}
  virtual void FileDetails(const std::vector<TConvertedObject>& /*converted*/,
                           const std::vector<TUnitAdditions>& /*additions*/) {}
  virtual bool CancelRequested() { return false; }
  virtual bool StopRequested() { return false; }
  virtual void FileLeftOut(const std::string& /*original*/) {}
  virtual void Stop() = 0;
};

}  // namespace migwizard
