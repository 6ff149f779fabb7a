#include "RunReport.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <system_error>

#include <unordered_map>

#include "rtl/AtomicFile.h"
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

json FilesJson(const TReportedRun& run, const TRunRecorder& recorder) {
  std::unordered_map<std::string, std::string> skipped;
  for (const auto* list : {&run.Result.Skipped, &run.Result.Damaged}) {
    for (const TSkippedFile& file : *list)
      skipped[file.File] = file.Reason;
  }
  json files = json::array();
  for (const TFileRecord& record : recorder.Files()) {
    json file = {{"path", record.Path},
                 {"encoding", record.Encoding},
                 {"form", OrNull(record.Form)},
                 {"outcome", record.Changed ? "changed" : "unchanged"}};
    if (const auto reason = skipped.find(record.Path); reason != skipped.end()) {
      file["outcome"] = "skipped";
      file["reason"] = reason->second;
    }
    files.push_back(std::move(file));
  }
  return files;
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

json ConvertedJson(const std::vector<TConvertedObject>& objects) {
  json list = json::array();
  for (const TConvertedObject& object : objects)
    list.push_back({{"file", object.File},
                    {"line", object.Line},
                    {"name", object.Name},
                    {"oldType", object.OldType},
                    {"newType", object.NewType},
                    {"rule", OrNull(object.Rule)},
                    {"properties", PropertiesJson(object.Properties)}});
  return list;
}

json AddedUnitsJson(const std::vector<TUnitAdditions>& units) {
  json list = json::array();
  for (const TUnitAdditions& unit : units) {
    for (const TUsesAddition& uses : unit.Uses)
      list.push_back({{"file", unit.File}, {"line", uses.Line}, {"units", uses.Units}});
  }
  return list;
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

json NotConvertedJson(const std::vector<TNotConvertedObject>& spots) {
  json list = json::array();
  for (const TNotConvertedObject& spot : spots)
    list.push_back({{"file", spot.File},
                    {"line", spot.Line},
                    {"kind", SpotKindName(spot.Kind)},
                    {"name", spot.Name},
                    {"type", spot.Type},
                    {"detail", spot.Detail},
                    {"rule", OrNull(spot.Rule)}});
  return list;
}

json RenamedInCodeJson(const std::vector<TCodeRename>& renames) {
  json list = json::array();
  for (const TCodeRename& rename : renames)
    list.push_back({{"file", rename.File},
                    {"line", rename.Line},
                    {"receiver", rename.Receiver},
                    {"property", rename.Member},
                    {"newProperty", rename.NewName},
                    {"rule", rename.Rule}});
  return list;
}

json FollowUpsJson(const std::vector<TFollowUp>& items) {
  json list = json::array();
  for (const TFollowUp& item : items)
    list.push_back(
        {{"file", item.File},
         {"line", item.Line},
         {"category", item.Category},
         {"reason", item.Reason},
         {"rule", OrNull(item.Rule)},
         {"originalLine", item.OriginalLine != 0 ? json(item.OriginalLine) : json(nullptr)}});
  return list;
}

}  // namespace

std::string RunReportJson(const TReportedRun& run, const TRunRecorder& recorder,
                          const TRunOutcome& outcome) {
  const json report = {
      {"reportVersion", ReportVersion},
      {"options", OptionsJson(run.Request, outcome)},
      {"success", outcome.Success},
      {"error", OrNull(outcome.Error)},
      {"filesChanged", run.Result.ChangeCount},
      {"files", FilesJson(run, recorder)},
      {"converted", ConvertedJson(run.Result.Converted)},
      {"notConverted", NotConvertedJson(run.Result.NotConverted)},
      {"addedUnits", AddedUnitsJson(run.Result.UnitAdditions)},
      {"followUps", FollowUpsJson(run.Result.FollowUps)},
      {"renamedInCode", RenamedInCodeJson(run.Result.CodeRenames)},
      {"undoFile", OrNull(run.Result.UndoPath)},
      {"logFile", OrNull(run.Result.LogPath)},
  };
  // Bytes that are not UTF-8 (a file name or an object name in a legacy
  // code page) are replaced rather than failing the report.
  return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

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

void WriteRunReport(const std::string& path, const std::string& json) {
  WriteFileAtomically(DefaultFileSystem(), path, json);
}

}  // namespace migwizard::cli
