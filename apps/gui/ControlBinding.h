// The link between a dialog model's control state and the Qt widget that
// shows it. A view makes one binding per control, under the control's name,
// and calls ShowState whenever the model may have changed: the widget takes
// the model's caption, enabled and visible flags, check, text and lists. Only
// what differs is touched, so that showing the state again is cheap and does
// not disturb the user's typing; the widget's own signals are blocked
// meanwhile, so that showing is never mistaken for the user's doing.
#pragma once

#include <QWidget>
#include <string>

#include "wizard/DialogControls.h"

namespace migwizard {

enum class TControlKind {
  Label,      // QLabel: the caption
  Text,       // QLabel: the caption as plain text (a summary)
  Button,     // QPushButton: the caption
  Check,      // QCheckBox or QRadioButton (TCheckState)
  Edit,       // QLineEdit (TEditState)
  Combo,      // editable QComboBox with its history (TComboState)
  CheckList,  // QListWidget of checkable entries (TCheckListState)
};

struct TControlBinding {
  std::string Name;
  TControlKind Kind = TControlKind::Label;
  QWidget* Widget = nullptr;       // owned by the view
  TControlState* State = nullptr;  // owned by the model
};

// Shows the control's state in its widget.
void ShowState(const TControlBinding& binding);

}  // namespace migwizard
