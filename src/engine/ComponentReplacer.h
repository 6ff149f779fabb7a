// TComponentReplacer: the engine object of one migration direction. Its
// configuration is the type map (old component or exception class to new
// class), the anchor unit of the uses-clause rewrite and the units added
// after it, the form parser with the direction's rewrite rules and the run's
// options; the state of its runs (the log, the file list and what the last
// job found) is a TReplaceRun it owns (ReplaceRun.h). Its operations are the
// replace job (ReplaceJob.cpp, ReplaceJobFiles.cpp, ReplaceJobCopyBack.cpp), the restore
// (Restore.cpp), and the conversion of one unit (units/UnitRewriter.cpp) or
// form (FormConversion.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FollowUps.h"
#include "engine/LogWriter.h"
#include "engine/ReplaceOptions.h"
#include "engine/ReplaceRun.h"
#include "engine/Restore.h"
#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "forms/FormParser.h"
#include "rtl/Encoding.h"
#include "rtl/FileSystem.h"
#include "rtl/FolderUtils.h"
#include "rtl/StringList.h"

namespace migwizard {

// Where a type identifier of unit code stands, for GetTypeReplacement.
struct TTypeUse {
  // The identifier is the type of a declaration: the previous significant
  // token is ":" and the next one is ";" (as in `Database1: TDatabase;`).
  bool IsDeclaredType = false;
  // The unit has its transaction field already: added by the replacement,
  // or declared before the conversion.
  bool TransactionAdded = false;
  // The name the added transaction field gets: one that no member of its
  // class has (the unit rewriting chooses it).
  std::string TransactionName = DefaultTransactionName;
  // The unit's line break, which an added line ends with.
  std::string_view LineBreak = "\r\n";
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
// The stages of a run whose size is known when they begin.
enum class TJobPhase {
  jpUnits,     // the units of the list
  jpForms,     // the form files the units named
  jpCopyBack,  // the changed originals replaced
};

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
  virtual bool CancelRequested() { return false; }
  virtual bool StopRequested() { return false; }
  virtual void FileLeftOut(const std::string& /*original*/) {}
  virtual void Stop() = 0;
};

class TComponentReplacer {
 public:
  // `options` and `fileSystem` are borrowed and must outlive the replacer.
  TComponentReplacer(TFormParserClass formParserClass, const std::string& anchorUnit,
                     std::string addUnits, TReplaceOptions& options,
                     TFileSystem& fileSystem = DefaultFileSystem());
  virtual ~TComponentReplacer();
  TComponentReplacer(const TComponentReplacer&) = delete;
  TComponentReplacer& operator=(const TComponentReplacer&) = delete;

  // Maps an old type to a new one, by the rule of that name ("bde.toml:
  // TQuery -> TVRXQuery"); an old type already present keeps its first
  // mapping.
  void AddTypePair(const std::string& oldType, const std::string& newType,
                   const std::string& rule = std::string());
  // Looks an old type up, ignoring case; true and its new type on a hit.
  bool FindType(const std::string& name, std::string& newType) const;
  // Every old type of the map, in sorted order.
  std::vector<std::string> OldTypeNames() const;
  // The name of the rule that maps an old type (empty when none does).
  std::string TypeRule(const std::string& oldType) const;
  // The text that replaces a type identifier found in unit code: the new
  // type, followed by the Transaction field when the identifier declares a
  // connection field (SetTransactionField).
  void GetTypeReplacement(const std::string& oldType, const std::string& newType, TTypeUse& use,
                          std::string& text) const;
  // A connection declared as a class's field gets a transaction field beside
  // it: the member `Database1: <oldType>;` whose type becomes
  // `connectionType` is followed by `<name>: <transactionType>`, once per
  // unit, where the name is TTypeUse::TransactionName. None unless set.
  void SetTransactionField(std::string oldType, std::string connectionType,
                           std::string transactionType);
  // True when a field of `oldType` (as written), which becomes `newType`,
  // gets a transaction field beside it.
  bool AddsTransactionField(const std::string& oldType, const std::string& newType) const;
  // The class of the added transaction field; empty when none is added.
  const std::string& TransactionType() const { return FTransactionType; }
  // The form rules' value mapping: the object that defines the database
  // alias `value`, or empty. `propName` must be "DatabaseName".
  void LookupAlias(const std::string& propName, const std::string& value,
                   std::string& newValue) const;

  // The replace job: converts the chosen files, replaces the originals only
  // when every file was converted, keeps backups and the undo file. True
  // when every changed file was copied back.
  bool Replace();
  // Copies the backups an undo file names back over their originals, leaving
  // alone an original edited since the run unless `force` (Restore.h). True
  // when every original was restored; RestoreProblems() names the others.
  // With `noRecord`, an undo file without a record restores every original
  // it names; without, it throws ENoRecordError listing them.
  bool Restore(const std::string& undoFile, bool force = false, bool noRecord = false);

  // The conversion of one unit or form file into `outcome`, which the caller
  // takes into the run (TReplaceRun::Take), also when it throws; a changed
  // file's bytes are in its Output, written by the caller. Several threads
  // may convert at once, each form with a parser of its own (NewFormParser).
  void ConvertUnitText(std::string_view text, const std::string& sourcePath, const TEncoding& enc,
                       TFileOutcome& outcome) const;
  // Takes the form text over, so that a large form's text is let go before
  // its output is built; `outputPath` names the form in errors.
  void ConvertFormText(std::string text, const std::string& outputPath, const TEncoding& enc,
                       bool isBinary, const TRCData& rcData, TFormParser& parser,
                       TFileOutcome& outcome) const;
  // A form parser of the direction's rules whose value mapping is the alias
  // lookup.
  std::unique_ptr<TFormParser> NewFormParser() const;

