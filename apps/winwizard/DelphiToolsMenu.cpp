#include "DelphiToolsMenu.h"

#include <cwchar>
#include <iterator>
#include <memory>
#include <type_traits>

#include "WinApi.h"
#include "rtl/WideText.h"

namespace migwizard {

const wchar_t* const DelphiSettingsKey = L"SOFTWARE\\Embarcadero";

namespace {

const wchar_t* const TransferName = L"Transfer";
const wchar_t* const WizardTitle = L"ZYNTRA Migration Wizard";
// The first version with the Transfer layout, 6.0 (Delphi 2009).
const unsigned long FirstToolsVersion = 6;

struct TKeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using TKey = std::unique_ptr<std::remove_pointer_t<HKEY>, TKeyCloser>;

TKey OpenKey(HKEY parent, const std::wstring& name, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, name.c_str(), 0, access, &key) != ERROR_SUCCESS)
    return nullptr;
  return TKey(key);
}

std::vector<std::wstring> SubkeyNames(HKEY key) {
  std::vector<std::wstring> names;
  wchar_t name[256];  // a key's name has at most 255 characters
  for (DWORD index = 0;; ++index) {
    DWORD size = std::size(name);
    if (RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(name, size);
  }
  return names;
}

// The string value `name` of the subkey `subkey`; empty when there is none.
std::wstring StringValue(HKEY key, const std::wstring& subkey, const wchar_t* name) {
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  DWORD size = 0;
  if (RegGetValueW(key, subkey.c_str(), name, flags, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return {};
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(key, subkey.c_str(), name, flags, nullptr, value.data(), &size) != ERROR_SUCCESS)
    return {};
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The subkeys of a Transfer key whose Path is `program`.
std::vector<std::wstring> EntriesRunning(HKEY transfer, const std::wstring& program) {
  std::vector<std::wstring> entries;
  for (const std::wstring& name : SubkeyNames(transfer)) {
    if (SamePath(StringValue(transfer, name, L"Path"), program))
      entries.push_back(name);
  }
  return entries;
}

bool SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool WriteEntry(HKEY key, const TToolsEntry& entry) {
  return SetString(key, L"Title", entry.Title) && SetString(key, L"Path", entry.Path) &&
         SetString(key, L"Params", entry.Params) && SetString(key, L"WorkingDir", entry.WorkingDir);
}

std::string KeyName(const std::wstring& key) {
  return "HKEY_CURRENT_USER\\" + Utf8FromWide(key);
}

void Refused(TToolsMenuChange& change, const std::wstring& key, const char* what) {
  change.Ok = false;
  change.Notes.push_back(KeyName(key) + ": " + what);
}

// Updates the entries of ours in place, or adds one under the entry's title
// when there is none. The title's key is written only when this call made
// it: one that was there already belongs to another program.
void AddTo(const std::wstring& transferKey, const TToolsEntry& entry, TToolsMenuChange& change) {
  const TKey transfer = OpenKey(HKEY_CURRENT_USER, transferKey, KEY_READ | KEY_CREATE_SUB_KEY);
  if (!transfer)
    return Refused(change, transferKey, "cannot be opened; no entry added.");
  const std::vector<std::wstring> ours = EntriesRunning(transfer.get(), entry.Path);
  for (const std::wstring& name : ours) {
    const TKey key = OpenKey(transfer.get(), name, KEY_SET_VALUE);
    if (!key || !WriteEntry(key.get(), entry))
      Refused(change, transferKey + L"\\" + name, "cannot be updated.");
  }
  if (!ours.empty())
    return;
  HKEY created = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(transfer.get(), entry.Title.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &created, &disposition) != ERROR_SUCCESS)
    return Refused(change, transferKey, "refuses a new entry.");
  const TKey key(created);
  const std::wstring name = transferKey + L"\\" + entry.Title;
  if (disposition != REG_CREATED_NEW_KEY) {
    const std::wstring other = StringValue(transfer.get(), entry.Title, L"Path");
    change.Notes.push_back(KeyName(name) +
                           (other.empty() ? " is no entry of this program's"
                                          : " runs " + Utf8FromWide(other) + ", not this program") +
                           ": left alone, no entry added.");
    return;
  }
  if (!WriteEntry(key.get(), entry)) {
    RegDeleteKeyW(transfer.get(), entry.Title.c_str());
    Refused(change, name, "cannot be written; no entry added.");
  }
}

void RemoveFrom(const std::wstring& transferKey, const std::wstring& program,
                TToolsMenuChange& change) {
  const TKey transfer = OpenKey(HKEY_CURRENT_USER, transferKey, KEY_READ | DELETE);
  if (!transfer)
    return Refused(change, transferKey, "cannot be opened; no entry removed.");
  for (const std::wstring& name : EntriesRunning(transfer.get(), program)) {
    if (RegDeleteTreeW(transfer.get(), name.c_str()) != ERROR_SUCCESS)
      Refused(change, transferKey + L"\\" + name, "cannot be deleted.");
  }
}

}  // namespace

TToolsEntry WizardToolsEntry(const std::wstring& program) {
  return {WizardTitle, program, L"\"$PROJECT\"", L""};
}

bool HasToolsLayout(const std::wstring& version) {
  const std::size_t dot = version.find(L'.');
  const std::wstring major = version.substr(0, dot);
  const std::wstring minor = dot == std::wstring::npos ? L"0" : version.substr(dot + 1);
  auto number = [](const std::wstring& part) {
    return !part.empty() && part.find_first_not_of(L"0123456789") == std::wstring::npos;
  };
  return number(major) && number(minor) &&
         std::wcstoul(major.c_str(), nullptr, 10) >= FirstToolsVersion;
}

std::vector<std::wstring> TransferKeys(const std::wstring& root) {
  std::vector<std::wstring> keys;
  const TKey rootKey = OpenKey(HKEY_CURRENT_USER, root, KEY_ENUMERATE_SUB_KEYS);
  if (!rootKey)
    return keys;
  for (const std::wstring& config : SubkeyNames(rootKey.get())) {
    const TKey configKey = OpenKey(rootKey.get(), config, KEY_ENUMERATE_SUB_KEYS);
    if (!configKey)
      continue;
    for (const std::wstring& version : SubkeyNames(configKey.get())) {
      const std::wstring transfer = config + L"\\" + version + L"\\" + TransferName;
      if (HasToolsLayout(version) && OpenKey(rootKey.get(), transfer, KEY_READ))
        keys.push_back(root + L"\\" + transfer);
    }
  }
  return keys;
}

TToolsMenuChange AddToDelphiTools(const TToolsEntry& entry, const std::wstring& root) {
  TToolsMenuChange change;
  // An empty Path would match every entry that has none.
  if (entry.Path.empty())
    return {false, {"The program's own file name is unknown; no entry added."}};
  for (const std::wstring& transfer : TransferKeys(root))
    AddTo(transfer, entry, change);
  return change;
}

TToolsMenuChange RemoveFromDelphiTools(const std::wstring& program, const std::wstring& root) {
  TToolsMenuChange change;
  if (program.empty())
    return {false, {"The program's own file name is unknown; no entry removed."}};
  for (const std::wstring& transfer : TransferKeys(root))
    RemoveFrom(transfer, program, change);
  return change;
}

}  // namespace migwizard
