// The wizard on the Tools menu of the user's Delphi (RAD Studio) IDEs.
//
// Every version of the IDE from 2009 (6.0) on keeps its Tools menu entries
// below HKEY_CURRENT_USER\SOFTWARE\Embarcadero\<config>\<version>\Transfer:
// <config> is "BDS", or the name the IDE was started with by its -r switch,
// and <version> a number such as "22.0". Each entry is a subkey holding the
// string values Title, Path, Params and WorkingDir, and an entry is known by
// its Path (letter case ignored). A version without a Transfer key is no IDE
// of this user's, and none is made for it.
//
// The installer runs `migwizard-wizard --add-to-delphi-tools` when its Tools
// menu feature is installed and `--remove-from-delphi-tools` when it is
// removed; only the entries whose Path is that program are ever written or
// deleted.
#pragma once

#include <string>
#include <vector>

namespace migwizard {

// Where the IDEs keep their settings, below HKEY_CURRENT_USER.
extern const wchar_t* const DelphiSettingsKey;

// One entry of a Tools menu, as the IDE stores it.
struct TToolsEntry {
  std::wstring Title;
  std::wstring Path;
  std::wstring Params;
  std::wstring WorkingDir;
};

// The wizard's entry: the program at `program`, run on the IDE's current
// project. The IDE puts the project's full file name for $PROJECT (an empty
// one when no project is open, and the wizard then asks for it); the quotes
// keep a name with spaces one word.
TToolsEntry WizardToolsEntry(const std::wstring& program);

// True for a version key the Transfer layout belongs to: a number ("22.0",
// "6") of 6.0 or more.
bool HasToolsLayout(const std::wstring& version);

// The Transfer keys below HKEY_CURRENT_USER\`root`, one for each
// <config>\<version> that has one and the layout, named from
// HKEY_CURRENT_USER.
std::vector<std::wstring> TransferKeys(const std::wstring& root = DelphiSettingsKey);

// What a change of the Tools menus did.
struct TToolsMenuChange {
  // False when the registry refused a change.
  bool Ok = true;
  // A line for the user for every entry left alone or change refused.
  std::vector<std::string> Notes;
};

// Adds `entry` to every Tools menu below `root`. An entry with the same Path
// is updated in place; a Tools menu holding an entry under the same title
// that runs another program is left alone (and noted).
TToolsMenuChange AddToDelphiTools(const TToolsEntry& entry,
                                  const std::wstring& root = DelphiSettingsKey);
// Deletes the entries whose Path is `program` from every Tools menu below
// `root`, and nothing else.
TToolsMenuChange RemoveFromDelphiTools(const std::wstring& program,
                                       const std::wstring& root = DelphiSettingsKey);

}  // namespace migwizard
