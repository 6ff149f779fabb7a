// The wizard library of the product: loading it starts the product (the
// scanner tables, the rules and the families' replacers); its entry point
// INITWIZARD0001 creates the one expert, offering a replace of each
// component family of the rules in force, able to rebuild the families'
// replacers under the user's rule files, and registers it with the host;
// unloading it destroys the expert (which takes its menu item out of the
// host's menu) before the product.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ide/IDEUtils.h"
#include "product/Product.h"
#include "product/VRXMenu.h"
#include "rtl/Exceptions.h"
#include "wizard/ProductMenu.h"
#include "wizard/ReplaceExpert.h"
#include "wizard/WizardEntry.h"
#include "wizard/WizardForm.h"

#if defined(_WIN32)
#define MIGWIZARD_EXPORT __declspec(dllexport)
#else
#define MIGWIZARD_EXPORT __attribute__((visibility("default")))
#endif

namespace migwizard {

namespace {

const char* const ProductName = "ZYNTRA";

void ReportException(IIdeServices* services, const std::exception& error) {
  if (IUserInterface* ui = TIDEUtils(services).GetUserInterface())
    ui->HandleException(error);
}

// The families of the rules in force, each with its replacer.
std::vector<TReplaceFamily> ReplaceFamilies(TProduct& product) {
  std::vector<TReplaceFamily> families;
  const std::vector<TFamilyRules>& rules = product.Rules().Families;
  for (std::size_t i = 0; i < rules.size(); ++i)
    families.push_back({rules[i].Label, &product.FamilyReplacer({i})});
  return families;
}

// The user's rule files put in force: every family of the new rules with
// its replacer (the shipped families first, then those the files add), or
// the problems of the files as the command line prints them.
TRulesChange UseRuleFiles(TProduct& product, const std::vector<std::string>& files) {
  TRulesChange change;
  for (const TRuleProblem& problem : product.UseRuleFiles(files))
    change.Problems.push_back(problem.Text());
  if (change.Problems.empty())
    change.Families = ReplaceFamilies(product);
  return change;
}

// What the library holds from load to unload.
class TWizardLibrary {
 public:
  TWizardLibrary() {
    try {
      FProduct = std::make_unique<TProduct>();
    } catch (...) {
      FStartupError = std::current_exception();
    }
  }

  // The expert goes first, while the host and the replacers still exist.
  ~TWizardLibrary() { FExpert.reset(); }

  TWizardLibrary(const TWizardLibrary&) = delete;
  TWizardLibrary& operator=(const TWizardLibrary&) = delete;

  // The library's one expert, created on the first call for the host of
  // that call, which it works with until the library is unloaded.
  TCompReplaceExpert& Expert(IIdeServices* services) {
    if (FExpert)
      return *FExpert;
    if (FStartupError)
      std::rethrow_exception(FStartupError);
    const std::vector<TReplaceFamily> families = ReplaceFamilies(*FProduct);
    auto expert = std::make_unique<TCompReplaceExpert>(
        TIDEUtils(services), &TWizardForm::Create, ProductName,
        TProductMenu{ProductMenuItemName, ProductMenuCaption, ProductMenuAltCaption},
        ProductSourceName(), families);
    expert->SetRuleFilesHandler(
        [this](const std::vector<std::string>& files) { return UseRuleFiles(*FProduct, files); });
    FExpert = std::move(expert);
    return *FExpert;
  }

 private:
  std::unique_ptr<TProduct> FProduct;
  std::exception_ptr FStartupError;
  std::unique_ptr<TCompReplaceExpert> FExpert;
};

// Constructed when the library is loaded, destroyed when it is unloaded.
TWizardLibrary GLibrary;

}  // namespace

}  // namespace migwizard

extern "C" MIGWIZARD_EXPORT bool INITWIZARD0001(migwizard::IIdeServices* services,
                                                TWizardRegisterProc registerProc, void* hostContext,
                                                TWizardTerminateProc* /*terminate*/) {
  using namespace migwizard;
  try {
    TCompReplaceExpert& expert = GLibrary.Expert(services);
    if (registerProc != nullptr)
      registerProc(hostContext, &expert);
  } catch (const std::exception& error) {
    ReportException(services, error);
  } catch (...) {
    // Nothing may cross the C boundary.
    ReportException(services, Exception("Unknown error while registering the wizard."));
  }
  return true;
}
