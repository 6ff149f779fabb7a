/*
 * Tests TIniSettings against real files in a temporary folder: values written, saved and read back
 * by a fresh object; lookups that ignore case, with defaults for missing or mistyped values;
 * damaged, truncated and oversized files; saves that fail part way; settings files that are FIFOs,
 * folders or links; a large file; and how DefaultFileName follows the environment. Faults are
 * injected by wrapping the disk file system in TFaultyFileSystem. TScopedEnv puts back each
 * environment variable a test changes.
 */
#include "rtl/IniSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "rtl/Exceptions.h"
#include "testing/Environment.h"
#include "testing/FaultyFileSystem.h"
#include "testing/PlantedFiles.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

// The wizard's own section name, holding a '/', which section names may hold.
const char* const Section = "BDE/IBX Migration Wizard";

// Sets an environment variable for one test and puts the old value back.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : FName(name) {
    // Only a variable that was set fills FOld; the destructor relies on that to choose between
    // restoring the old value and unsetting the variable.
    if (const char* old = std::getenv(name))
      FOld = old;
    if (value != nullptr) {
      testkit::SetEnvironment(name, value);
    } else {
      testkit::SetEnvironment(name, nullptr);
    }
  }
  ~TScopedEnv() {
    if (FOld) {
      testkit::SetEnvironment(FName, FOld->c_str());
    } else {
      testkit::SetEnvironment(FName, nullptr);
    }
  }

 private:
  // Borrowed: the tests pass string literals, which outlive the object.
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(IniSettingsTest, ValuesSurviveASaveAndReload) {
  TTempDir dir;
  const std::string file = dir / "a/b/settings.ini";  // folders are created by Save
  // Each value tests the escaping: CR/LF pairs and a lone CR or LF, backslashes followed by
  // letters an escape might take, leading and trailing blanks, '=' inside, a NUL, DEL and a byte
  // that is not UTF-8, an empty value, and a name holding the format's own markers.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Units", "Unit1.pas\r\nUnit2.pas\r\n"},
      {"Lone", "cr\rlf\nend"},
      {"Path", "C:\\Work\\x\\rn"},
      {"Blanks", "  padded\t "},
      {"Equals", "a=b=c"},
      {"Bytes", std::string("nul\0\x7f\xe9", 6)},
      {"Empty", ""},
      {"Na=me [x] ;#", "odd name"},
  };
  {
    // Made inside a block, so the writing object is gone before a second object reads the file
    // from scratch.
    TIniSettings ini(file);
    for (const auto& [name, value] : strings)
      ini.WriteString(Section, name, value);
    ini.WriteInteger(Section, "Dest", -12);
    ini.WriteBool(Section, "MakeBackup", false);
    // A section name holding ']' and '=' must come back whole after its header is written and
    // parsed again.
    ini.WriteBool("Other/Sub]Section=", "Flag", true);
    ini.Save();
  }
  TIniSettings ini(file);
  for (const auto& [name, value] : strings) {
    EXPECT_EQ(ini.ReadString(Section, name, "default"), value) << name;
  }
  EXPECT_EQ(ini.ReadInteger(Section, "Dest", 0), -12);
  EXPECT_FALSE(ini.ReadBool(Section, "MakeBackup", true));
  // Read back in other letter cases, to show that case is still ignored after a reload.
  EXPECT_TRUE(ini.ReadBool("other/sub]section=", "FLAG", false));
}

