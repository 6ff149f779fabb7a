#include "RunReport.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <map>
#include <system_error>
#include <unordered_map>

#include "report/JsonStream.h"
#include "rtl/AtomicFileStream.h"
#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"

namespace migwizard::cli {

namespace {

using nlohmann::json;

constexpr int ReportVersion = 1;

json OrNull(const std::string& text) {
  return text.empty() ? json(nullptr) : json(text);
}

// A chosen unit by its file name; a name the project did not know as given.
std::string UnitName(const std::string& unit) {
  return IsAbsolutePath(unit) ? ExtractFileName(unit) : unit;
}

json OptionsJson(const TReplaceRequest& request, const TRunOutcome& outcome) {
  const TReplaceOptions& options = request.Options;
  const bool folderMode = options.Dest == TReplaceDest::rdFolder;
  json unitList = json::array();
  for (const std::string& unit : request.Units)
    unitList.push_back(UnitName(unit));
  return {{"from", outcome.From},
          {"mode", folderMode ? "folder" : "project"},
          {"project", folderMode ? json(nullptr) : OrNull(outcome.Project)},
          {"folder", OrNull(options.Directory)},
          {"subdirs", options.IncludeSubDirs},
          {"units", folderMode ? json::array() : unitList},
          {"backup", options.MakeBackup},
          {"backupDir", options.MakeBackup ? json(options.BackupDir) : json(nullptr)},
          {"log", options.WriteLog},
          {"dryRun", options.DryRun},
          {"renamePropertiesInCode", options.RenamePropertiesInCode}};
}

// What the run said of each skipped or damaged file, by path.
std::unordered_map<std::string, std::string> SkipReasons(const TRunResult& result) {
  std::unordered_map<std::string, std::string> reasons;
  for (const auto* list : {&result.Skipped, &result.Damaged}) {
    for (const TSkippedFile& file : *list)
      reasons[file.File] = file.Reason;
  }
  return reasons;
}

json FileJson(const TFileRecord& record,
              const std::unordered_map<std::string, std::string>& skipReasons) {
  json file = {{"path", record.Path},
               {"encoding", record.Encoding},
               {"form", OrNull(record.Form)},
               {"outcome", record.Changed ? "changed" : "unchanged"}};
  if (const auto reason = skipReasons.find(record.Path); reason != skipReasons.end()) {
    file["outcome"] = "skipped";
    file["reason"] = reason->second;
  }
  return file;
}

const char* ActionName(TPropertyAction action) {
  switch (action) {
    case TPropertyAction::Kept:
      return "kept";
    case TPropertyAction::Renamed:
      return "renamed";
    case TPropertyAction::Moved:
      return "moved";
    case TPropertyAction::Dropped:
      return "dropped";
    case TPropertyAction::Added:
      break;
  }
  return "added";
}

json PropertiesJson(const std::vector<TPropertyChange>& changes) {
  json list = json::array();
  for (const TPropertyChange& change : changes)
    list.push_back({{"action", ActionName(change.Action)},
                    {"name", OrNull(change.Name)},
                    {"newName", OrNull(change.NewName)},
                    {"value", change.Value},
                    {"newValue", OrNull(change.NewValue)},
                    {"line", change.Line},
                    {"rule", OrNull(change.Rule)}});
  return list;
}

json ConvertedJson(const TConvertedObject& object) {
  return {{"file", object.File},
          {"line", object.Line},
          {"name", object.Name},
          {"oldType", object.OldType},
          {"newType", object.NewType},
          {"rule", OrNull(object.Rule)},
          {"properties", PropertiesJson(object.Properties)}};
}

json AddedUnitJson(const TUnitAdditions& unit, const TUsesAddition& uses) {
  return {{"file", unit.File}, {"line", uses.Line}, {"units", uses.Units}};
}

const char* SpotKindName(TSpotKind kind) {
  switch (kind) {
    case TSpotKind::NotConverted:
      return "notConverted";
    case TSpotKind::CheckByHand:
      return "checkByHand";
    case TSpotKind::Damaged:
      break;
  }
  return "damaged";
}

json NotConvertedJson(const TNotConvertedObject& spot) {
  return {{"file", spot.File},        {"line", spot.Line}, {"kind", SpotKindName(spot.Kind)},
          {"name", spot.Name},        {"type", spot.Type}, {"detail", spot.Detail},
          {"rule", OrNull(spot.Rule)}};
}

json RenamedInCodeJson(const TCodeRename& rename) {
  return {{"file", rename.File},           {"line", rename.Line},
          {"receiver", rename.Receiver},   {"property", rename.Member},
          {"newProperty", rename.NewName}, {"rule", rename.Rule}};
}

json FollowUpJson(const TFollowUp& item) {
  return {{"file", item.File},
          {"line", item.Line},
          {"category", item.Category},
          {"reason", item.Reason},
          {"rule", OrNull(item.Rule)},
          {"originalLine", item.OriginalLine != 0 ? json(item.OriginalLine) : json(nullptr)}};
}

// The report's members, each written as its value comes: the small ones
// made whole, the lists that grow with the tree one element at a time.
// In a std::map, as nlohmann's json object orders its keys.
std::map<std::string, TJsonMember> ReportMembers(const TReportedRun& run,
                                                 const TRunRecorder& recorder,
                                                 const TRunOutcome& outcome) {
  const TRunResult& result = run.Result;
  return {
      {"reportVersion", Value(ReportVersion)},
      {"options", Value(OptionsJson(run.Request, outcome))},
      {"success", Value(outcome.Success)},
      {"error", Value(OrNull(outcome.Error))},
      {"filesChanged", Value(result.ChangeCount)},
      {"files", List([&result, &recorder](TJsonList& list) {
         const auto skipReasons = SkipReasons(result);
         for (const TFileRecord& record : recorder.Files())
           list.Add(FileJson(record, skipReasons));
       })},
      {"converted", ListOf(result.Converted, ConvertedJson)},
      {"notConverted", ListOf(result.NotConverted, NotConvertedJson)},
      {"addedUnits", List([&result](TJsonList& list) {
         for (const TUnitAdditions& unit : result.UnitAdditions) {
           for (const TUsesAddition& uses : unit.Uses)
             list.Add(AddedUnitJson(unit, uses));
         }
       })},
      {"followUps", ListOf(result.FollowUps, FollowUpJson)},
      {"renamedInCode", ListOf(result.CodeRenames, RenamedInCodeJson)},
      {"undoFile", Value(OrNull(result.UndoPath))},
      {"logFile", Value(OrNull(result.LogPath))},
  };
}

}  // namespace

bool CheckReportPath(const std::string& path) {
  const auto fail = [&path](const std::string& reason) {
    std::cerr << "Cannot write the report \"" << path << "\": " << reason << "\n";
    return false;
  };
  TFileSystem& fs = DefaultFileSystem();
  const TFileKind kind = fs.KindOf(path);
  if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
    return fail("it is not a regular file.");
  if (kind == TFileKind::fkRegular && fs.IsReadOnly(path))
    return fail("it is read-only.");
  // The report is written to a new file beside it, then renamed: one is
  // made and removed at once.
  const std::string probe = path + ".~mwprobe.tmp";
  errno = 0;
  if (!std::ofstream(PathOf(probe), std::ios::binary | std::ios::app))
    return fail(std::generic_category().message(errno != 0 ? errno : EACCES) + ".");
  fs.DeleteFile(probe);
  return true;
}

void WriteRunReport(const std::string& path, const TReportedRun& run, const TRunRecorder& recorder,
                    const TRunOutcome& outcome) {
  TAtomicFileStream file(DefaultFileSystem(), path);
  WriteJsonDocument(file, ReportMembers(run, recorder, outcome));
  file.Commit();
}

}  // namespace migwizard::cli
