// The migration checklist: the follow-up list of a run, saved beside its
// undo file as a small JSON document ("Migration checklist.json", format in
// docs/report.md), that lasts after the run. Each item has a stable id and a
// done tick, which the checklist command and the host's checklist panel set.
//
// The run creates the file exclusively (never over a file, never through a
// link); a tick rewrites it whole through a temporary file renamed over it in
// the same folder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/FollowUpGroups.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"

namespace migwizard {

inline constexpr const char* ChecklistFileName = "Migration checklist.json";

// A checklist file that cannot be read: the message names the file and why.
class EChecklistError : public Exception {
 public:
  using Exception::Exception;
};

struct TChecklistItem {
  std::string Id;  // stable: made from what the item says and where
  std::string Category;
  std::string Task;  // what its group asks (TFollowUpGroup::Title of several places)
  std::string Rule;
  std::string File;  // absolute
  int Line = 0;
  std::string Object;
  std::string Reason;
  bool Done = false;
};

struct TChecklist {
  // The project's or the converted folder: files below it are written
  // relative to it.
  std::string Folder;
  std::vector<TChecklistItem> Items;
};

// The checklist of a run's follow-ups, grouped and de-duplicated as the list
// shows them, nothing ticked.
TChecklist ChecklistOfRun(const TFollowUpList& followUps, const std::string& folder);

// The checklist's file in a backup folder.
std::string ChecklistPath(const std::string& backupFolder);

std::string ChecklistText(const TChecklist& checklist);
// Throws EChecklistError naming `path` when the text is not a checklist.
TChecklist ParseChecklist(const std::string& text, const std::string& path);

// Reads a checklist file; throws EChecklistError naming the file when it is
// missing, not a regular file or damaged.
TChecklist LoadChecklist(TFileSystem& fileSystem, const std::string& path);
// Creates the file of a run's checklist, ChecklistOfRun(followUps, folder),
// written item by item as it is made; a name that is taken is an error, and
// a file that cannot be finished is removed. Throws EInOutError naming it.
void CreateRunChecklist(TFileSystem& fileSystem, const std::string& path,
                        const TFollowUpList& followUps, const std::string& folder);
// Creates the file of a run's checklist; a name that is taken is an error.
void CreateChecklist(TFileSystem& fileSystem, const std::string& path, const TChecklist& checklist);
// Rewrites a checklist file whole (temporary file renamed over it); a link
// at `path` is refused. Throws EInOutError naming the file.
void SaveChecklist(TFileSystem& fileSystem, const std::string& path, const TChecklist& checklist);

// Items of one category and task, as the list shows them; Title is the
// task, or the item's reason when the group holds one item.
struct TChecklistGroup {
  std::string Category;
  std::string Title;
  std::string Rule;
  std::vector<const TChecklistItem*> Items;
};

// The items that `wanted` takes (all when null) as groups: the items stand in
// list order, so each group is a run of items of one category, task and rule.
std::vector<TChecklistGroup> ChecklistGroups(
    const TChecklist& checklist,
    const std::function<bool(const TChecklistItem&)>& wanted = nullptr);
// The item of an id; null when there is none.
TChecklistItem* FindItem(TChecklist& checklist, const std::string& id);
std::size_t OpenCount(const TChecklist& checklist);

}  // namespace migwizard
