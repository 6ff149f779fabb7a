#include "RunReport.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "rtl/AtomicFile.h"

namespace migwizard::cli {

namespace {

using nlohmann::json;

constexpr int ReportVersion = 1;

json OrNull(const std::string& text) {
  return text.empty() ? json(nullptr) : json(text);
}

json OptionsJson(const TReplaceOptions& options, const std::string& from) {
  const bool folderMode = options.Dest == TReplaceDest::rdFolder;
  TStringList units;
  units.SetText(options.UnitList);
  json unitList = json::array();
  for (int i = 0; i < units.Count(); ++i)
    unitList.push_back(units[i]);
  return {{"from", from},
          {"mode", folderMode ? "folder" : "project"},
          {"folder", OrNull(options.Directory)},
          {"subdirs", options.IncludeSubDirs},
          {"units", folderMode ? json::array() : unitList},
          {"backup", options.MakeBackup},
          {"backupDir", options.MakeBackup ? json(options.BackupDir) : json(nullptr)},
          {"log", options.WriteLog},
          {"dryRun", options.DryRun}};
}

json FilesJson(const TComponentReplacer& replacer, const TRunRecorder& recorder) {
  std::unordered_map<std::string, std::string> skipped;
  for (const TSkippedFile& file : replacer.Skipped())
    skipped[file.File] = file.Reason;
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

json ConvertedJson(const std::vector<TConvertedObject>& objects) {
  json list = json::array();
  for (const TConvertedObject& object : objects)
    list.push_back({{"file", object.File},
                    {"line", object.Line},
                    {"name", object.Name},
                    {"oldType", object.OldType},
                    {"newType", object.NewType}});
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
                    {"detail", spot.Detail}});
  return list;
}

json FollowUpsJson(const std::vector<TFollowUp>& items) {
  json list = json::array();
  for (const TFollowUp& item : items)
    list.push_back({{"file", item.File},
                    {"line", item.Line},
                    {"category", item.Category},
                    {"reason", item.Reason}});
  return list;
}

}  // namespace

std::string RunReportJson(const TComponentReplacer& replacer, const TRunRecorder& recorder,
                          const TRunOutcome& outcome) {
  const json report = {
      {"reportVersion", ReportVersion},
      {"options", OptionsJson(replacer.Options(), outcome.From)},
      {"success", outcome.Success},
      {"error", OrNull(outcome.Error)},
      {"filesChanged", replacer.ChangeCount()},
      {"files", FilesJson(replacer, recorder)},
      {"converted", ConvertedJson(replacer.Converted())},
      {"notConverted", NotConvertedJson(replacer.NotConverted())},
      {"followUps", FollowUpsJson(replacer.FollowUps())},
      {"undoFile", OrNull(replacer.LastUndoPath())},
      {"logFile", OrNull(replacer.LastLogPath())},
  };
  // Bytes that are not UTF-8 (a file name or an object name in a legacy
  // code page) are replaced rather than failing the report.
  return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void WriteRunReport(const std::string& path, const std::string& json) {
  WriteFileAtomically(DefaultFileSystem(), path, json);
}

}  // namespace migwizard::cli
