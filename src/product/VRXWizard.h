// The product's start-up and shut-down: the BDE replacer and the IBX
// replacer with their type maps, and the registration of the
// target classes; and the rebuild of the replacers under a user's rules. The plug-in runs it when
// it is loaded and the command line when it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "product/RuleFiles.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// Builds the scanner tables and the replacers, registering the target
// classes. Starting a started product does nothing.
void VRXStartup(TFileSystem& fileSystem = DefaultFileSystem());
// Frees the BDE replacer, the IBX replacer and the replacer of both.
void VRXShutdown();
bool VRXStarted();

// Puts the shipped rules with the user's rule files read over them (in
// order) in force and builds the three replacers again under them; the
// replacers handed out before are freed. Returns every
// problem of the files, and changes nothing when there is one. No files
// bring back the shipped rules.
std::vector<TRuleProblem> VRXUseRuleFiles(const std::vector<std::string>& files);

// The component families the product converts, as its settings section,
// boxes and log name them ("BDE/IBX Migration Wizard").
inline constexpr const char* ProductSourceName = "BDE/IBX";

// The replacers of the started product; asserting that it is started.
TComponentReplacer& BDEReplacer();
TComponentReplacer& IBXReplacer();
// Converts BDE and IBX components in one run (a mixed application): the IBX
// type map applies first, then the BDE map; the units added are the IBX set,
// which holds the BDE one.
TComponentReplacer& BothReplacer();

// Adds the class moves of a direction of the effective rules (RuleFiles.h)
// to a replacer and registers their target classes (exposed for tests).
void AddBDETypePairs(TComponentReplacer& replacer);
void AddIBXTypePairs(TComponentReplacer& replacer);

// The text a replacer adds after the anchor unit: ", A, B" for units A and B.
std::string AddUnitsText(const std::vector<std::string>& units);

}  // namespace migwizard
