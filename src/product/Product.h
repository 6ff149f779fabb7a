// TProduct: the product as a front end holds it. The rules in force (the
// shipped rules, or a user's rule files read over them), what the form rules
// know of the classes under them, and the replacer of each choice of
// families made so far. The command line makes one for a run; the wizard
// library one from its load to its unload. Nothing of it is process-wide.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "forms/FormClassRules.h"
#include "product/FamilyChoice.h"
#include "product/RuleFiles.h"
#include "rtl/FileSystem.h"

namespace migwizard {

class TProduct {
 public:
  // The shipped rules in force; `fileSystem` is borrowed by every replacer.
  explicit TProduct(TFileSystem& fileSystem = DefaultFileSystem());
  TProduct(const TProduct&) = delete;
  TProduct& operator=(const TProduct&) = delete;

  const TRuleSet& Rules() const { return FRules; }

  // Puts the shipped rules with the user's rule files read over them (in
  // order) in force; the replacers handed out before are freed. Returns
  // every problem of the files, and changes nothing when there is one. No
  // files bring back the shipped rules.
  std::vector<TRuleProblem> UseRuleFiles(const std::vector<std::string>& files);

  // The replacer of the chosen families of the rules in force (at least
  // one), made on first use and kept until the rules change. Several
  // families convert in one run (a mixed application): the map of the
  // family the rules declare last applies first, so a class in two families
  // keeps the later family's move, as a later rule file overrides an earlier
  // one (BDE+IBX: the IBX map, then the BDE map). The added units and the
  // fallback anchors are that family's, then each earlier family's not
  // among them.
  TComponentReplacer& FamilyReplacer(const TFamilyChoice& families);

 private:
  void UseRules(TRuleSet rules);

  TFileSystem& FFileSystem;
  TRuleSet FRules;
  std::shared_ptr<const TFormClassRules> FClassRules;
  std::map<TFamilyChoice, std::unique_ptr<TComponentReplacer>> FReplacers;
};

// What the form rules of a rule set know of classes: the new class of every
// class move that is a target class, and the property renames and drops of
// the moves (a class in two families keeps the later family's).
std::shared_ptr<const TFormClassRules> FormClassRulesOf(const TRuleSet& rules);

// The name the settings, the log and the wizard give the families the
// product ships: their labels joined by "/" ("BDE/IBX").
std::string ProductSourceName();

// The text a replacer adds after the anchor unit: ", A, B" for units A and B.
std::string AddUnitsText(const std::vector<std::string>& units);

}  // namespace migwizard
