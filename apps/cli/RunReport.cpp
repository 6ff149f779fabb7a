#include "RunReport.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <iostream>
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

// Each list's elements are written member by member, in the order of the
// keys (the order nlohmann's json object gave them when the report was
// made whole), as ReportSpool.cpp writes its lists'.

void WriteFiles(TJsonList list, const TRunResult& result, const TRunRecorder& recorder) {
  const auto skipReasons = SkipReasons(result);
  for (const TFileRecord& record : recorder.Files()) {
    const auto reason = skipReasons.find(record.Path);
    const bool skipped = reason != skipReasons.end();
    TJsonObject file = list.AddObject();
    file.Text("encoding", record.Encoding)
        .TextOrNull("form", record.Form)
        .Text("outcome", skipped          ? "skipped"
                         : record.Changed ? "changed"
                                          : "unchanged")
        .Text("path", record.Path);
    if (skipped)
      file.Text("reason", reason->second);
    file.Close();
  }
  list.Close();
}

// The lists the run's details went into as it took its files.
void WriteAddedUnits(TJsonList list, const TReportSpool& parts) {
  parts.CopyAddedUnits(list);
  list.Close();
}

void WriteConverted(TJsonList list, const TReportSpool& parts) {
  parts.CopyConverted(list);
  list.Close();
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

void WriteNotConverted(TJsonList list, const std::vector<TNotConvertedObject>& spots) {
  for (const TNotConvertedObject& spot : spots) {
    TJsonObject object = list.AddObject();
    object.Text("detail", spot.Detail)
        .Text("file", spot.File)
        .Text("kind", SpotKindName(spot.Kind))
        .Number("line", spot.Line)
        .Text("name", spot.Name)
        .TextOrNull("rule", spot.Rule)
        .Text("type", spot.Type)
        .Close();
  }
  list.Close();
}

void WriteRenamedInCode(TJsonList list, const std::vector<TCodeRename>& renames) {
  for (const TCodeRename& rename : renames) {
    TJsonObject object = list.AddObject();
    object.Text("file", rename.File)
        .Number("line", rename.Line)
        .Text("newProperty", rename.NewName)
        .Text("property", rename.Member)
        .Text("receiver", rename.Receiver)
        .Text("rule", rename.Rule)
        .Close();
  }
  list.Close();
}

void WriteFollowUps(TJsonList list, const TFollowUpList& items) {
  for (const TFollowUp item : items) {
    TJsonObject object = list.AddObject();
    object.Text("category", item.Category).Text("file", item.File).Number("line", item.Line);
    if (item.OriginalLine != 0)
      object.Number("originalLine", item.OriginalLine);
    else
      object.Null("originalLine");
    object.Text("reason", item.Reason).TextOrNull("rule", item.Rule).Close();
  }
  list.Close();
}

void WriteReport(TJsonObject report, const TReportedRun& run, const TRunRecorder& recorder,
                 const TReportSpool& parts, const TRunOutcome& outcome) {
  const TRunResult& result = run.Result;
  WriteAddedUnits(report.List("addedUnits"), parts);
  WriteConverted(report.List("converted"), parts);
  report.TextOrNull("error", outcome.Error);
  WriteFiles(report.List("files"), result, recorder);
  report.Number("filesChanged", result.ChangeCount);
  WriteFollowUps(report.List("followUps"), result.FollowUps);
  report.TextOrNull("logFile", result.LogPath);
  WriteNotConverted(report.List("notConverted"), result.NotConverted);
  report.Value("options", OptionsJson(run.Request, outcome));
  WriteRenamedInCode(report.List("renamedInCode"), result.CodeRenames);
  report.Number("reportVersion", ReportVersion)
      .Bool("success", outcome.Success)
      .TextOrNull("undoFile", result.UndoPath)
      .Close();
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
                    const TReportSpool& parts, const TRunOutcome& outcome) {
  TAtomicFileStream file(DefaultFileSystem(), path);
  TJsonStream out(file);
  WriteReport(out.Document(), run, recorder, parts, outcome);
  out.End();
  file.Commit();
}

}  // namespace migwizard::cli
