#include "product/Product.h"

#include <algorithm>
#include <functional>
#include <memory>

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

// The replacer of the chosen families (ByPrecedence): the first family's
// anchor; the units and the fallback anchors of each family in turn that
// the earlier ones did not add, with the anchor of a family whose anchor
// differs standing in as a fallback; the follow-up scans of them all; the
// class moves of each in turn.
std::unique_ptr<TComponentReplacer> MakeFamilyReplacer(
    const TRuleSet& rules, const TFamilyChoice& choice,
    std::shared_ptr<const TFormClassRules> classes, TFileSystem& fileSystem) {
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
  replacer->SetClassRules(std::move(classes));
  for (const TFamilyRules* family : families) {
    for (const TClassMove& move : family->Classes)
      replacer->AddTypePair(move.OldClass, move.NewClass, RuleName(move));
  }
  return replacer;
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

std::shared_ptr<const TFormClassRules> FormClassRulesOf(const TRuleSet& rules) {
  auto classes = std::make_shared<TFormClassRules>();
  for (auto family = rules.Families.rbegin(); family != rules.Families.rend(); ++family) {
    for (const TClassMove& move : family->Classes) {
      if (!move.Renames.empty() || !move.Drops.empty())
        classes->PropertyRules.Set(move.OldClass,
                                   {move.Renames, move.Drops, PropertyRuleOrigin(move)});
    }
  }
  for (const TFamilyRules& family : rules.Families) {
    for (const TClassMove& move : family.Classes)
      AddTargetClass(rules, move.NewClass, classes->Targets);
  }
  return classes;
}

TProduct::TProduct(TFileSystem& fileSystem) : FFileSystem(fileSystem) {
  InitPasParserTables();
  UseRules(ShippedRules());
}

void TProduct::UseRules(TRuleSet rules) {
  FReplacers.clear();
  FClassRules = FormClassRulesOf(rules);
  FRules = std::move(rules);
}

std::vector<TRuleProblem> TProduct::UseRuleFiles(const std::vector<std::string>& files) {
  TRuleSet rules = ShippedRules();
  std::vector<TRuleProblem> problems = ReadRuleFiles(files, rules);
  if (problems.empty())
    UseRules(std::move(rules));
  return problems;
}

TComponentReplacer& TProduct::FamilyReplacer(const TFamilyChoice& families) {
  Assert(!families.empty() && families.back() < FRules.Families.size() &&
             std::adjacent_find(families.begin(), families.end(), std::greater_equal<>()) ==
                 families.end(),
         "the families are chosen in the rules' order, each once");
  std::unique_ptr<TComponentReplacer>& replacer = FReplacers[families];
  if (!replacer)
    replacer = MakeFamilyReplacer(FRules, families, FClassRules, FFileSystem);
  return *replacer;
}

}  // namespace migwizard
