#include "engine/Checklist.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <utility>

#include "rtl/AtomicFile.h"
#include "rtl/JsonText.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/Sha256.h"

namespace migwizard {

namespace {

using nlohmann::json;

constexpr int ChecklistVersion = 1;
// The hex digits of an id: enough to tell apart the items of any run.
constexpr std::size_t IdLength = 12;

std::string ItemId(const TChecklistItem& item, const std::string& shownFile) {
  return Sha256Hex(item.Category + '\n' + shownFile + '\n' + std::to_string(item.Line) + '\n' +
                   item.Object + '\n' + item.Reason)
      .substr(0, IdLength);
}

// A file below the folder as relative to it; any other as it is.
std::string StoredPath(TShownPaths& shown, const std::string& file) {
  return shown.Of(file);
}

std::string FullPath(const std::string& folder, const std::string& file) {
  return folder.empty() || IsAbsolutePath(file) ? file : JoinPath(folder, file);
}

const json& Field(const json& object, const char* name, json::value_t type,
                  const std::string& path) {
  const auto found = object.find(name);
  const bool numberWanted = type == json::value_t::number_integer;
  if (found == object.end() || (numberWanted ? !found->is_number_integer() : found->type() != type))
    throw EChecklistError("The checklist \"" + path + "\" is damaged: an item lacks \"" + name +
                          "\" or has the wrong kind of value.");
  return *found;
}

TChecklistItem ParseItem(const json& entry, const std::string& folder, const std::string& path) {
  if (!entry.is_object())
    throw EChecklistError("The checklist \"" + path + "\" is damaged: an item is not an object.");
  TChecklistItem item;
  const auto text = [&](const char* name) {
    return Field(entry, name, json::value_t::string, path).get<std::string>();
  };
  item.Id = text("id");
  item.Category = text("category");
  item.Task = text("task");
  item.Rule = text("rule");
  item.File = FullPath(folder, text("file"));
  item.Line = Field(entry, "line", json::value_t::number_integer, path).get<int>();
  item.Object = text("object");
  item.Reason = text("reason");
  item.Done = Field(entry, "done", json::value_t::boolean, path).get<bool>();
  return item;
}

// The checklist's JSON text as nlohmann's writer spells it with an indent
// of two, written item by item to `take`: a run's checklist of many
// thousand items is never held whole, neither as a document nor as text.
class TChecklistWriter {
 public:
  TChecklistWriter(const std::string& folder, std::function<void(std::string&)> take)
      : FShown(folder), FTake(std::move(take)) {
    FText = "{\n  \"checklistVersion\": " + std::to_string(ChecklistVersion) +
            ",\n  \"folder\": " + Quoted(folder) + ",\n  \"items\": ";
  }

  void Item(const TChecklistItem& item) {
    FText += FItems++ == 0 ? "[\n" : ",\n";
    FText += "    {\n";
    Field("id", Quoted(item.Id));
    Field("category", Quoted(item.Category));
    Field("task", Quoted(item.Task));
    Field("rule", Quoted(item.Rule));
    Field("file", Quoted(StoredPath(FShown, item.File)));
    Field("line", std::to_string(item.Line));
    Field("object", Quoted(item.Object));
    Field("reason", Quoted(item.Reason));
    FText += "      \"done\": ";
    FText += item.Done ? "true" : "false";
    FText += "\n    }";
    if (FText.size() >= BlockSize)
      FTake(FText);
  }

  void Finish() {
    FText += FItems == 0 ? "[]\n}\n" : "\n  ]\n}\n";
    FTake(FText);
  }

  TShownPaths& Shown() { return FShown; }

 private:
  static constexpr std::size_t BlockSize = 64 << 10;

  // A JSON string, escaped as nlohmann escapes it (bytes that are not UTF-8
  // replaced).
  static std::string Quoted(const std::string& text) { return JsonQuoted(text); }

  void Field(const char* name, const std::string& value) {
    FText.append("      \"").append(name).append("\": ").append(value).append(",\n");
  }

