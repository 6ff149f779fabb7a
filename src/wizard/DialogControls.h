// The state of a dialog's controls, as the toolkit-free dialog models hold
// it. A view shows these fields in its widgets and forwards what the user does
// to the model; the model's rules change the fields. A model names each field
// after the control it stands for, so a view can map them by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

// A control that shows a caption: a label, a button, an action.
struct TControlState {
  bool Enabled = true;
  bool Visible = true;
  std::string Caption;
};

// A check box or a radio button.
struct TCheckState : TControlState {
  bool Checked = false;
};

// An edit box.
struct TEditState : TControlState {
  std::string Text;
};

// An editable combo box: the text and its history list.
struct TComboState : TEditState {
  std::vector<std::string> Items;
};

// A list of plain entries.
struct TListState : TControlState {
  std::vector<std::string> Items;
};

// A list of entries, each with its own check box; Checked runs parallel to Items.
// Unavailable and Notes run parallel to Items as well, and an entry beyond
// their end is available and has no note: an unavailable entry is shown
// greyed and cannot be checked, a note is shown after its entry.
struct TCheckListState : TControlState {
  std::vector<std::string> Items;
  std::vector<bool> Checked;
  std::vector<bool> Unavailable;
  std::vector<std::string> Notes;
};

// A control of a model under its name, for views and tests that look
// controls up by name.
struct TNamedControl {
  std::string_view Name;
  TControlState* Control = nullptr;
};

}  // namespace migwizard
