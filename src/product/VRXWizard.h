// The product's start-up and shut-down: the shared options, the BDE replacer
// and the IBX replacer with their type maps, and the registration of the
// target classes. The plug-in runs it when it is loaded and the command line
// when it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/ReplaceOptions.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// Builds the scanner tables, the options and both replacers, registering the
// target classes. Starting a started product does nothing.
void VRXStartup(TFileSystem& fileSystem = DefaultFileSystem());
// Frees the BDE replacer, the IBX replacer, the replacer of both, and the
// options, in that order.
void VRXShutdown();
bool VRXStarted();

// The objects of the started product; asserting that it is started.
TReplaceOptions& VRXOptions();
TComponentReplacer& BDEReplacer();
TComponentReplacer& IBXReplacer();
// Converts BDE and IBX components in one run (a mixed application): the IBX
// type map applies first, then the BDE map; the units added are the IBX set,
// which holds the BDE one.
TComponentReplacer& BothReplacer();

// Adds the type pairs of a direction to a replacer and registers the target
// classes in the order of its table (exposed for tests).
void AddBDETypePairs(TComponentReplacer& replacer);
void AddIBXTypePairs(TComponentReplacer& replacer);

// The units that declare the IBX classes the IBX direction converts: a unit
// whose uses clauses do not name DBTables takes the added units after the
// first of them (also written with the "IBX." prefix).
const std::vector<std::string>& IBXUnits();

// The units each direction adds after DBTables in a uses clause.
inline constexpr const char* AnchorUnit = "DBTables";
inline constexpr const char* BDEAddUnits = ", DBAccess, VRX, MemDS, VRXError";
inline constexpr const char* IBXAddUnits = ", DBAccess, VRX, VRXScript, MemDS, VRXError";

}  // namespace migwizard