TEST(IniSettingsTest, LookupsIgnoreCaseAndMissingOrMistypedValuesGiveTheDefault) {
  TTempDir dir;
  TIniSettings ini(dir / "missing.ini");
  EXPECT_FALSE(ini.SectionExists(Section));
  EXPECT_EQ(ini.ReadString(Section, "Directory", "C:\\"), "C:\\");
  ini.WriteString(Section, "Directory", "first");
  // The same section and name in other letter cases replace the first value rather than adding a
  // second one.
  ini.WriteString("bde/ibx migration wizard", "DIRECTORY", "second");
  EXPECT_EQ(ini.ReadString(Section, "directory", ""), "second");
  EXPECT_TRUE(ini.ValueExists(Section, "Directory"));
  EXPECT_FALSE(ini.ValueExists(Section, "Dest"));
  // A string that is not a number reads as the integer default.
  EXPECT_EQ(ini.ReadInteger(Section, "Directory", 7), 7);
  ini.WriteString(Section, "Flag", "yes");
  // "yes" does not read as a Boolean, so each default comes back unchanged.
  EXPECT_TRUE(ini.ReadBool(Section, "Flag", true));
  EXPECT_FALSE(ini.ReadBool(Section, "Flag", false));
  ini.WriteString(Section, "Flag", "TRUE");
  EXPECT_TRUE(ini.ReadBool(Section, "Flag", false));
  // An empty value name is refused with EAssertionFailed and not stored.
  EXPECT_THROW(ini.WriteString(Section, "", "x"), EAssertionFailed);
}

TEST(IniSettingsTest, DamagedFilesReadWhatTheyCan) {
  struct TCase {
    const char* Label;
    std::string Content;
    std::string ExpectedA;  // value of A in section S, "-" when absent
  };
  // Twice MaxTextLength, so a line made of it is over the limit.
  const std::string huge(2 * 1024 * 1024, 'x');
  constexpr std::size_t Limit = TIniSettings::MaxTextLength;
  const std::string overlong(Limit + 1, 'x');
  std::string escapedAtLimit;
  // Each written "\\\\" pair decodes to one backslash, so the line read is 2 * Limit bytes long
  // but decodes to exactly Limit bytes, the most that is kept.
  for (std::size_t i = 0; i < Limit; ++i)
    escapedAtLimit += "\\\\";  // twice as long as written, within the limit read
  // A dropped header or value leaves A at its earlier value or absent. After "[S" with no ']', the
  // values belong to no section. A leading UTF-8 byte order mark is skipped, blanks around names
  // and values are trimmed, and a lone CR ends a line.
  const TCase cases[] = {
      {"garbage", std::string("\x00\xff\xfe[\x01\x02\n\x80=\x81\n", 11) + "[S]\nA=1\n", "1"},
      {"truncated last line", "[S]\nB=2\nA=1", "1"},
      {"truncated header", "[S]\nA=1\n[T", "1"},
      {"values of a broken header dropped", "[S\nA=1\n", "-"},
      {"values before any header dropped", "A=1\n[S]\n", "-"},
      {"huge line", "[S]\n" + huge + "\nA=1\nZ=" + huge, "1"},
      {"bad escapes kept", "[S]\nA=\\q\\x4\\xZZ\\", "\\q\\x4\\xZZ\\"},
      {"mark, blanks and CR line ends", "\xEF\xBB\xBF [ S ] \r A = 1 \r\n", "1"},
      {"later duplicate wins", "[S]\nA=1\n[s]\na=2\n", "2"},
      {"overlong value dropped", "[S]\nA=1\nA=" + overlong + "\n", "1"},
      {"limit counts decoded bytes", "[S]\nA=" + escapedAtLimit, std::string(Limit, '\\')},
      {"section with an overlong name dropped", "[S]\nA=1\n[" + overlong + "]\nA=2", "1"},
      {"empty", "", "-"},
  };
  TTempDir dir;
  // The same file is overwritten for each case, and each object reads it afresh.
  for (const TCase& c : cases) {
    WriteFileBytes(dir / "s.ini", c.Content);
    TIniSettings ini(dir / "s.ini");
    EXPECT_EQ(ini.ReadString("S", "A", "-"), c.ExpectedA) << c.Label;
  }
}