  // The same conversions taken into the run at once, with the replacer's
  // own form parser.
  void ProcessUnitText(std::string_view text, const std::string& sourcePath, const TEncoding& enc,
                       const std::string& outputPath);
  void ProcessFormText(std::string text, const std::string& outputPath, const TEncoding& enc,
                       bool isBinary, const TRCData& rcData);

  // Units whose uses clauses do not name the anchor unit take the added
  // units after the first of these (any letter case) instead, once.
  void SetFallbackAnchors(const std::vector<std::string>& units);
  // The scans for what one component family leaves in unit code that the
  // conversion makes, by their follow-up categories (FollowUpCategories.h):
  // those of the families the replacer converts. Null, every such scan,
  // unless set.
  void SetFamilyFollowUps(std::vector<std::string> categories) {
    FFamilyFollowUps = std::move(categories);
  }
  const std::vector<std::string>* FamilyFollowUps() const {
    return FFamilyFollowUps ? &*FFamilyFollowUps : nullptr;
  }

  TReplaceOptions& Options() const { return FOptions; }
  TLogWriter& Log() { return FRun->Log; }
  TFormParser& FormParser() { return *FFormParser; }
  TFileSystem& FileSystem() const { return FFileSystem; }
  void SetProgressObserver(TProgressObserver* observer) { FProgress = observer; }
  TProgressObserver* ProgressObserver() const { return FProgress; }
  // Folder listings a job keeps while it converts, so that finding each
  // unit's form without regard to case lists a folder once per run; null
  // outside a job's conversion (every look-up lists the folder).
  void SetFolderListings(TFolderListings* listings) { FFolderListings = listings; }
  TFolderListings* FolderListings() const { return FFolderListings; }
  // The state of the runs, which each replace job is handed.
  TReplaceRun& RunState() { return *FRun; }

  // The state of the last job, read by callers and tests.
  int ChangeCount() const { return FRun->ChangeCount; }
  const TStringList& UndoList() const { return FRun->UndoList; }
  const TStringList& Aliases() const { return FRun->Aliases; }
  const TStringList& Units() const { return FRun->Units; }
  const std::vector<TNotConvertedObject>& NotConverted() const { return FRun->NotConverted; }
  const std::vector<TSkippedFile>& Skipped() const { return FRun->Skipped; }
  // The files and folders the last job's exclusions left out (with the
  // pattern), and the damaged files it left as they are with their pairs.
  const std::vector<TSkippedFile>& Excluded() const { return FRun->Excluded; }
  const std::vector<TSkippedFile>& Damaged() const { return FRun->Damaged; }
  // What the last job wants its caller to know without having failed.
  const std::vector<std::string>& Warnings() const { return FRun->Warnings; }
  // The form objects the last job converted, with their files and lines.
  const std::vector<TConvertedObject>& Converted() const { return FRun->Converted; }
  // What the last job added to its units (those it added something to).
  const std::vector<TUnitAdditions>& UnitAdditions() const { return FRun->UnitAdditions; }
  // The member uses the last job renamed in its units' code.
  const std::vector<TCodeRename>& CodeRenames() const { return FRun->CodeRenames; }
  // What is left to do by hand after the last job, in the order found.
  const std::vector<TFollowUp>& FollowUps() const { return FRun->FollowUps; }
  // Form objects converted since the replacer was made, over all its jobs; a
  // caller takes the difference across one job.
  int ConvertedObjects() const { return FRun->ConvertedObjects; }
  // Where the last job wrote its log and undo file (empty when it wrote none).
  const std::string& LastLogPath() const { return FRun->LogPath; }
  const std::string& LastUndoPath() const { return FRun->UndoPath; }
  // The originals the last restore left as they were, with the reasons.
  const std::vector<TRestoreProblem>& RestoreProblems() const { return FRun->RestoreProblems; }
  // The originals the last restore put back (or found back already).
  int RestoredCount() const { return FRun->RestoredCount; }

 protected:
  // The type map: the old types (sorted, each with the index of its new type).
  // Pairs go in through AddTypePair only, which also fills FTypeFilter.
  std::unique_ptr<TStringList> FOldTypes;
  std::unique_ptr<TStringList> FNewTypes;
  std::vector<std::string> FTypeRules;  // the rule of each entry of FNewTypes
  // For each name length (modulo 32), a bit for each last letter (case
  // folded, modulo 32) that an old type has: a form's header type that
  // misses its bit is no old type, without a search of the map.
  std::array<std::uint32_t, 32> FTypeFilter{};

 private:
  // The rest of the configuration.
  TFormParserClass FFormParserClass;
  std::unique_ptr<TFormParser> FFormParser;
  std::string FAnchorUnit;
  std::string FAddUnits;
  TReplaceOptions& FOptions;
  std::vector<std::string> FFallbackAnchors;  // upper case
  std::optional<std::vector<std::string>> FFamilyFollowUps;
  // Names each converted object's class move (TypeRule).
  void NameRules(TFormConversion& conversion) const;
  // The Transaction field's rule (SetTransactionField); empty when none.
  std::string FConnectionOldType;
  std::string FConnectionType;
  std::string FTransactionType;
  TFileSystem& FFileSystem;
  TProgressObserver* FProgress = nullptr;
  TFolderListings* FFolderListings = nullptr;
  // The state of the runs.
  std::unique_ptr<TReplaceRun> FRun;
};

}  // namespace migwizard
