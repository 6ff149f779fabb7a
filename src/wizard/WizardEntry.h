// The contract between a host and a wizard library: the wizard interface a
// host receives when the library registers its expert, and the C entry point
// `INITWIZARD0001` that the host looks up after loading the library.
//
// Lifetime: the library creates and owns the expert. The wizard handed to
// the registration procedure stays valid until the library is unloaded; a
// host forgets it before it unloads the library. The library takes the
// expert's menu items out of the host's menu when it unloads, so the host
// must keep its services alive until then.
#pragma once

#include <string>

#include "ide/IdeInterfaces.h"

namespace migwizard {

// The state flags a wizard reports to the host.
enum TWizardStateFlag : unsigned {
  wsEnabled = 1u << 0,
  wsChecked = 1u << 1,
};
using TWizardState = unsigned;

// A wizard as a host sees it: its identity and the host's notifications.
class IWizard {
 public:
  virtual ~IWizard() = default;
  virtual void AfterSave() = 0;
  virtual void BeforeSave() = 0;
  virtual void Destroyed() = 0;
  virtual void Modified() = 0;
  // A unique identifier, such as "Company.Product.Wizard".
  virtual std::string GetIDString() const = 0;
  virtual std::string GetName() const = 0;
  virtual TWizardState GetState() const = 0;
  virtual void Execute() = 0;
};

}  // namespace migwizard

extern "C" {

// The host's registration procedure: receives each wizard of the library
// with the context the host passed to the entry point. Its result tells
// whether the host accepted the wizard.
typedef bool (*TWizardRegisterProc)(void* hostContext, migwizard::IWizard* wizard);
// A procedure the library may leave for the host to call before unloading.
typedef void (*TWizardTerminateProc)(void);

// The library's entry point. The library works with `services` (on the
// first call) until it is unloaded; `registerProc` is called with `hostContext`; `terminate` is the
// host's slot for a termination procedure. True when the library is ready
// (failures are reported through the host's exception handler).
typedef bool (*TWizardInitProc)(migwizard::IIdeServices* services, TWizardRegisterProc registerProc,
                                void* hostContext, TWizardTerminateProc* terminate);

bool INITWIZARD0001(migwizard::IIdeServices* services, TWizardRegisterProc registerProc,
                    void* hostContext, TWizardTerminateProc* terminate);

}  // extern "C"

namespace migwizard {

// The name a host looks the entry point up by.
inline constexpr const char* WizardEntryPointName = "INITWIZARD0001";

}  // namespace migwizard
