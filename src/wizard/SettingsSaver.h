// TSettingsSaver: saves the wizard's settings store without ever stopping a
// run. A save that fails (a read-only folder, a full disk, a settings file
// that is not a regular file) is shown to the user as a warning box that
// names the file and the system's reason, and the run goes on. A run saves
// more than once (a warning's "don't ask" choice, then the run's own
// values), so one saver per run warns at most once.
#pragma once

#include <string>
#include <utility>

namespace migwizard {

class TIniSettings;

class TSettingsSaver {
 public:
  // `title`: the caption of the warning box.
  explicit TSettingsSaver(std::string title = std::string()) : FTitle(std::move(title)) {}

  // Saves `iniFile`; true when it was saved. Without a user interface the
  // failure goes unreported.
  bool Save(TIniSettings& iniFile);

 private:
  std::string FTitle;
  bool FWarned = false;
};

// The text of the warning about a store that could not be saved; `reason`
// is the failure's message, which names the file and the system's reason.
std::string SettingsNotSavedText(const std::string& fileName, const std::string& reason);

}  // namespace migwizard
