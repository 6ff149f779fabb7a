// Test-only host pieces for the dialog models: a user interface with queued
// answers that records what the user was shown, a host that serves the
// project from a THeadlessIde with that user interface, and an override of
// the settings folder for the length of a test.
#pragma once

#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/HeadlessIde.h"
#include "ide/IdeInterfaces.h"

namespace migwizard::testkit {

struct TShownBox {
  std::string Text;
  std::string Caption;
  TMessageIcon Icon;
};

struct TPickerCall {
  std::string Title;
  std::string Filter;
  std::string Initial;
};

class TFakeUserInterface : public IUserInterface {
 public:
  // What the next shown dialog does; with none queued it closes with Cancel.
  using TDialogAnswer = std::function<TModalResult(TDialogModel&)>;
  std::deque<TDialogAnswer> Dialogs;
  // What the next file or folder picker returns; nullopt (or none queued) cancels.
  std::deque<std::optional<std::string>> Picks;

  std::vector<TShownBox> Boxes;
  std::vector<TPickerCall> PickerCalls;
  int ShownDialogs = 0;

  TModalResult ShowModal(TDialogModel& dialog) override {
    ++ShownDialogs;
    if (Dialogs.empty())
      return TModalResult::mrCancel;
    TDialogAnswer answer = std::move(Dialogs.front());
    Dialogs.pop_front();
    return answer(dialog);
  }
  void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) override {
    Boxes.push_back({text, caption, icon});
  }
  bool SelectFile(const std::string& title, const std::string& filter,
                  std::string& fileName) override {
    PickerCalls.push_back({title, filter, fileName});
    return Pick(fileName);
  }
  bool SelectSaveFile(const std::string& title, const std::string& filter,
                      std::string& fileName) override {
    PickerCalls.push_back({title, filter, fileName});
    return Pick(fileName);
  }
  bool SelectFolder(const std::string& title, std::string& folder) override {
    PickerCalls.push_back({title, "", folder});
    return Pick(folder);
  }
  void BeginBusy() override {}
  void EndBusy() override {}
  void OpenDocument(const std::string&) override {}
  void HandleException(const std::exception&) override {}

 private:
  bool Pick(std::string& value) {
    if (Picks.empty())
      return false;
    std::optional<std::string> pick = std::move(Picks.front());
    Picks.pop_front();
    if (pick)
      value = *pick;
    return pick.has_value();
  }
};

// The project model of a THeadlessIde with a fake user interface.
class TFakeIdeServices : public IIdeServices {
 public:
  THeadlessIde Ide;
  TFakeUserInterface User;

  IModuleServices* ModuleServices() override { return Ide.ModuleServices(); }
  IActionServices* ActionServices() override { return Ide.ActionServices(); }
  IUserInterface* UserInterface() override { return &User; }
};

// Sets an environment variable, or removes it when `value` is null.
inline void SetEnvironmentVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

// Points MIGWIZARD_CONFIG_DIR at a folder while the object lives.
class TConfigDirOverride {
 public:
  explicit TConfigDirOverride(const std::string& folder) {
    if (const char* old = std::getenv("MIGWIZARD_CONFIG_DIR"))
      FOld = old;
    SetEnvironmentVariable("MIGWIZARD_CONFIG_DIR", folder.c_str());
  }
  ~TConfigDirOverride() {
    SetEnvironmentVariable("MIGWIZARD_CONFIG_DIR", FOld ? FOld->c_str() : nullptr);
  }
  TConfigDirOverride(const TConfigDirOverride&) = delete;
  TConfigDirOverride& operator=(const TConfigDirOverride&) = delete;

 private:
  std::optional<std::string> FOld;
};

}  // namespace migwizard::testkit
