#include "product/VRXWizard.h"

#include <memory>

#include "forms/VRXFormParser.h"
#include "product/TargetClasses.h"
#include "rtl/Exceptions.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

struct TTypePair {
  const char* OldType;
  const char* NewType;
  const char* Register;  // the target class registered after the pair, or null
};

const TTypePair BDEPairs[] = {
    {"TDatabase", "TVRXConnection", "TVRXConnection"},
    {"TQuery", "TVRXQuery", nullptr},
    {"TwwQuery", "TVRXQuery", "TVRXQuery"},
    {"TTable", "TVRXTable", nullptr},
    {"TwwTable", "TVRXTable", "TVRXTable"},
    {"TStoredProc", "TVRXStoredProc", nullptr},
    {"TwwStoredProc", "TVRXStoredProc", "TVRXStoredProc"},
    {"TUpdateSQL", "TVRXUpdateSQL", "TVRXUpdateSQL"},
    {"EDBEngineError", "EVRXError", nullptr},
    {"TBatchMove", "TQKBatchMove", nullptr},
};

const TTypePair IBXPairs[] = {
    {"TIBDatabase", "TVRXConnection", "TVRXConnection"},
    {"TIBTransaction", "TVRXTransaction", "TVRXTransaction"},
    {"TIBQuery", "TVRXQuery", "TVRXQuery"},
    {"TIBSQL", "TVRXSQL", "TVRXSQL"},
    {"TIBScript", "TVRXScript", "TVRXScript"},
    {"TIBDataset", "TVRXQuery", "TVRXQuery"},
    {"TIBTable", "TVRXTable", "TVRXTable"},
    {"TIBStoredProc", "TVRXStoredProc", "TVRXStoredProc"},
    {"TIBUpdateSQL", "TVRXUpdateSQL", "TVRXUpdateSQL"},
    {"EDBEngineError", "EVRXError", nullptr},
};

template <std::size_t N>
void AddPairs(TComponentReplacer& replacer, const TTypePair (&pairs)[N]) {
  for (const TTypePair& pair : pairs) {
    replacer.AddTypePair(pair.OldType, pair.NewType);
    if (pair.Register)
      RegisterTargetClass(pair.Register);
  }
}

struct TProduct {
  std::unique_ptr<TReplaceOptions> Options;
  std::unique_ptr<TComponentReplacer> BDE;
  std::unique_ptr<TComponentReplacer> IBX;
  std::unique_ptr<TComponentReplacer> Both;
};

TProduct& Product() {
  static TProduct product;
  return product;
}

std::unique_ptr<TComponentReplacer> MakeReplacer(const char* addUnits, TFileSystem& fileSystem) {
  return std::make_unique<TVRXComponentReplacer>(&TVRXFormParser::Create, AnchorUnit, addUnits,
                                                 *Product().Options, fileSystem);
}

}  // namespace

void AddBDETypePairs(TComponentReplacer& replacer) {
  AddPairs(replacer, BDEPairs);
}
void AddIBXTypePairs(TComponentReplacer& replacer) {
  AddPairs(replacer, IBXPairs);
}

const std::vector<std::string>& IBXUnits() {
  static const std::vector<std::string> units = {"IBDatabase",  "IBCustomDataSet", "IBQuery",
                                                 "IBTable",     "IBSQL",           "IBStoredProc",
                                                 "IBUpdateSQL", "IBScript"};
  return units;
}

void VRXStartup(TFileSystem& fileSystem) {
  if (VRXStarted())
    return;
  InitPasParserTables();
  TProduct& product = Product();
  product.Options = std::make_unique<TReplaceOptions>("BDE/IBX");
  product.BDE = MakeReplacer(BDEAddUnits, fileSystem);
  AddBDETypePairs(*product.BDE);
  product.IBX = MakeReplacer(IBXAddUnits, fileSystem);
  AddIBXTypePairs(*product.IBX);
  product.IBX->SetFallbackAnchors(IBXUnits());
  // Both families: the IBX map first, then the BDE map. No class is in both
  // maps with different targets, so the order decides nothing today; it
  // says which mapping a class added to both would keep (the first).
  product.Both = MakeReplacer(IBXAddUnits, fileSystem);
  AddIBXTypePairs(*product.Both);
  AddBDETypePairs(*product.Both);
  product.Both->SetFallbackAnchors(IBXUnits());
}

void VRXShutdown() {
  TProduct& product = Product();
  product.BDE.reset();
  product.IBX.reset();
  product.Both.reset();
  product.Options.reset();
}

bool VRXStarted() {
  return Product().Options != nullptr;
}

TReplaceOptions& VRXOptions() {
  Assert(VRXStarted(), "the product is not started");
  return *Product().Options;
}

TComponentReplacer& BDEReplacer() {
  Assert(VRXStarted(), "the product is not started");
  return *Product().BDE;
}

TComponentReplacer& IBXReplacer() {
  Assert(VRXStarted(), "the product is not started");
  return *Product().IBX;
}

TComponentReplacer& BothReplacer() {
  Assert(VRXStarted(), "the product is not started");
  return *Product().Both;
}

}  // namespace migwizard
