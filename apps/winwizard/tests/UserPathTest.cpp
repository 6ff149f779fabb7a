// The installer's PATH feature: the user's PATH gains the installed folder
// once, loses exactly that entry again, and keeps every other entry.
#include <gtest/gtest.h>

#include <string>

#include "UserPath.h"
#include "WinApi.h"

namespace {

using namespace migwizard;

struct TPathCase {
  std::wstring Path;
  std::wstring Folder;
  std::wstring Added;
  std::wstring Removed;
};

TEST(UserPath, AddsTheFolderOnceAndRemovesOnlyIt) {
  const std::wstring mw = L"C:\\Users\\Ana\\AppData\\Local\\Programs\\migwizard";
  const TPathCase cases[] = {
      {L"", mw + L"\\.", mw, L""},
      {L"C:\\Tools", mw + L"\\", L"C:\\Tools;" + mw, L"C:\\Tools"},
      // Already there, in other letter case and with a trailing "\".
      {L"C:\\USERS\\ANA\\APPDATA\\LOCAL\\PROGRAMS\\MIGWIZARD\\;%USERPROFILE%\\bin", mw,
       L"C:\\USERS\\ANA\\APPDATA\\LOCAL\\PROGRAMS\\MIGWIZARD\\;%USERPROFILE%\\bin",
       L"%USERPROFILE%\\bin"},
      // Empty entries stay out; a folder that only begins like it stays in.
      {L"C:\\Tools;;" + mw + L"2", mw, L"C:\\Tools;" + mw + L"2;" + mw, L"C:\\Tools;" + mw + L"2"},
  };
  for (const TPathCase& test : cases) {
    EXPECT_EQ(WithFolder(test.Path, test.Folder), test.Added);
    EXPECT_EQ(WithoutFolder(test.Added, test.Folder), test.Removed);
  }
}

// The registry value round trip, in a key of the test's own.
TEST(UserPath, TheRegistryValueGainsAndLosesTheEntry) {
  const std::wstring key = L"Software\\Velmora\\migwizard-test-path";
  RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
  auto read = [&key]() {
    wchar_t value[1024] = {};
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Path",
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value, &size);
    return status == ERROR_SUCCESS ? std::wstring(value) : std::wstring(L"<none>");
  };
  ASSERT_TRUE(AddToUserPath(L"C:\\mw\\.", key));
  EXPECT_EQ(read(), L"C:\\mw");
  ASSERT_TRUE(AddToUserPath(L"C:\\mw\\", key));
  EXPECT_EQ(read(), L"C:\\mw");
  ASSERT_TRUE(RemoveFromUserPath(L"C:\\mw", key));
  EXPECT_EQ(read(), L"<none>");
  RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

}  // namespace
