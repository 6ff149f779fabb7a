#include "testing/host/ScriptedUserInterface.h"

#include "rtl/ScopeExit.h"

namespace migwizard::testkit {

namespace {

// Takes the next queued answer; false when none is queued or it cancels.
bool TakeAnswer(std::deque<std::optional<std::string>>& answers, std::string& value) {
  if (answers.empty())
    return false;
  std::optional<std::string> answer = std::move(answers.front());
  answers.pop_front();
  if (!answer)
    return false;
  value = *answer;
  return true;
}

}  // namespace

TModalResult TScriptedUserInterface::ShowModal(TDialogModel& dialog) {
  if (FDialogs.empty()) {
    Note("unexpected dialog");
    dialog.SetModalResult(TModalResult::mrCancel);
    return TModalResult::mrCancel;
  }
  Note("dialog");
  TDialogScript script = std::move(FDialogs.front());
  FDialogs.pop_front();
  FShownDialog = &dialog;
  TScopeExit reset([this] { FShownDialog = nullptr; });
  const TModalResult result = script(dialog);
  dialog.SetModalResult(result);
  return result;
}

void TScriptedUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                        TMessageIcon icon) {
  Note("message " + text);
  FMessages.push_back({text, caption, icon});
}

bool TScriptedUserInterface::AskYesNo(const std::string& text, const std::string&) {
  Note("question " + text);
  if (FAnswers.empty()) {
    Note("unexpected question");
    return false;
  }
  const bool yes = FAnswers.front();
  FAnswers.pop_front();
  return yes;
}

bool TScriptedUserInterface::SelectFile(const std::string&, const std::string&,
                                        std::string& fileName) {
  Note("select file");
  return TakeAnswer(FFiles, fileName);
}

bool TScriptedUserInterface::SelectSaveFile(const std::string&, const std::string&,
                                            std::string& fileName) {
  Note("select save file");
  return TakeAnswer(FFiles, fileName);
}

bool TScriptedUserInterface::SelectFolder(const std::string&, std::string& folder) {
  Note("select folder");
  return TakeAnswer(FFolders, folder);
}

void TScriptedUserInterface::BeginBusy() {
  Note("busy");
  ++FBusyDepth;
}

void TScriptedUserInterface::EndBusy() {
  Note("idle");
  --FBusyDepth;
}

void TScriptedUserInterface::OpenDocument(const std::string& fileName) {
  Note("open document " + fileName);
  FOpenedDocuments.push_back(fileName);
}

void TScriptedUserInterface::HandleException(const std::exception& error) {
  Note(std::string("exception ") + error.what());
  FExceptions.push_back(error.what());
}

int TScriptedUserInterface::PendingScripts() const {
  return static_cast<int>(FDialogs.size() + FFiles.size() + FFolders.size() + FAnswers.size());
}

}  // namespace migwizard::testkit
