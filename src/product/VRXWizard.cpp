#include "product/VRXWizard.h"

#include <algorithm>
#include <memory>

#include "forms/ClassPropertyRules.h"
#include "forms/ClassRegistry.h"
#include "forms/VRXFormParser.h"
#include "product/RuleFiles.h"
#include "product/TargetClasses.h"
#include "product/VRXComponentReplacer.h"
#include "rtl/Exceptions.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// Adds a direction's class moves to a replacer, registering each new class
// that is a target class.
void AddPairs(TComponentReplacer& replacer, const TDirectionRules& rules) {
  for (const TClassMove& move : rules.Classes) {
    replacer.AddTypePair(move.OldClass, move.NewClass, RuleName(move));
    RegisterTargetClass(move.NewClass);
  }
}

// The property renames and drops of every class move, for the form rules.
void SetPropertyRules(const TRuleSet& rules) {
  ClearClassPropertyRules();
  for (const TDirectionRules* direction : {&rules.IBX, &rules.BDE}) {
    for (const TClassMove& move : direction->Classes) {
      if (!move.Renames.empty() || !move.Drops.empty())
        SetClassPropertyRules(move.OldClass, {move.Renames, move.Drops, PropertyRuleOrigin(move)});
    }
  }
}

template <typename T>
std::vector<T> Joined(std::vector<T> first, const std::vector<T>& second) {
  for (const T& item : second) {
    if (std::find(first.begin(), first.end(), item) == first.end())
      first.push_back(item);
  }
  return first;
}

struct TProduct {
  TFileSystem* FileSystem = nullptr;
  std::unique_ptr<TComponentReplacer> BDE;
  std::unique_ptr<TComponentReplacer> IBX;
  std::unique_ptr<TComponentReplacer> Both;
};

// The product lives until the process ends and is never destroyed: nothing
// in it must be released at exit (a run closes its own files), and freeing a
// large run's records object by object only delayed the exit. VRXShutdown
// releases the replacers where a host unloads the product.
TProduct& Product() {
  static TProduct* const product = new TProduct;
  return *product;
}

std::unique_ptr<TComponentReplacer> MakeReplacer(const TDirectionRules& rules,
                                                 const std::vector<std::string>& addUnits,
                                                 TFileSystem& fileSystem) {
  auto replacer = std::make_unique<TVRXComponentReplacer>(&TVRXFormParser::Create, rules.Anchor,
                                                          AddUnitsText(addUnits), fileSystem);
  if (!rules.FallbackAnchors.empty())
    replacer->SetFallbackAnchors(rules.FallbackAnchors);
  return replacer;
}

}  // namespace

void AddBDETypePairs(TComponentReplacer& replacer) {
  AddPairs(replacer, EffectiveRules().BDE);
}
void AddIBXTypePairs(TComponentReplacer& replacer) {
  AddPairs(replacer, EffectiveRules().IBX);
}

std::string AddUnitsText(const std::vector<std::string>& units) {
  std::string text;
  for (const std::string& unit : units)
    text += ", " + unit;
  return text;
}

namespace {

// Takes the target classes of the rules out of the class registry, so that
// the class moves of the rules in force register them afresh.
void UnregisterTargets(const TRuleSet& rules) {
  for (const TTargetClass& target : rules.Targets)
    UnRegisterClass(target.Name);
}

// The three replacers under the effective rules.
void BuildReplacers() {
  const TRuleSet& rules = EffectiveRules();
  SetPropertyRules(rules);
  TProduct& product = Product();
  TFileSystem& fileSystem = *product.FileSystem;
  product.BDE = MakeReplacer(rules.BDE, AddedUnits(rules.BDE), fileSystem);
  AddBDETypePairs(*product.BDE);
  product.IBX = MakeReplacer(rules.IBX, AddedUnits(rules.IBX), fileSystem);
  AddIBXTypePairs(*product.IBX);
  // Both families: the IBX map first, then the BDE map; a class in both
  // keeps the IBX mapping. The units and fallback anchors are the IBX ones
  // followed by the BDE ones not among them.
  TDirectionRules both = rules.IBX;
  both.FallbackAnchors = Joined(rules.IBX.FallbackAnchors, rules.BDE.FallbackAnchors);
  product.Both =
      MakeReplacer(both, Joined(AddedUnits(rules.IBX), AddedUnits(rules.BDE)), fileSystem);
  AddIBXTypePairs(*product.Both);
  AddBDETypePairs(*product.Both);
}

}  // namespace

void VRXStartup(TFileSystem& fileSystem) {
  if (VRXStarted())
    return;
  InitPasParserTables();
  // A user's rules may change a target class registered earlier.
  if (&EffectiveRules() != &ShippedRules())
    UnregisterTargets(EffectiveRules());
  TProduct& product = Product();
  product.FileSystem = &fileSystem;
  BuildReplacers();
}

std::vector<TRuleProblem> VRXUseRuleFiles(const std::vector<std::string>& files) {
  Assert(VRXStarted(), "the product is not started");
  TRuleSet rules = ShippedRules();
  std::vector<TRuleProblem> problems = ReadRuleFiles(files, rules);
  if (!problems.empty())
    return problems;
  UnregisterTargets(EffectiveRules());
  if (files.empty())
    ResetEffectiveRules();
  else
    SetEffectiveRules(std::move(rules));
  UnregisterTargets(EffectiveRules());
  BuildReplacers();
  return problems;
}

void VRXShutdown() {
  TProduct& product = Product();
  product.BDE.reset();
  product.IBX.reset();
  product.Both.reset();
}

bool VRXStarted() {
  return Product().BDE != nullptr;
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
