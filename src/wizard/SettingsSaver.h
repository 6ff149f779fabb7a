// TSettingsSaver: saves the wizard's settings store without ever stopping a
// run. A save that fails (a read-only folder, a full disk, a settings file
// that is not a regular file) is shown to the user as a warning box that
// names the file and the system's reason, and the run goes on. A run saves
// more than once (a warning's "don't ask" choice, then the run's own
// values), so one saver per run warns at most once.
#pragma once

#include <string>
#include <utility>

#include "ide/IdeInterfaces.h"

namespace migwizard {

class TIniSettings;

class TSettingsSaver {
 public:
  TSettingsSaver() = default;
  // `ui`: the host's user interface, which shows the warning box (none: the
  // failure goes unreported); `title`: the box's caption.
  TSettingsSaver(IUserInterface* ui, std::string title)
      : FUserInterface(ui), FTitle(std::move(title)) {}

  // Saves `iniFile`; true when it was saved.
  bool Save(TIniSettings& iniFile);

 private:
  IUserInterface* FUserInterface = nullptr;
  std::string FTitle;
  bool FWarned = false;
};

// The text of the warning about a store that could not be saved; `reason`
// is the failure's message, which names the file and the system's reason.
std::string SettingsNotSavedText(const std::string& fileName, const std::string& reason);

}  // namespace migwizard
