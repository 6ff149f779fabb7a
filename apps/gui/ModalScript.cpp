#include "ModalScript.h"

#include <QPointer>

#include "QtText.h"

namespace migwizard {

TModalScript::TModalScript(TQtUserInterface& ui) : FUserInterface(ui) {
  FUserInterface.SetModalHook([this](QDialog& dialog) { Answer(dialog); });
}

TModalScript::~TModalScript() {
  FUserInterface.SetModalHook(nullptr);
}

void TModalScript::Answer(QDialog& dialog) {
  const std::string title = FromQString(dialog.windowTitle());
  FShown.push_back(title);
  if (FSteps.empty()) {
    FProblems.push_back("unexpected dialog \"" + title + "\"");
    dialog.reject();
    return;
  }
  const TStep step = std::move(FSteps.front());
  FSteps.pop_front();
  QPointer<QDialog> shown(&dialog);
  step(dialog);
  if (shown && shown->isVisible()) {
    FProblems.push_back("dialog \"" + title + "\" left open");
    shown->reject();
  }
}

}  // namespace migwizard
