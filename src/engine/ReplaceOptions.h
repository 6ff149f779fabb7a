// TReplaceOptions: the choices of one replace or restore run, shared by both
// replacers. The wizard fills it on Finish, the expert run loads and saves
// its stored part in the settings section named by Caption(), and the replace
// job reads it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rtl/IniSettings.h"

namespace migwizard {

// Where the units of a run come from.
enum class TReplaceDest : std::uint8_t {
  rdProject = 0,  // the units of the project open in the IDE
  rdFolder = 1,   // every unit of a disk folder
};

class TReplaceOptions {
 public:
  // `sourceName` names the component families replaced; the library passes "BDE/IBX".
  explicit TReplaceOptions(std::string sourceName) : SourceName(std::move(sourceName)) {}

  // SourceName followed by " Migration Wizard": the settings section, the
  // caption of every message box and the start of the log's title.
  std::string Caption() const { return SourceName + " Migration Wizard"; }

  // Reads Dest, Directory, IncludeSubDirs, MakeBackup, WriteLog, ViewLog and
  // RenamePropertiesInCode, each with the field's current value as its
  // default. A stored Dest that
  // is not a known destination leaves the field as it is.
  void LoadSettings(const TIniSettings& iniFile, const std::string& section);
  // Writes the same seven values. BackupDir and UnitList are never stored.
  void SaveSettings(TIniSettings& iniFile, const std::string& section) const;

  std::string SourceName;
  TReplaceDest Dest = TReplaceDest::rdProject;
  std::string Directory;
  bool IncludeSubDirs = false;
  bool MakeBackup = true;
  std::string BackupDir;
  bool WriteLog = true;
  // Project mode: the chosen units, one bare file name per line.
  std::string UnitList;
  bool ViewLog = false;
  // Member uses in unit code whose object is of a converted class are
  // renamed as the forms rename the property (Database -> Connection).
  bool RenamePropertiesInCode = false;
  // Converts into the temporary folder only: no original, backup, undo file
  // or log is written. Never stored; the command line sets it.
  bool DryRun = false;
  // The form conversion records what it did with every property of a
  // converted object (the report's details), not only what it dropped.
  // Never stored; the command line sets it for a report.
  bool RecordAllChanges = false;
  // The run's result lists every form object converted and what it added to
  // every unit (a report's and the wizard's page read them); without, only
  // what its follow-ups read.
  // Never stored; the command line clears it for a run without a report.
  bool RecordRunDetails = true;
  // The result holds the details recorded; without, each file's go to the
  // progress observer as the run takes the file (FileDetails), and the
  // result keeps only what its follow-ups read: a report written as the run
  // goes holds no record per object. Never stored; the command line clears
  // it for a report.
  bool HoldRunDetails = true;
  // How many files are converted at once: 0 for one per hardware thread, 1
  // for one after the other. Never stored; the command line sets it.
  int Jobs = 0;
  // Globs matched, without regard to case, against each path relative to the
  // converted folder or the project's folder ("*" and "?" within a name,
  // "**" across folders); a match leaves the file, or the whole folder, out.
  // Not stored here: the command line sets it, the wizard from its own box.
  std::vector<std::string> Exclude;
  // A file that cannot be read as text or as a form is listed and left as it
  // is, with the unit or form paired with it, instead of stopping the run.
  // Never stored; the command line sets it.
  bool SkipDamaged = false;
};

}  // namespace migwizard