  TShownPaths FShown;
  std::function<void(std::string&)> FTake;
  std::string FText;
  std::size_t FItems = 0;
};

// Each item of a run's follow-ups as the checklist lists it, handed to
// `take` one by one.
void ForEachRunItem(const TFollowUpList& followUps, TShownPaths& shown,
                    const std::function<void(const TChecklistItem&)>& take) {
  TChecklistItem item;
  for (const TFollowUpPlaces& group : GroupFollowUpPlaces(followUps)) {
    for (std::size_t k = 0; k < group.Places.size(); ++k) {
      TFollowUp place = group.Place(k);
      item = {{},
              group.Category,
              group.Title,
              group.Rule,
              std::move(place.File),
              place.Line,
              std::move(place.Object),
              std::move(place.Reason),
              false};
      item.Id = ItemId(item, StoredPath(shown, item.File));
      take(item);
    }
  }
}

}  // namespace

TChecklist ChecklistOfRun(const TFollowUpList& followUps, const std::string& folder) {
  TChecklist checklist{folder, {}};
  TShownPaths shown(folder);
  ForEachRunItem(followUps, shown,
                 [&checklist](const TChecklistItem& item) { checklist.Items.push_back(item); });
  return checklist;
}

std::string ChecklistPath(const std::string& backupFolder) {
  return JoinPath(backupFolder, ChecklistFileName);
}

std::string ChecklistText(const TChecklist& checklist) {
  std::string text;
  TChecklistWriter writer(checklist.Folder, [&text](std::string& block) {
    text += block;
    block.clear();
  });
  for (const TChecklistItem& item : checklist.Items)
    writer.Item(item);
  writer.Finish();
  return text;
}

void CreateRunChecklist(TFileSystem& fileSystem, const std::string& path,
                        const TFollowUpList& followUps, const std::string& folder) {
  std::unique_ptr<TOutputFile> file = fileSystem.CreateNewForWriting(path);
  // The file is the run's own: one cut short is never left behind.
  TScopeExit removeHalfWritten([&] {
    file.reset();
    fileSystem.DeleteFile(path);
  });
  TChecklistWriter writer(folder, [&file](std::string& block) {
    file->Write(block);
    block.clear();
  });
  ForEachRunItem(followUps, writer.Shown(),
                 [&writer](const TChecklistItem& item) { writer.Item(item); });
  writer.Finish();
  file->Close();
  removeHalfWritten.Release();
}

TChecklist ParseChecklist(const std::string& text, const std::string& path) {
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object())
    throw EChecklistError("The checklist \"" + path + "\" is damaged: it is not a JSON object.");
  const auto version = document.find("checklistVersion");
  if (version == document.end() || !version->is_number_integer() ||
      version->get<int>() != ChecklistVersion)
    throw EChecklistError("The checklist \"" + path +
                          "\" is of a version this program does not read.");
  const auto folder = document.find("folder");
  const auto items = document.find("items");
  if (folder == document.end() || !folder->is_string() || items == document.end() ||
      !items->is_array())
    throw EChecklistError("The checklist \"" + path +
                          "\" is damaged: it lacks \"folder\" or \"items\".");
  TChecklist checklist{folder->get<std::string>(), {}};
  for (const json& entry : *items)
    checklist.Items.push_back(ParseItem(entry, checklist.Folder, path));
  return checklist;
}

TChecklist LoadChecklist(TFileSystem& fileSystem, const std::string& path) {
  const TFileKind kind = fileSystem.KindOf(path);
  if (kind == TFileKind::fkNone)
    throw EChecklistError("There is no checklist \"" + path + "\".");
  if (kind != TFileKind::fkRegular)
    throw EChecklistError("The checklist \"" + path + "\" is not a regular file.");
  std::string text;
  try {
    text = fileSystem.ReadFile(path);
  } catch (const std::exception& error) {
    throw EChecklistError("The checklist \"" + path + "\" cannot be read: " + error.what());
  }
  return ParseChecklist(text, path);
}

void CreateChecklist(TFileSystem& fileSystem, const std::string& path,
                     const TChecklist& checklist) {
  fileSystem.CreateNewFile(path, ChecklistText(checklist));
}

void SaveChecklist(TFileSystem& fileSystem, const std::string& path, const TChecklist& checklist) {
  WriteFileAtomically(fileSystem, path, ChecklistText(checklist));
}

std::vector<TChecklistGroup> ChecklistGroups(
    const TChecklist& checklist, const std::function<bool(const TChecklistItem&)>& wanted) {
  std::vector<TChecklistGroup> groups;
  for (const TChecklistItem& item : checklist.Items) {
    if (wanted && !wanted(item))
      continue;
    if (groups.empty() || groups.back().Category != item.Category ||
        groups.back().Title != item.Task || groups.back().Rule != item.Rule)
      groups.push_back({item.Category, item.Task, item.Rule, {}});
    groups.back().Items.push_back(&item);
  }
  for (TChecklistGroup& group : groups) {
    if (group.Items.size() == 1)
      group.Title = group.Items.front()->Reason;
  }
  return groups;
}

TChecklistItem* FindItem(TChecklist& checklist, const std::string& id) {
  for (TChecklistItem& item : checklist.Items) {
    if (item.Id == id)
      return &item;
  }
  return nullptr;
}

std::size_t OpenCount(const TChecklist& checklist) {
  std::size_t count = 0;
  for (const TChecklistItem& item : checklist.Items)
    count += item.Done ? 0 : 1;
  return count;
}

}  // namespace migwizard
