#include "engine/ReplaceOptions.h"

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::TTempDir;

void ExpectDefaults(const TReplaceOptions& options) {
  EXPECT_EQ(options.Dest, TReplaceDest::rdProject);
  EXPECT_EQ(options.Directory, "");
  EXPECT_FALSE(options.IncludeSubDirs);
  EXPECT_TRUE(options.MakeBackup);
  EXPECT_EQ(options.BackupDir, "");
  EXPECT_TRUE(options.WriteLog);
  EXPECT_EQ(options.UnitList, "");
  EXPECT_FALSE(options.ViewLog);
  EXPECT_FALSE(options.RenamePropertiesInCode);
}

TEST(ReplaceOptionsTest, MissingSectionKeepsTheDefaults) {
  TTempDir dir;
  TIniSettings ini(dir / "settings.ini");
  TReplaceOptions options("BDE/IBX");
  EXPECT_EQ(options.Caption(), "BDE/IBX Migration Wizard");
  options.LoadSettings(ini, options.Caption());
  ExpectDefaults(options);
}

TEST(ReplaceOptionsTest, SavedSettingsComeBackOnAFreshObject) {
  TTempDir dir;
  TReplaceOptions saved("BDE/IBX");
  saved.Dest = TReplaceDest::rdFolder;
  saved.Directory = "/work/app";
  saved.IncludeSubDirs = true;
  saved.MakeBackup = false;
  saved.WriteLog = false;
  saved.ViewLog = true;
  saved.RenamePropertiesInCode = true;
  saved.BackupDir = "/work/app/RBackup";
  saved.UnitList = "Unit1.pas\r\n";
  {
    TIniSettings ini(dir / "settings.ini");
    saved.SaveSettings(ini, saved.Caption());
    ini.Save();
  }
  TIniSettings ini(dir / "settings.ini");
  for (const char* name : {"Dest", "Directory", "IncludeSubDirs", "MakeBackup", "WriteLog",
                           "ViewLog", "RenamePropertiesInCode"}) {
    EXPECT_TRUE(ini.ValueExists("BDE/IBX Migration Wizard", name)) << name;
  }
  TReplaceOptions loaded("BDE/IBX");
  loaded.LoadSettings(ini, loaded.Caption());
  EXPECT_EQ(loaded.Dest, TReplaceDest::rdFolder);
  EXPECT_EQ(loaded.Directory, "/work/app");
  EXPECT_TRUE(loaded.IncludeSubDirs);
  EXPECT_FALSE(loaded.MakeBackup);
  EXPECT_FALSE(loaded.WriteLog);
  EXPECT_TRUE(loaded.ViewLog);
  EXPECT_TRUE(loaded.RenamePropertiesInCode);
  EXPECT_EQ(loaded.BackupDir, "");
  EXPECT_EQ(loaded.UnitList, "");
}

TEST(ReplaceOptionsTest, UnknownStoredDestinationIsIgnored) {
  TTempDir dir;
  TIniSettings ini(dir / "settings.ini");
  for (const int stored : {2, 256, -1}) {
    ini.WriteInteger("S", "Dest", stored);
    TReplaceOptions options("BDE/IBX");
    options.Dest = TReplaceDest::rdFolder;
    options.LoadSettings(ini, "S");
    EXPECT_EQ(options.Dest, TReplaceDest::rdFolder) << stored;
  }
}

}  // namespace
}  // namespace migwizard