TEST(IniSettingsTest, SaveReplacesTheFileWholeOrNotAtAll) {
  TTempDir dir;
  TDiskFileSystem disk;
  // Wraps the real disk so that chosen operations on chosen paths can be made to fail.
  TFaultyFileSystem fs(disk);
  const std::string file = dir / "settings.ini";
  WriteFileBytes(file, "[S]\nA=old\n");
  TIniSettings ini(file, fs);
  ini.WriteString("S", "A", "new");

  // The rename over the settings file fails: Save must throw and leave the old text.
  fs.FailPath(TFileOperation::foRenameFile, file);
  EXPECT_THROW(ini.Save(), EInOutError);
  fs.ClearFaults();
  // This time file creation fails at the folder, where the temporary file would be made.
  fs.FailPath(TFileOperation::foCreateNewFile, dir.Path().string());
  EXPECT_THROW(ini.Save(), EInOutError);
  EXPECT_EQ(ReadFileBytes(file), "[S]\nA=old\n");
  EXPECT_EQ(disk.ListFolder(dir.Path().string()).size(), 1u);  // no temporary file left

  fs.ClearFaults();
  // With the faults cleared, the same unsaved change goes through, since a failed Save keeps the
  // values in memory.
  ini.Save();
  EXPECT_EQ(ReadFileBytes(file), "[S]\nA=new\n");
  EXPECT_EQ(disk.ListFolder(dir.Path().string()).size(), 1u);
}

