// checklist: the follow-ups a run saved beside its undo file, as a list to
// work through: prints the items not yet done, grouped, ticks items done
// (--done ID) and opens the first open item's file (--open). The exit
// status says whether anything is left: 0 all done, 1 items left, 2 bad input.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "Platform.h"
#include "engine/Checklist.h"
#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"

namespace migwizard::cli {

namespace {

const char* const TextNoFolder = "The backup folder \"%s\" does not exist.";
const char* const TextUnknownId = "The checklist \"%s\" has no item \"%s\".";

std::string Place(TShownPaths& shown, const TChecklistItem& item) {
  return shown.Of(item.File) + ":" + std::to_string(item.Line);
}

std::string WithRule(const std::string& text, const std::string& rule) {
  return rule.empty() ? text : text + " (rule: " + rule + ")";
}

// The open items under a line per category, each with its id first so that
// it can be ticked: "  [id] file:line: reason (rule: ...)", or a group's
// "  title (rule: ...), N places:" with "    [id] file:line: object".
void PrintOpenItems(const TChecklist& checklist) {
  TShownPaths shown(checklist.Folder);
  const std::vector<TChecklistGroup> groups =
      ChecklistGroups(checklist, [](const TChecklistItem& item) { return !item.Done; });
  std::cout << "Left to do by hand: " << OpenCount(checklist) << " of " << checklist.Items.size()
            << "\n";
  std::string category;
  for (const TChecklistGroup& group : groups) {
    if (group.Category != category) {
      category = group.Category;
      std::size_t count = 0;
      for (const TChecklistGroup& other : groups)
        count += other.Category == category ? other.Items.size() : 0;
      std::cout << "  " << category << " (" << count << "):\n";
    }
    if (group.Items.size() == 1) {
      const TChecklistItem& item = *group.Items.front();
      std::cout << "    [" << item.Id << "] " << Place(shown, item) << ": "
                << WithRule(item.Reason, item.Rule) << "\n";
      continue;
    }
    std::cout << "    " << WithRule(group.Title, group.Rule) << ", " << group.Items.size()
              << " places:\n";
    for (const TChecklistItem* item : group.Items) {
      std::cout << "      [" << item->Id << "] " << Place(shown, *item)
                << (item->Object.empty() ? "" : ": " + item->Object) << "\n";
    }
  }
}

// Ticks the items named; false (the message said) when an id is unknown,
// then nothing is written.
bool TickItems(TChecklist& checklist, const std::string& path,
               const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    TChecklistItem* item = FindItem(checklist, id);
    if (item == nullptr) {
      std::cerr << FormatText(TextUnknownId, {path, id}) << "\n";
      return false;
    }
    item->Done = true;
  }
  if (!ids.empty())
    SaveChecklist(DefaultFileSystem(), path, checklist);
  return true;
}

int RunChecklist(const std::string& backupFolder, bool open, const std::vector<std::string>& done) {
  if (DefaultFileSystem().KindOf(backupFolder) != TFileKind::fkFolder) {
    std::cerr << FormatText(TextNoFolder, {backupFolder}) << "\n";
    return ExitUsage;
  }
  const std::string path = ChecklistPath(backupFolder);
  TChecklist checklist;
  try {
    checklist = LoadChecklist(DefaultFileSystem(), path);
    if (!TickItems(checklist, path, done))
      return ExitUsage;
  } catch (const Exception& error) {
    std::cerr << error.what() << "\n";
    return ExitUsage;
  }
  if (OpenCount(checklist) == 0) {
    std::cout << "Every item of the checklist is done.\n";
    return ExitSuccess;
  }
  PrintOpenItems(checklist);
  if (open) {
    for (const TChecklistItem& item : checklist.Items) {
      if (!item.Done) {
        OpenDocument(item.File);
        break;
      }
    }
  }
  return ExitFailure;
}

}  // namespace

TCommand ChecklistCommand() {
  return {"checklist",
          "List what a replace run left to do by hand, as saved in its backup folder (\"" +
              std::string(ChecklistFileName) +
              "\"): the items not yet done, grouped, each with its id. Exit status 0 when every "
              "item is done, 1 while items are left.",
          [](CLI::App& app) -> std::function<int()> {
            auto folder = std::make_shared<std::string>();
            auto open = std::make_shared<bool>(false);
            auto done = std::make_shared<std::vector<std::string>>();
            app.add_option("BACKUPDIR", *folder, "The backup folder of the run")->required();
            app.add_flag("--open", *open,
                         "Open the file of the first item not yet done with the desktop's "
                         "program for it");
            app.add_option("--done", *done, "Tick the item with this id as done (repeatable)")
                ->take_all();
            return [=] { return RunChecklist(*folder, *open, *done); };
          }};
}

}  // namespace migwizard::cli
