#include "ZyntraStubs.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "rtl/StrUtils.h"
#include "testing/TempDir.h"

namespace migwizard::testkit {

namespace {

const char* const ClassesUnit = "VRX";

bool Publishes(const std::vector<std::string>& properties, const char* name) {
  return std::any_of(properties.begin(), properties.end(),
                     [name](const std::string& p) { return SameText(p, name); });
}

bool StartsWith(const std::string& name, std::string_view prefix) {
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         std::isupper(static_cast<unsigned char>(name[prefix.size()])) != 0;
}

// The class a target class descends from: a connection, a dataset or a
// component, as the properties it publishes show.
std::string AncestorOf(const std::vector<std::string>& properties) {
  if (Publishes(properties, "Connected"))
    return "TCustomConnection";
  if (Publishes(properties, "AutoCalcFields"))
    return "TDataSet";
  return "TComponent";
}

// The classes moves name that the class data does not describe.
std::vector<std::string> BareClasses(const TRuleSet& rules) {
  std::set<std::string> names;
  for (const TFamilyRules& family : rules.Families) {
    for (const TClassMove& move : family.Classes) {
      const bool described =
          std::any_of(rules.Targets.begin(), rules.Targets.end(),
                      [&move](const TTargetClass& t) { return SameText(t.Name, move.NewClass); });
      if (!described)
        names.insert(move.NewClass);
    }
  }
  return {names.begin(), names.end()};
}

std::string ClassText(const TTargetClass& target) {
  std::string fields;
  std::string properties;
  for (const std::string& property : target.Properties) {
    // TComponent has them already.
    if (SameText(property, "Name") || SameText(property, "Tag"))
      continue;
    const std::string type = PropertyType(property, target.Properties);
    fields += "    FP" + property + ": " + type + ";\n";
    properties += "    property " + property + ": " + type + " read FP" + property + " write FP" +
                  property + ";\n";
  }
  return "  " + target.Name + " = class(" + AncestorOf(target.Properties) + ")\n  private\n" +
         fields + "  published\n" + properties + "  end;\n\n";
}

std::string EmptyUnit(const std::string& name) {
  return "unit " + name + ";\n\n{$mode delphi}\n\ninterface\n\nimplementation\n\nend.\n";
}

}  // namespace

std::string PropertyType(const std::string& property,
                         const std::vector<std::string>& classProperties) {
  static const std::set<std::string> switches = {
      "Connected",  "LoginPrompt", "Active",         "AutoCalcFields", "Filtered",
      "ReadOnly",   "FetchAll",    "UniDirectional", "CachedUpdates",  "AutoCommit",
      "ParamCheck", "Debug",       "Pooling"};
  static const std::set<std::string> numbers = {"Port", "FetchRows", "SQLDialect"};
  if (switches.count(property) > 0)
    return "Boolean";
  if (numbers.count(property) > 0)
    return "Integer";
  if (property == "Connection" || property == "DefaultConnection")
    return "TVRXConnection";
  if (property.ends_with("Transaction"))
    return "TVRXTransaction";
  if (property == "UpdateObject")
    return "TVRXUpdateSQL";
  if (property == "MasterSource")
    return "TDataSource";
  if (property == "DataSet")
    return "TDataSet";
  // A connection's parameters are lines of text; a dataset's, parameters.
  if (property == "Params")
    return Publishes(classProperties, "Connected") || !Publishes(classProperties, "SQL")
               ? "TStrings"
               : "TParams";
  if (property == "Macros" || property.starts_with("SQL") ||
      (property.ends_with("SQL") && property != "FilterSQL"))
    return "TStrings";
  if (StartsWith(property, "On") || StartsWith(property, "Before") || StartsWith(property, "After"))
    return "TNotifyEvent";
  if (property.ends_with("Object"))
    return "TComponent";
  return "string";
}

std::string ZyntraClassesUnit(const TRuleSet& rules, const std::string& unitName) {
  std::string text = "{ Made by the compile check from the shipped class data. }\nunit " +
                     unitName +
                     ";\n\n{$mode delphi}\n\ninterface\n\nuses\n  SysUtils, Classes, "
                     "DB;\n\ntype\n";
  for (const TTargetClass& target : rules.Targets)
    text += "  " + target.Name + " = class;\n";
  text += "\n";
  for (const TTargetClass& target : rules.Targets)
    text += ClassText(target);
  for (const std::string& name : BareClasses(rules))
    text += "  " + name + " = class(" + (StartsWith(name, "E") ? "EDatabaseError" : "TComponent") +
            ");\n";
  return text + "\nimplementation\n\nend.\n";
}

std::vector<std::string> WriteZyntraStubs(const TRuleSet& rules,
                                          const std::filesystem::path& folder) {
  std::vector<std::string> units;
  for (const TFamilyRules& family : rules.Families) {
    for (const std::string& unit : AddedUnits(family)) {
      if (std::none_of(units.begin(), units.end(),
                       [&unit](const std::string& u) { return SameText(u, unit); }))
        units.push_back(unit);
    }
  }
  const auto holder = std::find(units.begin(), units.end(), ClassesUnit);
  const std::string classesUnit = holder != units.end() ? *holder : units.front();
  for (const std::string& unit : units)
    WriteFileBytes(folder / (unit + ".pas"),
                   unit == classesUnit ? ZyntraClassesUnit(rules, unit) : EmptyUnit(unit));
  return units;
}

}  // namespace migwizard::testkit
