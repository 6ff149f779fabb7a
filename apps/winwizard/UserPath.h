// The user's PATH (HKEY_CURRENT_USER\Environment, value Path) with the
// installed folder added to its end or taken out again. The installer runs
// `migwizard-wizard --add-to-path DIR` when the PATH feature is installed and
// `--remove-from-path DIR` when it is removed; only that one entry changes,
// every other entry of the user's stays as it was.
#pragma once

#include <string>

namespace migwizard {

// The folder as a PATH entry: without a trailing "\" or "\.".
std::wstring PathEntry(std::wstring folder);
// `path` (entries separated by ";") with `folder` at its end, unless an
// entry names it already (letter case and a trailing "\" ignored).
std::wstring WithFolder(const std::wstring& path, const std::wstring& folder);
// `path` without the entries that name `folder`.
std::wstring WithoutFolder(const std::wstring& path, const std::wstring& folder);

// The Path value below HKEY_CURRENT_USER\`key` changed so; the value goes
// when nothing is left in it. Programs started later see the change (the
// system is told that the environment changed). False when the registry
// refused.
bool AddToUserPath(const std::wstring& folder, const std::wstring& key = L"Environment");
bool RemoveFromUserPath(const std::wstring& folder, const std::wstring& key = L"Environment");

}  // namespace migwizard
