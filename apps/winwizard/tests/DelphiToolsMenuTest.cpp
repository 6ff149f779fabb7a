// The installer's Tools menu feature: the wizard's entry goes on the Tools
// menu of every Delphi IDE of the user's, once, and off again, and every
// other entry and key stays as it was. The IDEs' settings are made up in a
// key of the test's own below HKEY_CURRENT_USER.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "DelphiToolsMenu.h"
#include "WinApi.h"

namespace {

using namespace migwizard;

const std::wstring TestRoot = L"Software\\Velmora\\migwizard-test-delphi-tools";
const std::wstring Wizard =
    L"C:\\Users\\Ana\\AppData\\Local\\Programs\\migwizard\\migwizard-wizard.exe";

TEST(DelphiToolsMenu, KnowsTheVersionsWithTheLayout) {
  const std::pair<std::wstring, bool> cases[] = {
      {L"22.0", true}, {L"6.0", true},  {L"6", true},        {L"10.5", true},
      {L"5.0", false}, {L"4.0", false}, {L"Globals", false}, {L"", false},
      {L"22.", false}, {L".5", false},  {L"22.0a", false},   {L"-7.0", false},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(HasToolsLayout(version), expected) << testing::PrintToString(version);
}

// A key of the made-up settings: an entry when it has a Path, else a bare key.
struct TFixtureKey {
  std::wstring Key;
  std::wstring Path;
};

void Make(const TFixtureKey& fixture) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (TestRoot + L"\\" + fixture.Key).c_str(), 0, nullptr,
                            0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (!fixture.Path.empty()) {
    const std::wstring title = fixture.Key.substr(fixture.Key.rfind(L'\\') + 1);
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"Title", title}, {L"Path", fixture.Path}, {L"Params", L""}, {L"WorkingDir", L""}};
    for (const auto& [name, value] : values)
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

// An entry as Dump shows it.
std::wstring Entry(const std::wstring& key, const std::wstring& title, const std::wstring& path,
                   const std::wstring& params = L"") {
  return key + L": Params=" + params + L"; Path=" + path + L"; Title=" + title + L"; WorkingDir=";
}

// Every key below `name` without subkeys, with its string values in the
// order of their names.
void DumpKey(HKEY parent, const std::wstring& name, std::set<std::wstring>& lines) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  wchar_t child[256];
  DWORD size = std::size(child);
  bool leaf = true;
  for (DWORD index = 0;
       RegEnumKeyExW(key, index, child, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++index, size = std::size(child)) {
    leaf = false;
    DumpKey(parent, name + L"\\" + std::wstring(child, size), lines);
  }
  std::set<std::wstring> values;
  wchar_t value[1024];
  wchar_t data[2048] = {};
  DWORD valueSize = std::size(value);
  DWORD dataSize = sizeof(data) - sizeof(wchar_t);
  for (DWORD index = 0; RegEnumValueW(key, index, value, &valueSize, nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(data), &dataSize) == ERROR_SUCCESS;
       ++index, valueSize = std::size(value), dataSize = sizeof(data) - sizeof(wchar_t))
    values.insert(std::wstring(value, valueSize) + L"=" +
                  std::wstring(data, wcsnlen(data, dataSize / sizeof(wchar_t))));
  RegCloseKey(key);
  if (!leaf)
    return;
  std::wstring line = name.substr(TestRoot.size() + 1);
  const wchar_t* separator = L": ";
  for (const std::wstring& text : values) {
    line += separator + text;
    separator = L"; ";
  }
  lines.insert(line);
}

std::set<std::wstring> Dump() {
  std::set<std::wstring> lines;
  DumpKey(HKEY_CURRENT_USER, TestRoot, lines);
  return lines;
}

TEST(DelphiToolsMenu, AddsTheEntryOnceAndRemovesOnlyIt) {
  RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot.c_str());
  const std::wstring ours = L"ZYNTRA Migration Wizard";
  const std::wstring foreign = L"Custom\\23.0\\Transfer\\" + ours;
  const TFixtureKey fixture[] = {
      // An IDE with another tool on its menu.
      {L"BDS\\22.0\\Transfer\\Another Tool", L"C:\\Tools\\other.exe"},
      // Ours already, under another name, in other letter case, outdated.
      {L"BDS\\20.0\\Transfer\\Migrate",
       L"C:\\USERS\\ANA\\APPDATA\\LOCAL\\PROGRAMS\\MIGWIZARD\\MIGWIZARD-WIZARD.EXE"},
      // An IDE started with -r, whose menu has our title for another program.
      {foreign, L"C:\\Elsewhere\\zyntra.exe"},
      // No IDE of this user's: the version has no Transfer key.
      {L"BDS\\21.0\\Environment Variables", L""},
      // A Transfer key of a version before the layout, and of no version.
      {L"BDS\\5.0\\Transfer", L""},
      {L"BDS\\Globals\\Transfer", L""},
  };
  for (const TFixtureKey& key : fixture)
    Make(key);
  const std::set<std::wstring> others = {
      Entry(L"BDS\\22.0\\Transfer\\Another Tool", L"Another Tool", L"C:\\Tools\\other.exe"),
      Entry(foreign, ours, L"C:\\Elsewhere\\zyntra.exe"),
      L"BDS\\21.0\\Environment Variables",
      L"BDS\\5.0\\Transfer",
      L"BDS\\Globals\\Transfer",
  };
  std::set<std::wstring> added = others;
  added.insert(Entry(L"BDS\\22.0\\Transfer\\" + ours, ours, Wizard, L"\"$PROJECT\""));
  added.insert(Entry(L"BDS\\20.0\\Transfer\\Migrate", ours, Wizard, L"\"$PROJECT\""));

  for (int run = 1; run <= 2; ++run) {
    const TToolsMenuChange change = AddToDelphiTools(WizardToolsEntry(Wizard), TestRoot);
    EXPECT_TRUE(change.Ok);
    ASSERT_EQ(change.Notes.size(), 1u) << "run " << run;
    EXPECT_NE(change.Notes[0].find("Custom\\23.0\\Transfer\\ZYNTRA Migration Wizard runs "
                                   "C:\\Elsewhere\\zyntra.exe, not this program"),
              std::string::npos)
        << change.Notes[0];
    EXPECT_EQ(Dump(), added) << "run " << run;
  }
  const TToolsMenuChange change = RemoveFromDelphiTools(Wizard, TestRoot);
  EXPECT_TRUE(change.Ok);
  EXPECT_TRUE(change.Notes.empty());
  // The menu that held only ours stays, empty.
  std::set<std::wstring> removed = others;
  removed.insert(L"BDS\\20.0\\Transfer");
  EXPECT_EQ(Dump(), removed);
  RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot.c_str());
}

TEST(DelphiToolsMenu, WithoutAnIdeNothingIsWritten) {
  const std::wstring root = L"Software\\Velmora\\migwizard-test-no-ide";
  RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
  const TToolsMenuChange change = AddToDelphiTools(WizardToolsEntry(Wizard), root);
  EXPECT_TRUE(change.Ok);
  EXPECT_TRUE(change.Notes.empty());
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
