// TScopeExit: runs an action when the scope that holds it ends, by return or
// by exception, so that a clean-up is written once instead of once in a
// catch block and once after it. Release() cancels the action: a guard that
// undoes a step is released once the steps after it have succeeded.
//
// An exception of the action while another one unwinds the scope is dropped:
// the error that ended the scope is the one to report. At an ordinary end of
// the scope it propagates.
#pragma once

#include <exception>
#include <utility>

namespace migwizard {

template <typename TAction>
class [[nodiscard]] TScopeExit {
 public:
  explicit TScopeExit(TAction action)
      : FAction(std::move(action)), FUncaught(std::uncaught_exceptions()) {}
  ~TScopeExit() noexcept(false) {
    if (!FActive)
      return;
    if (std::uncaught_exceptions() == FUncaught) {
      FAction();
      return;
    }
    try {
      FAction();
    } catch (...) {
      // the exception that is unwinding the scope is the one to report
    }
  }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

  void Release() { FActive = false; }

 private:
  TAction FAction;
  int FUncaught;
  bool FActive = true;
};

}  // namespace migwizard
