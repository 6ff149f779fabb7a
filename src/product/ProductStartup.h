// The product's start-up and shut-down: the scanner tables, the shared
// options, the registration of the target classes, and the replacers of the
// component families the rule files declare, made for each choice of
// families a run converts; and the rebuild of all of these under a user's
// rules. The plug-in runs it when it is loaded and the command line when it
// starts.
#pragma once

#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "product/FamilyChoice.h"
#include "product/RuleFiles.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// Builds the scanner tables and registers the target classes. Starting a
// started product does nothing.
void VRXStartup(TFileSystem& fileSystem = DefaultFileSystem());
// Frees the replacers.
void VRXShutdown();
bool VRXStarted();

// Puts the shipped rules with the user's rule files read over them (in
// order) in force; the replacers handed out before are freed. Returns every
// problem of the files, and changes nothing when there is one. No files
// bring back the shipped rules.
std::vector<TRuleProblem> VRXUseRuleFiles(const std::vector<std::string>& files);

// The replacer of the chosen families of the effective rules (at least one),
// made on first use and kept until the rules change or the product shuts
// down. Several families convert in one run (a mixed application): the map
// of the family the rules declare last applies first, so a class in two
// families keeps the later family's move, as a later rule file overrides an
// earlier one (BDE+IBX: the IBX map, then the BDE map). The added units and
// the fallback anchors are that family's, then each earlier family's not
// among them.
TComponentReplacer& FamilyReplacer(const TFamilyChoice& families);

// The name the settings, the log and the wizard give the families the
// product ships: their labels joined by "/" ("BDE/IBX").
std::string ProductSourceName();

// The text a replacer adds after the anchor unit: ", A, B" for units A and B.
std::string AddUnitsText(const std::vector<std::string>& units);

}  // namespace migwizard
