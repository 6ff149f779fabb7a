// Pascal stub units of the ZYNTRA classes, made from the shipped class data,
// for the compile check: every target class with the properties it
// publishes, every other class a move names (an exception class, a batch
// move) as a bare class, and every unit the conversion adds. The property
// types are not in the class data; they come from the properties' names
// (PropertyType), close enough for code that reads and sets them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "product/RuleFiles.h"

namespace migwizard::testkit {

// The Pascal type given to a property of a class that publishes
// `classProperties`: "TStrings" for SQL text, "TVRXConnection" for a
// connection, "Boolean" for a switch, ...
std::string PropertyType(const std::string& property,
                         const std::vector<std::string>& classProperties);

// The text of the unit `unitName` that declares the classes of `rules`.
std::string ZyntraClassesUnit(const TRuleSet& rules, const std::string& unitName);

// Writes the stubs of `rules` into `folder`: the classes in the unit VRX (or
// the first added unit when no unit has that name), every other added unit
// empty. Returns the units written.
std::vector<std::string> WriteZyntraStubs(const TRuleSet& rules,
                                          const std::filesystem::path& folder);

}  // namespace migwizard::testkit
