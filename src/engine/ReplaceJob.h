// TReplaceJob: one run of a replacer's Replace. It converts the units chosen
// from the open project (project mode) or every unit of a disk folder
// (folder mode), with the form files those units name, into a private
// temporary folder; only when every file has been converted are the changed
// originals replaced, each one atomically. Each changed original is first
// copied into the backup folder, and the undo file listing the copies is
// written before the first original is replaced, so that a run interrupted
// part-way can always be undone. The log records every step.
//
// In project mode the file list runs through three passes: the chosen units
// (which queue their form files), the alias pass over those form files
// (which TDatabase object defines which database alias), and the form files
// again, converted with the aliases known.
//
// Failures are exceptions; whatever happens, the temporary folder is
// deleted, the file list is cleared, the log is closed and the progress
// observer is stopped.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/ProjectSource.h"
#include "rtl/Exceptions.h"

namespace migwizard {

// A run that cannot start or go on: no project, no folder, no temporary
// folder, two files of the same name, a backup copy that failed.
class EReplaceError : public Exception {
 public:
  using Exception::Exception;
};

// A run that the progress observer asked to stop before the copy back; no
// original was changed.
class EReplaceCancelled : public Exception {
 public:
  using Exception::Exception;
};

// Opens a document in the program associated with it (the host's "open"
// verb). The command line and the window host register one; without one,
// viewing the log does nothing.
using TDocumentOpener = std::function<void(const std::string& fileName)>;
void SetDocumentOpener(TDocumentOpener opener);

// The log file's name, in the project's folder or the converted folder.
inline constexpr const char* LogFileName = "Wiz_Log.txt";

class TReplaceJob {
 public:
  explicit TReplaceJob(TComponentReplacer& replacer);
  TReplaceJob(const TReplaceJob&) = delete;
  TReplaceJob& operator=(const TReplaceJob&) = delete;

  // The whole job; true when every changed original was replaced.
  bool Run();

  // The steps of the job, public for tests.

  // Fills the file list: the chosen units with the project's full paths, or
  // the units found in the folder.
  void InitUnitList();
  // Appends the .pas and .dpr files of a folder (and, on request, of its
  // subfolders, depth first) to the file list.
  void ScanFolder(const std::string& dir, bool includeSubDirs);
  // Creates the backup folder when backups are on; EFCreateError otherwise.
  void CreateBackupFolder();
  // Converts one unit or form file into `outDir`.
  void ProcessFile(const std::string& fileName, const std::string& outDir);
  // Records the database aliases that the TDatabase objects of a form define.
  void CollectAliases(const std::string& formFile);
  // Replaces each changed original with its converted version from the
  // temporary folder; false (and a log line naming the file) for any that
  // could not be replaced.
  bool ReplaceOriginals(const std::string& tempDir);

 private:
  // A file whose converted version was kept, and where that version lies
  // relative to the temporary folder.
  struct TChangedFile {
    std::string Original;
    std::string Output;
  };

  bool IsFolderMode() const;
  void ResetJobState();
  void CheckOptions();
  void OpenLog();
  void FinishLog();
  void StopProgress();
  void CheckCancelled();
  void ViewLog() const;
  bool RunWithUnitList();
  bool RunInTempFolder();
  void AllocateTempFolder();
  void CheckProjectUnits();
  void CheckUniqueNames(int from);
  void ConvertFiles();
  void ConvertFile(int index, const std::string& rel);
  void BackupFile(const std::string& name, const std::string& rel);
  void SetUndoEntry(const std::string& name, const std::string& backupPath);
  void NoteChangedFile(const std::string& name, const std::string& rel);
  bool ReplaceOriginal(const TChangedFile& file, const std::string& tempDir);
  bool SaveUndoAndReplace();
  std::string RelativeName(const std::string& name) const;
  std::string OutputFolder(const std::string& rel) const;

  TComponentReplacer& FReplacer;
  TReplaceOptions& FOptions;
  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  TStringList& FUnits;
  std::string FLogPath;
  std::string FTempDir;
  bool FStarted = false;
  bool FReachedEnd = false;
  std::vector<TChangedFile> FChangedFiles;
  std::unordered_set<std::string> FChangedNames;
  // Each original of the undo list (upper case) with the index of its entry.
  std::unordered_map<std::string, int> FUndoIndex;
  // Project mode: each bare file name (upper case) of the list with its path.
  std::unordered_map<std::string, std::string> FBareNames;
};

}  // namespace migwizard
