#include "wizard/ChecklistPanel.h"

#include <iterator>
#include <utility>

#include "ide/IDEUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

std::string WithRule(const std::string& text, const std::string& rule) {
  return rule.empty() ? text : text + " (rule: " + rule + ")";
}

std::string Place(TShownPaths& shown, const TChecklistItem& item) {
  return shown.Of(item.File) + ":" + std::to_string(item.Line);
}

}  // namespace

bool TChecklistPanel::Load(const std::string& path) {
  FPath = path;
  try {
    FChecklist = LoadChecklist(DefaultFileSystem(), path);
  } catch (const std::exception& error) {
    FChecklist = TChecklist();
    Build();
    lblStatus.Caption = error.what();
    return false;
  }
  Build();
  return true;
}

void TChecklistPanel::SetFilter(const std::string& text) {
  edFilter.Text = text;
  Build();
}

bool TChecklistPanel::Matches(const TChecklistItem& item, TShownPaths& shown) const {
  if (edFilter.Text.empty())
    return true;
  const std::string wanted = UpperCase(edFilter.Text);
  for (const std::string* field :
       {&item.Category, &item.Task, &item.Reason, &item.Object, &shown.Of(item.File)}) {
    if (UpperCase(*field).find(wanted) != std::string::npos)
      return true;
  }
  return false;
}

void TChecklistPanel::AddRow(int depth, std::string text, std::vector<std::size_t> items) {
  TRow row{depth, std::move(text), !items.empty(), !items.empty()};
  for (std::size_t item : items)
    row.Checked = row.Checked && FChecklist.Items[item].Done;
  FRows.push_back(std::move(row));
  FRowItems.push_back(std::move(items));
}

void TChecklistPanel::Build() {
  FRows.clear();
  FRowItems.clear();
  TShownPaths shown(FChecklist.Folder);
  const auto indexOf = [this](const TChecklistItem* item) {
    return static_cast<std::size_t>(item - FChecklist.Items.data());
  };
  const std::vector<TChecklistGroup> groups =
      ChecklistGroups(FChecklist, [&](const TChecklistItem& item) { return Matches(item, shown); });
  std::size_t shownItems = 0;
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    if (group == groups.begin() || std::prev(group)->Category != group->Category) {
      std::size_t open = 0, total = 0;
      for (auto same = group; same != groups.end() && same->Category == group->Category; ++same) {
        total += same->Items.size();
        for (const TChecklistItem* item : same->Items)
          open += item->Done ? 0 : 1;
      }
      AddRow(
          0,
          group->Category + " (" + std::to_string(open) + " of " + std::to_string(total) + " open)",
          {});
    }
    shownItems += group->Items.size();
    if (group->Items.size() == 1) {
      const TChecklistItem& item = *group->Items.front();
      AddRow(1, Place(shown, item) + ": " + WithRule(item.Reason, item.Rule), {indexOf(&item)});
      continue;
    }
    std::vector<std::size_t> all;
    for (const TChecklistItem* item : group->Items)
      all.push_back(indexOf(item));
    AddRow(1, WithRule(group->Title, group->Rule) + ", " + std::to_string(all.size()) + " places",
           all);
    for (const TChecklistItem* item : group->Items) {
      AddRow(2, Place(shown, *item) + (item->Object.empty() ? "" : ": " + item->Object),
             {indexOf(item)});
    }
  }
  lblStatus.Caption = std::to_string(OpenCount(FChecklist)) + " of " +
                      std::to_string(FChecklist.Items.size()) + " items open";
  if (!edFilter.Text.empty())
    lblStatus.Caption += ", " + std::to_string(shownItems) + " shown";
}

bool TChecklistPanel::SetChecked(std::size_t row, bool checked) {
  if (row >= FRowItems.size() || FRowItems[row].empty())
    return false;
  std::vector<bool> before;
  for (std::size_t item : FRowItems[row]) {
    before.push_back(FChecklist.Items[item].Done);
    FChecklist.Items[item].Done = checked;
  }
  try {
    SaveChecklist(DefaultFileSystem(), FPath, FChecklist);
  } catch (const std::exception& error) {
    for (std::size_t i = 0; i < before.size(); ++i)
      FChecklist.Items[FRowItems[row][i]].Done = before[i];
    Build();
    lblStatus.Caption = error.what();
    return false;
  }
  Build();
  return true;
}

void TChecklistPanel::Activate(std::size_t row) {
  if (row >= FRowItems.size() || FRowItems[row].empty())
    return;
  const TChecklistItem& item = FChecklist.Items[FRowItems[row].front()];
  if (Host.ShowSourceLine(item.File, item.Line))
    return;
  if (IUserInterface* ui = Host.GetUserInterface())
    ui->OpenDocument(item.File);
}

}  // namespace migwizard
