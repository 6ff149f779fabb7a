#include "wizard/SettingsSaver.h"

#include "rtl/Exceptions.h"
#include "rtl/IniSettings.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextSettingsNotSaved =
    "The wizard's settings could not be saved to \"%s\". The run goes on; the next run starts "
    "without what this one chose.\n\n%s";

}  // namespace

std::string SettingsNotSavedText(const std::string& fileName, const std::string& reason) {
  return FormatText(TextSettingsNotSaved, {fileName, reason});
}

bool TSettingsSaver::Save(TIniSettings& iniFile) {
  try {
    iniFile.Save();
    return true;
  } catch (const EInOutError& error) {
    if (!FWarned && FUserInterface != nullptr)
      FUserInterface->MessageBox(SettingsNotSavedText(iniFile.FileName(), error.Message()), FTitle,
                                 TMessageIcon::miWarning);
    FWarned = true;
    return false;
  }
}

}  // namespace migwizard
