// TChecklistPanel: the model of the host's "Migration checklist" panel, a
// non-modal view below the editor of the checklist a run saved beside its
// undo file (engine/Checklist.h). It lists the items grouped as the
// follow-up list is (category, then cause with its places), narrowed by a
// filter; each item has a tick that is saved in the checklist file at once;
// activating an item opens its file at its line in the host's source view.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Checklist.h"
#include "ide/IDEUtils.h"
#include "wizard/DialogControls.h"

namespace migwizard {

class TChecklistPanel {
 public:
  static constexpr const char* Title = "Migration checklist";

  // A line of the list: a category's heading (depth 0), a group or an item
  // of its own (depth 1), a place of a group (depth 2).
  struct TRow {
    int Depth = 0;
    std::string Text;
    bool Checkable = false;
    bool Checked = false;
    bool operator==(const TRow&) const = default;
  };

  TEditState edFilter;
  TControlState lblStatus;
  // The host whose source view and user interface open an item's file.
  TIDEUtils Host;

  // Reads the checklist file; false (lblStatus says why, the list empties)
  // when it cannot be read.
  bool Load(const std::string& path);
  const std::string& Path() const { return FPath; }
  const std::vector<TRow>& Rows() const { return FRows; }

  // Shows only the items whose category, task, reason, object or file holds
  // the text (letters in any case).
  void SetFilter(const std::string& text);
  // Ticks or unticks the items of a row (a group's heading: all its places)
  // and saves the checklist; when it cannot be saved the tick is undone,
  // lblStatus says why, and false is returned.
  bool SetChecked(std::size_t row, bool checked);
  // Opens the file of a row's item (a group's heading: its first place) at
  // its line in the host's source view, or else as a document; a category's
  // heading opens nothing.
  void Activate(std::size_t row);

 private:
  void Build();
  bool Matches(const TChecklistItem& item, TShownPaths& shown) const;
  void AddRow(int depth, std::string text, std::vector<std::size_t> items);

  std::string FPath;
  TChecklist FChecklist;
  std::vector<TRow> FRows;
  std::vector<std::vector<std::size_t>> FRowItems;  // the items behind each row
};

}  // namespace migwizard
