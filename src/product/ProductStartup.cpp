#include "product/ProductStartup.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "forms/ClassPropertyRules.h"
#include "forms/ClassRegistry.h"
#include "forms/VRXFormParser.h"
#include "product/TargetClasses.h"
#include "product/VRXComponentReplacer.h"
#include "rtl/Exceptions.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

template <typename T>
std::vector<T> Joined(std::vector<T> first, const std::vector<T>& second) {
  for (const T& item : second) {
    if (std::find(first.begin(), first.end(), item) == first.end())
      first.push_back(item);
  }
  return first;
}

// The chosen families in the order their rules apply: the family declared
// last first.
std::vector<const TFamilyRules*> ByPrecedence(const TRuleSet& rules, const TFamilyChoice& choice) {
  std::vector<const TFamilyRules*> families;
  for (auto index = choice.rbegin(); index != choice.rend(); ++index)
    families.push_back(&rules.Families.at(*index));
  return families;
}

// The property renames and drops of every class move, for the form rules;
// a class in two families keeps the later family's rules.
void SetPropertyRules(const TRuleSet& rules) {
  ClearClassPropertyRules();
  for (auto family = rules.Families.rbegin(); family != rules.Families.rend(); ++family) {
    for (const TClassMove& move : family->Classes) {
      if (!move.Renames.empty() || !move.Drops.empty())
        SetClassPropertyRules(move.OldClass, {move.Renames, move.Drops, PropertyRuleOrigin(move)});
    }
  }
}

// Registers each new class of a class move that is a target class.
void RegisterFamilyTargets(const TRuleSet& rules) {
  for (const TFamilyRules& family : rules.Families) {
    for (const TClassMove& move : family.Classes)
      RegisterTargetClass(move.NewClass);
  }
}

// Takes the target classes of the rules out of the class registry, so that
// the class moves of the rules in force register them afresh.
void UnregisterTargets(const TRuleSet& rules) {
  for (const TTargetClass& target : rules.Targets)
    UnRegisterClass(target.Name);
}

// The replacer of the chosen families (ByPrecedence): the first family's
// anchor; the units and the fallback anchors of each family in turn that
// the earlier ones did not add, with the anchor of a family whose anchor
// differs standing in as a fallback; the follow-up scans of them all; the
// class moves of each in turn.
std::unique_ptr<TComponentReplacer> MakeFamilyReplacer(const TRuleSet& rules,
                                                       const TFamilyChoice& choice,
                                                       TFileSystem& fileSystem) {
  const std::vector<const TFamilyRules*> families = ByPrecedence(rules, choice);
  const std::string& anchor = families.front()->Anchor;
  std::vector<std::string> units;
  std::vector<std::string> fallbackAnchors;
  std::vector<std::string> followUps;
  for (const TFamilyRules* family : families) {
    units = Joined(units, AddedUnits(*family));
    followUps = Joined(followUps, family->FollowUps);
    if (family->Anchor != anchor && !family->Anchor.empty())
      fallbackAnchors = Joined(fallbackAnchors, {family->Anchor});
    fallbackAnchors = Joined(fallbackAnchors, family->FallbackAnchors);
  }
  auto replacer = std::make_unique<TVRXComponentReplacer>(&TVRXFormParser::Create, anchor,
                                                          AddUnitsText(units), fileSystem);
  if (!fallbackAnchors.empty())
    replacer->SetFallbackAnchors(fallbackAnchors);
  replacer->SetFamilyFollowUps(followUps);
  for (const TFamilyRules* family : families) {
    for (const TClassMove& move : family->Classes)
      replacer->AddTypePair(move.OldClass, move.NewClass, RuleName(move));
  }
  return replacer;
}

struct TProduct {
  TFileSystem* FileSystem = nullptr;
  // The replacers made so far, by the families they convert.
  std::map<TFamilyChoice, std::unique_ptr<TComponentReplacer>> Replacers;
};

// The product lives until the process ends and is never destroyed: nothing
// in it must be released at exit (a run closes its own files), and freeing a
// large run's records object by object only delayed the exit. VRXShutdown
// releases the replacers where a host unloads the product.
TProduct& Product() {
  static TProduct* const product = new TProduct;
  return *product;
}

// The form rules and the target classes of the effective rules; the
// replacers of earlier rules are freed.
void UseEffectiveRules() {
  const TRuleSet& rules = EffectiveRules();
  SetPropertyRules(rules);
  RegisterFamilyTargets(rules);
  Product().Replacers.clear();
}

}  // namespace

std::string AddUnitsText(const std::vector<std::string>& units) {
  std::string text;
  for (const std::string& unit : units)
    text += ", " + unit;
  return text;
}

std::string ProductSourceName() {
  std::string name;
  for (const TFamilyRules& family : ShippedRules().Families)
    name += (name.empty() ? "" : "/") + family.Label;
  return name;
}

void VRXStartup(TFileSystem& fileSystem) {
  if (VRXStarted())
    return;
  InitPasParserTables();
  // A user's rules may change a target class registered earlier.
  if (&EffectiveRules() != &ShippedRules())
    UnregisterTargets(EffectiveRules());
  TProduct& product = Product();
  product.FileSystem = &fileSystem;
  UseEffectiveRules();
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
  UseEffectiveRules();
  return problems;
}

void VRXShutdown() {
  TProduct& product = Product();
  product.Replacers.clear();
  product.FileSystem = nullptr;
}

bool VRXStarted() {
  return Product().FileSystem != nullptr;
}

TComponentReplacer& FamilyReplacer(const TFamilyChoice& families) {
  Assert(VRXStarted(), "the product is not started");
  Assert(!families.empty() && families.back() < EffectiveRules().Families.size() &&
             std::adjacent_find(families.begin(), families.end(), std::greater_equal<>()) ==
                 families.end(),
         "the families are chosen in the rules' order, each once");
  TProduct& product = Product();
  std::unique_ptr<TComponentReplacer>& replacer = product.Replacers[families];
  if (!replacer)
    replacer = MakeFamilyReplacer(EffectiveRules(), families, *product.FileSystem);
  return *replacer;
}

}  // namespace migwizard
