// Scripts for the plug-in's dialogs in a headless host: what the dialog's
// view and the user do with it. Header-only, since the dialog models live in
// the wizard library that the tests link and the host library does not.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/host/ScriptedUserInterface.h"
#include "wizard/ResultsForm.h"
#include "wizard/SaveWarn.h"
#include "wizard/WizardForm.h"

namespace migwizard::testkit {

// Shows the wizard as its view does (FormShow), lets `steps` act as the
// user, and closes it (FormClose) with the result the model set.
inline TDialogScript DriveWizard(std::function<void(TWizardForm&)> steps) {
  return [steps = std::move(steps)](TDialogModel& dialog) {
    auto* form = dynamic_cast<TWizardForm*>(&dialog);
    if (form == nullptr) {
      ADD_FAILURE() << "the dialog shown is not the wizard";
      return TModalResult::mrCancel;
    }
    form->FormShow();
    steps(*form);
    form->FormClose();
    return form->ModalResult();
  };
}

// Answers the save warning Yes or No, with "don't ask" checked or not, and
// records the question asked.
inline TDialogScript AnswerWarning(bool yes, bool dontAsk = false,
                                   std::vector<std::string>* questions = nullptr) {
  return [=](TDialogModel& dialog) {
    auto* form = dynamic_cast<TSaveWarnForm*>(&dialog);
    if (form == nullptr) {
      ADD_FAILURE() << "the dialog shown is not the save warning";
      return TModalResult::mrCancel;
    }
    if (questions != nullptr)
      questions->push_back(form->lblWarn.Caption);
    form->chkDontAsk.Checked = dontAsk;
    if (yes)
      form->OKBtnClick();
    else
      form->CancelBtnClick();
    return form->ModalResult();
  };
}

// Reads the results window (`check` sees it) and closes it.
inline TDialogScript ReadResults(std::function<void(TResultsForm&)> check = nullptr) {
  return [check = std::move(check)](TDialogModel& dialog) {
    auto* form = dynamic_cast<TResultsForm*>(&dialog);
    if (form == nullptr) {
      ADD_FAILURE() << "the dialog shown is not the results window";
      return TModalResult::mrCancel;
    }
    if (check)
      check(*form);
    form->btCloseClick();
    return form->ModalResult();
  };
}

}  // namespace migwizard::testkit