TEST(IniSettingsTest, ASettingsFileThatIsNotARegularFileReadsAsEmptyAndIsNotReplaced) {
  TTempDir dir;
  const std::string fifo = dir / "fifo.ini";
  // MakeFifo fails where FIFOs cannot be made, and the test is skipped there.
  if (!testkit::MakeFifo(fifo))
    GTEST_SKIP() << "Linux only: FIFOs";
  std::filesystem::create_directory(dir / "folder.ini");
  for (const std::string& file : {fifo, dir / "folder.ini"}) {
    TIniSettings ini(file);  // a FIFO must not block here
    EXPECT_FALSE(ini.SectionExists(Section)) << file;
    ini.WriteInteger(Section, "Dest", 1);
    try {
      ini.Save();
      ADD_FAILURE() << "saved over " << file;
    } catch (const EInOutError& error) {
      // The message must quote the file name and give the reason.
      EXPECT_NE(error.Message().find("\"" + file + "\""), std::string::npos) << error.Message();
      EXPECT_NE(error.Message().find("not a regular file"), std::string::npos) << error.Message();
    }
  }
  // The FIFO must still be there after the refused save, not replaced by a regular file.
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

// The settings file as dotfile managers and accidents leave it. A link
// (relative, as such managers make them) to a regular file is read and saved
// through: the file it leads to gets the new text and the link stays. A link
// that leads nowhere or to a folder reads as empty, and saving names it and
// leaves everything as it was.
TEST(IniSettingsTest, ALinkedSettingsFileIsReadAndSavedThroughToARegularFileOnly) {
  struct TCase {
    const char* Label;
    const char* Target;   // what the link at config/settings.ini names
    const char* Planted;  // "file", "folder" or "" for nothing at the target
    const char* Error;    // the reason a save fails, or "" when it succeeds
  };
  const TCase cases[] = {
      {"link to a regular file", "../dotfiles/settings.ini", "file", ""},
      {"dangling link", "../dotfiles/missing.ini", "", "leads nowhere"},
      {"link to a folder", "../dotfiles/folder", "folder", "not a regular file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TTempDir dir;
    const std::string link = dir / "config/settings.ini";
    // Built relative to config/, just as the link's relative target resolves.
    const std::string target = dir / ("config/" + std::string(c.Target));
    std::filesystem::create_directories(dir / "dotfiles");
    std::filesystem::create_directories(dir / "config");
    if (std::string(c.Planted) == "file")
      WriteFileBytes(target, "[S]\nA=old\n");
    else if (std::string(c.Planted) == "folder")
      std::filesystem::create_directory(target);
    if (!testkit::MakeLink(c.Target, link))
      GTEST_SKIP() << "symbolic links cannot be made here";

    TIniSettings ini(link);
    // Only the link to a regular file yields the old value; the other links read as empty.
    EXPECT_EQ(ini.ReadString("S", "A", "-"), *c.Error == '\0' ? "old" : "-");
    ini.WriteString("S", "A", "new");
    if (*c.Error == '\0') {
      ini.Save();
      EXPECT_EQ(ReadFileBytes(target), "[S]\nA=new\n");
    } else {
      try {
        ini.Save();
        ADD_FAILURE() << "saved through the link";
      } catch (const EInOutError& error) {
        EXPECT_NE(error.Message().find("\"" + link + "\""), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find(c.Error), std::string::npos) << error.Message();
      }
    }
    // Whether the save succeeded or was refused, the settings path must still be a link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // nothing was made where a dangling link leads
    EXPECT_EQ(std::filesystem::exists(target), *c.Planted != '\0');
    // No ".tmp" entry in either folder: no save, whether it succeeded or was refused, leaves its
    // temporary file beside the link or beside its target.
    for (const char* folder : {"config", "dotfiles"}) {
      for (const TFolderEntry& entry : DefaultFileSystem().ListFolder(dir / folder))
        EXPECT_EQ(entry.Name.find(".tmp"), std::string::npos) << "left behind: " << entry.Name;
    }
  }
}

// Many sections and many values per section, names repeated in other letter
// cases: every value reads back, the later one winning.
TEST(IniSettingsTest, ALargeFileReadsWhole) {
  TTempDir dir;
  std::string text;
  constexpr int Sections = 300;
  constexpr int ValuesPerSection = 1000;
  for (int s = 0; s < Sections; ++s) {
    text += "[Section " + std::to_string(s) + "]\n";
    for (int v = 0; v < ValuesPerSection; ++v)
      text += "Name" + std::to_string(v) + "=" + std::to_string(s * v) + "\n";
  }
  // A second header for section 7, in capitals, with NAME5 in capitals: it must merge into
  // "Section 7" and replace Name5.
  text += "[SECTION 7]\nNAME5=changed\n";
  WriteFileBytes(dir / "settings.ini", text);
  const TIniSettings ini(dir / "settings.ini");
  // Samples every 37th section and every 111th value, asked for in lower case; for example s = 37
  // and v = 111 expect 4107.
  for (int s = 0; s < Sections; s += 37)
    for (int v = 0; v < ValuesPerSection; v += 111)
      EXPECT_EQ(ini.ReadInteger("section " + std::to_string(s), "name" + std::to_string(v), -1),
                s * v);
  EXPECT_EQ(ini.ReadString("Section 7", "Name5", ""), "changed");
  // A value of section 7 that the later header does not touch is kept: 7 * 999 = 6993.
  EXPECT_EQ(ini.ReadString("Section 7", "Name999", ""), "6993");
}

TEST(IniSettingsTest, DefaultFileFollowsTheEnvironment) {
  // HOME is fixed so that the ~/.config fallback gives a known path.
  TScopedEnv home("HOME", "/home/someone");
  {
    TScopedEnv config("MIGWIZARD_CONFIG_DIR", "/tmp/cfg");
    TScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
    // MIGWIZARD_CONFIG_DIR wins even while XDG_CONFIG_HOME is set as well.
    EXPECT_EQ(TIniSettings::DefaultFileName(),
              (std::filesystem::path("/tmp/cfg") / "settings.ini").string());
  }
  // Unset for the rest of the test, so the later lookups fall through to the other variables.
  TScopedEnv config("MIGWIZARD_CONFIG_DIR", nullptr);
#ifdef _WIN32
  TScopedEnv appData("APPDATA", "C:\\Users\\someone\\AppData\\Roaming");
  EXPECT_EQ(TIniSettings::DefaultFileName(),
            "C:\\Users\\someone\\AppData\\Roaming\\Velmora\\settings.ini");
#else
  {
    TScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(TIniSettings::DefaultFileName(), "/xdg/Velmora/settings.ini");
  }
  TScopedEnv xdg("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
  EXPECT_EQ(TIniSettings::DefaultFileName(), "/home/someone/.config/Velmora/settings.ini");
#endif
}

}  // namespace
}  // namespace migwizard
