#include "engine/ReplaceOptions.h"

namespace migwizard {

void TReplaceOptions::LoadSettings(const TIniSettings& iniFile, const std::string& section) {
  const int dest = iniFile.ReadInteger(section, "Dest", static_cast<int>(Dest));
  // A damaged or foreign value must not turn into a destination that does not exist.
  if (dest == static_cast<int>(TReplaceDest::rdProject) ||
      dest == static_cast<int>(TReplaceDest::rdFolder)) {
    Dest = static_cast<TReplaceDest>(dest);
  }
  Directory = iniFile.ReadString(section, "Directory", Directory);
  IncludeSubDirs = iniFile.ReadBool(section, "IncludeSubDirs", IncludeSubDirs);
  MakeBackup = iniFile.ReadBool(section, "MakeBackup", MakeBackup);
  WriteLog = iniFile.ReadBool(section, "WriteLog", WriteLog);
  ViewLog = iniFile.ReadBool(section, "ViewLog", ViewLog);
  RenamePropertiesInCode =
      iniFile.ReadBool(section, "RenamePropertiesInCode", RenamePropertiesInCode);
}

void TReplaceOptions::SaveSettings(TIniSettings& iniFile, const std::string& section) const {
  iniFile.WriteInteger(section, "Dest", static_cast<int>(Dest));
  iniFile.WriteString(section, "Directory", Directory);
  iniFile.WriteBool(section, "IncludeSubDirs", IncludeSubDirs);
  iniFile.WriteBool(section, "MakeBackup", MakeBackup);
  iniFile.WriteBool(section, "WriteLog", WriteLog);
  iniFile.WriteBool(section, "ViewLog", ViewLog);
  iniFile.WriteBool(section, "RenamePropertiesInCode", RenamePropertiesInCode);
}

}  // namespace migwizard
