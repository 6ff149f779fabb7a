#include "UserPath.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <vector>

#include "WinApi.h"

namespace migwizard {

namespace {

const wchar_t* const PathValue = L"Path";

std::vector<std::wstring> Entries(const std::wstring& path) {
  std::vector<std::wstring> entries;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(L';', start), path.size());
    if (end > start)
      entries.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::wstring Joined(const std::vector<std::wstring>& entries) {
  std::wstring path;
  for (const std::wstring& entry : entries)
    path += (path.empty() ? L"" : L";") + entry;
  return path;
}

bool SameFolder(const std::wstring& entry, const std::wstring& folder) {
  const std::wstring a = PathEntry(entry);
  const std::wstring b = PathEntry(folder);
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// Reads the value, changes it and writes it back (or deletes it when empty).
bool ChangeUserPath(const std::wstring& key,
                    const std::function<std::wstring(const std::wstring&)>& change) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return false;
  DWORD type = REG_EXPAND_SZ;
  DWORD size = 0;
  std::wstring path;
  if (RegQueryValueExW(handle, PathValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      size > 0) {
    path.resize(size / sizeof(wchar_t) + 1);
    RegQueryValueExW(handle, PathValue, nullptr, &type, reinterpret_cast<BYTE*>(path.data()),
                     &size);
    path.resize(wcsnlen(path.c_str(), path.size()));
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    type = REG_EXPAND_SZ;
  const std::wstring changed = change(path);
  LSTATUS status = ERROR_SUCCESS;
  if (changed.empty())
    status = path.empty() ? ERROR_SUCCESS : RegDeleteValueW(handle, PathValue);
  else if (changed != path)
    status =
        RegSetValueExW(handle, PathValue, 0, type, reinterpret_cast<const BYTE*>(changed.c_str()),
                       static_cast<DWORD>((changed.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  if (changed != path)
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 1000, nullptr);
  return status == ERROR_SUCCESS;
}

}  // namespace

std::wstring PathEntry(std::wstring folder) {
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/' ||
                               (folder.back() == L'.' && (folder[folder.size() - 2] == L'\\' ||
                                                          folder[folder.size() - 2] == L'/'))))
    folder.pop_back();
  return folder;
}

std::wstring WithFolder(const std::wstring& path, const std::wstring& folder) {
  std::vector<std::wstring> entries = Entries(path);
  for (const std::wstring& entry : entries) {
    if (SameFolder(entry, folder))
      return path;
  }
  entries.push_back(PathEntry(folder));
  return Joined(entries);
}

std::wstring WithoutFolder(const std::wstring& path, const std::wstring& folder) {
  std::vector<std::wstring> entries = Entries(path);
  const auto before = entries.size();
  std::erase_if(entries,
                [&folder](const std::wstring& entry) { return SameFolder(entry, folder); });
  return entries.size() == before ? path : Joined(entries);
}

bool AddToUserPath(const std::wstring& folder, const std::wstring& key) {
  return ChangeUserPath(key,
                        [&folder](const std::wstring& path) { return WithFolder(path, folder); });
}

bool RemoveFromUserPath(const std::wstring& folder, const std::wstring& key) {
  return ChangeUserPath(
      key, [&folder](const std::wstring& path) { return WithoutFolder(path, folder); });
}

}  // namespace migwizard
