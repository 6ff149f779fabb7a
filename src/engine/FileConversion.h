// TFileConversion: converts a replace run's file list into its temporary
// folder, in three passes: the units of the list, which append the form
// files they name; the alias pass (AliasPass.h: which TDatabase object
// defines which database alias); and the form files, converted with the
// aliases known. Each pass works its files on the run's threads, every
// thread with a form parser of its own, and takes the files' outcomes (log
// lines, lists, progress events, checks) in list order on the calling
// thread, so that a run on several threads writes and reports exactly what
// a run on one does. Files excluded or damaged are left out with their pairs
// (LeftOutFiles.h). What it hands on is the list of changed files for the
// copy back.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AliasPass.h"
#include "engine/ChangedFiles.h"
#include "engine/ComponentReplacer.h"
#include "engine/FileList.h"
#include "engine/LeftOutFiles.h"
#include "engine/ProgressObserver.h"
#include "engine/ReplaceRequest.h"
#include "engine/ReplaceRun.h"

namespace migwizard {

class TFileConversion {
 public:
  // Converts the files of `run`'s list (made by `list`, which checks the
  // names the units add) with `replacer`'s rules as `request` asks, into
  // `tempDir`, which exists. With `outputsMoveBack` (the temporary folder is
  // on the tree's volume) a run that is no dry run starts each output on its
  // way to the disk as it is written. Everything is borrowed for the
  // conversion's life; `progress` may be null.
  TFileConversion(const TComponentReplacer& replacer, const TReplaceRequest& request,
                  TReplaceRun& run, TFileList& list, TLeftOutFiles& leftOut,
                  TProgressObserver* progress, std::string tempDir, bool outputsMoveBack);

  // The three passes; the changed files, in the order first converted, less
  // those left out.
  std::vector<TChangedFile> Run();

 private:
  // What a worker thread gives for one file: the conversion's outcome, the
  // check of its output and the follow-ups, or what either threw.
  struct TFileWork {
    TFileOutcome Outcome;
    std::exception_ptr Error;
    TOutputCheck Check;
    std::vector<TFollowUp> FollowUps;
    std::exception_ptr FollowUpError;
    // The original as the worker found it when it opened it to read it.
    TFileStatus Read;
    // The size and digest of the bytes read (runs that keep backups).
    TWrittenFile ReadAs;
  };

  bool IsFolderMode() const;
  int Threads() const;
  void ConvertFiles();
  std::vector<TAliasPass::TSource> AliasSources(int unitCount) const;
  void ConvertRange(int from, int to);
  TFileWork ConvertInWorker(int worker, const std::string& name, const std::string& rel);
  void TakeFileWork(int index, const std::string& rel, TFileWork& work);
  // Converts one unit or form file into `outDir`.
  // The size and digest of the bytes read go to `original` when the run
  // keeps backups, what the file was when opened to `status`.
  void ProcessFile(const std::string& fileName, const std::string& outDir, TFormParser& parser,
                   TFileOutcome& outcome, TWrittenFile& original, TFileStatus& status) const;
  bool SkipUnsupported(const std::string& fileName, const std::string& bytes,
                       TFileOutcome& outcome) const;
  TOutputCheck CheckOutput(const std::string& name, const std::string& bytes) const;
  static std::vector<TFollowUp> FormFollowUps(const std::string& name,
                                              const std::string& outputBytes,
                                              TFileOutcome& outcome);
  void NoteChangedFile(const std::string& name, const std::string& rel, TFileWork& work);
  void CreateOutputFolder(const std::string& rel);
  std::string RelativeName(const std::string& name) const;
  std::string OutputFolder(const std::string& rel) const;

  const TComponentReplacer& FReplacer;
  const TReplaceRequest& FRequest;
  const TReplaceOptions& FOptions;
  TFileSystem& FFileSystem;
  TReplaceRun& FRun;
  TStringList& FUnits;
  TFileList& FList;
  TLeftOutFiles& FLeftOut;
  TProgressObserver* FProgress;
  const std::string FTempDir;
  const bool FOutputsMoveBack;
  // The folder listings kept while the files convert (null before and after).
  TFolderListings* FListings = nullptr;
  TChangedFiles FChanged;
  // The folders made below the temporary folder.
  std::unordered_set<std::string> FOutputFolders;
  // Each worker thread's form parser, made when the thread first needs it.
  std::vector<std::unique_ptr<TFormParser>> FFormParsers;
  // Project mode: each converted unit with the form files it queued.
  std::unordered_map<std::string, std::vector<std::string>> FFormsOfUnit;
};

}  // namespace migwizard
