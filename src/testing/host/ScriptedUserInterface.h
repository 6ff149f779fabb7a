// TScriptedUserInterface: the user of a headless host. A test queues what
// the user will do (a script per dialog, answers for the file and folder
// pickers) and afterwards reads what the user saw: every message box with
// its caption and icon, every exception the host reported, and one journal
// of everything in order.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/IdeInterfaces.h"

namespace migwizard::testkit {

// What the user does with a shown dialog: drives its model (press Next,
// check a radio, press Finish) and returns how the dialog closes.
using TDialogScript = std::function<TModalResult(TDialogModel& dialog)>;

struct TShownMessage {
  std::string Text;
  std::string Caption;
  TMessageIcon Icon;
};

class TScriptedUserInterface : public IUserInterface {
 public:
  // Journals an event; a host journals its own events through it, so that
  // one journal holds everything in order.
  void Note(const std::string& event) { FJournal.push_back(event); }

  // The next dialog shown runs `script`. A dialog shown with no script
  // queued is journalled as unexpected and closes with Cancel.
  void QueueDialog(TDialogScript script) { FDialogs.push_back(std::move(script)); }
  // The next file or folder picker returns this name; nullopt cancels it.
  void QueueFile(std::optional<std::string> fileName) { FFiles.push_back(std::move(fileName)); }
  void QueueFolder(std::optional<std::string> folder) { FFolders.push_back(std::move(folder)); }
  // The next Yes/No question gets this answer; one asked with none queued
  // is journalled as unexpected and answered No.
  void QueueAnswer(bool yes) { FAnswers.push_back(yes); }

  TModalResult ShowModal(TDialogModel& dialog) override;
  void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  bool SelectFile(const std::string& title, const std::string& filter,
                  std::string& fileName) override;
  // Takes its answer from the files queued for SelectFile.
  bool SelectSaveFile(const std::string& title, const std::string& filter,
                      std::string& fileName) override;
  bool SelectFolder(const std::string& title, std::string& folder) override;
  void BeginBusy() override;
  void EndBusy() override;
  void OpenDocument(const std::string& fileName) override;
  void HandleException(const std::exception& error) override;

  const std::vector<TShownMessage>& Messages() const { return FMessages; }
  const std::vector<std::string>& Exceptions() const { return FExceptions; }
  const std::vector<std::string>& OpenedDocuments() const { return FOpenedDocuments; }
  // Events in order: "dialog", "unexpected dialog", "message <text>",
  // "question <text>", "unexpected question", "busy", "idle", "open document <file>", "exception
  // <text>", and the host's own events.
  const std::vector<std::string>& Journal() const { return FJournal; }
  // Busy indications begun and not ended.
  int BusyDepth() const { return FBusyDepth; }
  // Scripts and answers queued and not used.
  int PendingScripts() const;
  // The dialog being shown, or null between dialogs.
  TDialogModel* ShownDialog() const { return FShownDialog; }

 private:
  std::deque<TDialogScript> FDialogs;
  std::deque<std::optional<std::string>> FFiles;
  std::deque<std::optional<std::string>> FFolders;
  std::deque<bool> FAnswers;
  std::vector<TShownMessage> FMessages;
  std::vector<std::string> FExceptions;
  std::vector<std::string> FOpenedDocuments;
  std::vector<std::string> FJournal;
  int FBusyDepth = 0;
  TDialogModel* FShownDialog = nullptr;
};

}  // namespace migwizard::testkit
