// Rule files: the component families the conversion moves from (each with
// its class map, added units and follow-up scans) and the target classes, as
// TOML data. The shipped files (rules/*.toml) are embedded in the program;
// a user's files add to them or override them. Reading a file checks every
// entry and reports each problem with its file, line and column.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "product/RuleProblem.h"

namespace migwizard {

// One class the conversion moves: the old class, the new one, the units its
// new class needs in a uses clause, and what happens to its form properties.
struct TClassMove {
  std::string OldClass;
  std::string NewClass;
  std::vector<std::string> Units;
  std::vector<std::pair<std::string, std::string>> Renames;
  std::vector<std::string> Drops;
  // Where the entry was read: a shipped file's name ("bde.toml"), or a
  // user's file and the entry's line ("rules/in-house.toml:9").
  std::string Origin = {};
  // Two moves are equal when they convert alike, wherever they were read.
  bool operator==(const TClassMove& other) const;
};

// The name the report and the follow-ups give a move:
// "bde.toml: TQuery -> TVRXQuery".
std::string RuleName(const TClassMove& move);
// What the names of a move's property rules begin with:
// "rules/in-house.toml:9: TMyQuery".
std::string PropertyRuleOrigin(const TClassMove& move);

// One component family the conversion moves from (BDE, InterBase Express,
// or a user's own): the key it is declared and chosen by ("bde"), its name
// in the report and the wizard ("BDE"), the anchor unit, the units added
// after it, the units that stand in for a missing anchor, the class moves in
// order, and the follow-up categories of the scans that look for what only
// this family leaves in unit code (FollowUpCategories.h).
struct TFamilyRules {
  std::string Key;
  std::string Label;
  std::string Anchor;
  std::vector<std::string> Units;
  std::vector<std::string> FallbackAnchors;
  std::vector<TClassMove> Classes;
  std::vector<std::string> FollowUps;
  bool operator==(const TFamilyRules&) const = default;
};

// A ZYNTRA class converted objects become, with the properties it publishes
// (TargetClasses.h registers them).
struct TTargetClass {
  std::string Name;
  std::vector<std::string> Properties;
  bool operator==(const TTargetClass&) const = default;
};

struct TRuleSet {
  // In the order they were first declared: the shipped ones, then a user's.
  std::vector<TFamilyRules> Families;
  std::vector<TTargetClass> Targets;
  bool operator==(const TRuleSet&) const = default;
  // The family of that key (any letter case), or null.
  const TFamilyRules* FindFamily(std::string_view key) const;
};

// Which kind of rule file is read: a shipped one's entries are named by the
// file alone (so their names stay when the file is edited), a user's by the
// file and the entry's line.
enum class TRuleFileKind { User, Shipped };

// Reads a rule file's text into `rules`: a family declared again is added
// to, a class moved again replaces the earlier move, units, follow-ups and
// target properties are added to those present. The sections of older files,
// [bde] and [ibx], are read as the families of those keys.
// Returns every problem found; `rules` is left as it was when there is one.
std::vector<TRuleProblem> ReadRules(std::string_view text, const std::string& fileName,
                                    TRuleSet& rules, TRuleFileKind kind = TRuleFileKind::User);
// Reads a rule file from disk (see ReadRules).
std::vector<TRuleProblem> ReadRuleFile(const std::string& path, TRuleSet& rules);
// Reads rule files from disk in order, each over the rules the earlier ones
// left; returns the problems of every file.
std::vector<TRuleProblem> ReadRuleFiles(const std::vector<std::string>& paths, TRuleSet& rules);

// The rules of the shipped files.
const TRuleSet& ShippedRules();

// Writes a rule set in the rule-file format (reading it back gives the set).
std::string FormatRules(const TRuleSet& rules);

// The units a family adds (its own, then its classes'), once each.
std::vector<std::string> AddedUnits(const TFamilyRules& family);

}  // namespace migwizard
