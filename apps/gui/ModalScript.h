// TModalScript: answers the host's modal dialogs from a queue, for the tests
// and the screenshot tour. Installed as the user interface's modal hook, it
// hands each dialog that shows to the next queued step, which works the
// dialog's real controls and closes it. A dialog that shows with no step
// queued, or that a step leaves open, is noted and closed with Cancel, so a
// run can never wait for a user who is not there.
#pragma once

#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "QtUserInterface.h"

namespace migwizard {

class TModalScript {
 public:
  using TStep = std::function<void(QDialog& dialog)>;

  // Installs the script as `ui`'s modal hook until the script goes.
  explicit TModalScript(TQtUserInterface& ui);
  ~TModalScript();
  TModalScript(const TModalScript&) = delete;
  TModalScript& operator=(const TModalScript&) = delete;

  // The next dialog shown runs `step`.
  void Queue(TStep step) { FSteps.push_back(std::move(step)); }
  int Pending() const { return static_cast<int>(FSteps.size()); }
  // What went wrong: dialogs nobody expected, dialogs a step left open.
  const std::vector<std::string>& Problems() const { return FProblems; }
  // The window titles of the dialogs shown, in order.
  const std::vector<std::string>& Shown() const { return FShown; }

 private:
  void Answer(QDialog& dialog);

  TQtUserInterface& FUserInterface;
  std::deque<TStep> FSteps;
  std::vector<std::string> FProblems;
  std::vector<std::string> FShown;
};

}  // namespace migwizard
