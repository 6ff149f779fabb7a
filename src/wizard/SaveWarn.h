// The warn-once confirmation asked before the expert does something to the
// open project (saving it and hiding its forms before a replace, closing it
// before a restore). TSaveWarnForm is the model of the small Yes/No dialog
// with its "don't ask me this again" box; ConfirmWarning decides whether to
// show it at all, shows it and remembers the user's "don't ask" choice in the
// settings store, one Boolean value per kind of warning.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ide/IdeInterfaces.h"
#include "wizard/DialogControls.h"

namespace migwizard {

class TIniSettings;

class TSaveWarnForm : public TDialogModel {
 public:
  TSaveWarnForm();

  // The size of the dialog's client area; it is centred on the screen.
  static constexpr int ClientWidth = 302;
  static constexpr int ClientHeight = 143;
  // Image1 (30 by 30) shows the system's icon of this kind.
  static constexpr TMessageIcon Image1Icon = TMessageIcon::miQuestion;

  std::string Caption;
  TControlState Image1;
  TControlState lblWarn;  // the question
  TControlState Label2;
  TControlState lblNote;
  TCheckState chkDontAsk;
  TControlState OKBtn;      // the default button
  TControlState CancelBtn;  // also the Escape key

  std::vector<TNamedControl> Controls();

  // The two buttons: Yes and No.
  void OKBtnClick() { SetModalResult(TModalResult::mrYes); }
  void CancelBtnClick() { SetModalResult(TModalResult::mrNo); }
};

// One kind of warning: the settings value that remembers it and its texts.
struct TWarningKind {
  const char* ValueName;
  const char* Note;
  const char* Question;
};
const TWarningKind& WarningKindFor(bool projectMode, bool restore);

// How the store is saved after a Yes. Without one, TIniSettings::Save, whose
// failure throws; the expert passes one that warns and lets the run go on.
using TSaveSettings = std::function<void(TIniSettings& iniFile)>;

// Asks the user through `ui`, the host's user interface, unless the stored value of
// this kind of warning says not to ask (then it returns true at once). A Yes
// stores whether to ask again (the opposite of "don't ask") and saves the
// store through `save`; any other answer stores nothing. True means go on.
// Without a user interface nothing can be confirmed, and the answer is false.
// The dialog is titled `caption`, or `section` when that is empty.
bool ConfirmWarning(IUserInterface* ui, TIniSettings& iniFile, const std::string& section,
                    bool projectMode, bool restore, const std::string& caption = std::string(),
                    const TSaveSettings& save = nullptr);
// The same on the user's settings store (TIniSettings::OpenDefault).
bool ConfirmWarning(IUserInterface* ui, const std::string& section, bool projectMode, bool restore,
                    const std::string& caption = std::string(),
                    const TSaveSettings& save = nullptr);

}  // namespace migwizard
