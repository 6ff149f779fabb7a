#include "product/RuleFiles.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/FollowUpCategories.h"
#include "product/RuleFileLimits.h"
#include "product/ShippedRuleFiles.h"
#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

using TNames = std::vector<std::string>;

// Where the classes of a family are, by their names in capitals: the
// position of each move in the family's list, and the line of the entry
// of the file being read that moved it. Hashing keeps a file of many entries
// read in linear time.
struct TClassIndex {
  std::unordered_map<std::string, std::size_t> Position;
  std::unordered_map<std::string, int> FirstLine;
};

// A family's table in a file: its key, the path its keys are reported under
// ("family.bde", or "bde" in an older file), its node and where it begins.
struct TFamilySection {
  std::string Key;
  std::string Path;
  const toml::node* Node;
  const toml::source_region* Where;
};

// Collects the problems of one file; a node's position comes from toml++.
class TRuleReader {
 public:
  TRuleReader(std::string fileName, TRuleFileKind kind) : FFile(std::move(fileName)), FKind(kind) {}

  std::vector<TRuleProblem>& Problems() { return FProblems; }

  void Report(const toml::source_region& where, std::string message) {
    FProblems.push_back({FFile, static_cast<int>(where.begin.line),
                         static_cast<int>(where.begin.column), std::move(message)});
  }

  void ReadDocument(const toml::table& document, TRuleSet& rules);

 private:
  // Reports the keys of `table` not in `known`.
  void CheckKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                 std::string_view prefix);
  std::optional<std::string> Name(const toml::node* node, std::string_view key,
                                  std::string_view kind);
  TNames Names(const toml::node* node, std::string_view key, std::string_view kind);
  void ReadFamilies(const toml::table& document, TRuleSet& rules);
  void ReadFamily(const toml::table& table, std::string_view section, TFamilyRules& rules);
  void ReadLabel(const toml::node* node, TFamilyRules& rules);
  void ReadClass(const toml::table& entry, std::string_view section, TFamilyRules& rules,
                 TClassIndex& index);
  void PlaceMove(TClassMove move, const std::string& key, TFamilyRules& rules, TClassIndex& index);
  void ReadRenames(const toml::node* node, TClassMove& move);
  void ReadTargets(const toml::array& entries, std::vector<TTargetClass>& targets);
  void ReadTarget(const toml::table& entry, std::vector<TTargetClass>& targets,
                  std::unordered_map<std::string, std::size_t>& positions);

  std::string FFile;
  TRuleFileKind FKind;
  std::vector<TRuleProblem> FProblems;
};

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifier(std::string_view text) {
  if (text.empty() || !IsLetter(text[0]))
    return false;
  for (char c : text) {
    if (!IsLetter(c) && !(c >= '0' && c <= '9'))
      return false;
  }
  return true;
}

// Identifiers joined by dots ("System.SysUtils", "SQL.Strings").
bool IsDottedName(std::string_view text) {
  for (;;) {
    const std::size_t dot = text.find('.');
    if (!IsIdentifier(text.substr(0, dot)))
      return false;
    if (dot == std::string_view::npos)
      return true;
    text.remove_prefix(dot + 1);
  }
}

// "\"BDE session\", \"BDE class in code\", ..." for a problem's message.
std::string FamilyFollowUpList() {
  std::string text;
  for (const char* category : FamilyFollowUpCategories)
    text += (text.empty() ? "\"" : ", \"") + std::string(category) + "\"";
  return text;
}

// What each kind of name must look like, and how a bad one is reported. A
// follow-up is named by its category in the follow-up list, one of those a
// family's scans raise.
bool ValidName(std::string_view kind, std::string_view text) {
  if (kind == "follow-up")
    return IsFamilyFollowUp(text);
  return kind == "class" ? IsIdentifier(text) : IsDottedName(text);
}

std::string BadNameMessage(std::string_view kind, std::string_view text) {
  const std::string quoted = "\"" + std::string(text) + "\"";
  if (kind == "class")
    return "class name " + quoted + " is not an identifier";
  if (kind == "unit")
    return "unit name " + quoted + " is not a unit name (identifiers joined by dots)";
  if (kind == "follow-up")
    return "unknown follow-up category " + quoted + " (the categories: " + FamilyFollowUpList() +
           ")";
  return "property name " + quoted + " is not a property name (identifiers joined by dots)";
}

// Keeps the first of the names alike but for letter case, in order. Lists
// are extended first and cleared of repeats after, in linear time.
void RemoveRepeats(TNames& names) {
  std::unordered_set<std::string> seen;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!seen.insert(UpperCase(names[i])).second)
      continue;
    if (kept != i)
      names[kept] = std::move(names[i]);
    ++kept;
  }
  names.resize(kept);
}

void Append(TNames& names, const TNames& more) {
  names.insert(names.end(), more.begin(), more.end());
}

// The family of that key, added last (named by its key in capitals) when
// the rules have none.
TFamilyRules& FamilyOf(TRuleSet& rules, const std::string& key) {
  for (TFamilyRules& family : rules.Families) {
    if (SameText(family.Key, key))
      return family;
  }
  rules.Families.push_back({key, UpperCase(key), {}, {}, {}, {}, {}});
  return rules.Families.back();
}

void TRuleReader::CheckKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                            std::string_view prefix) {
  for (const auto& [key, node] : table) {
    bool found = false;
    for (std::string_view candidate : known)
      found = found || key.str() == candidate;
    if (!found)
      Report(key.source(), "unknown key \"" + std::string(prefix) + std::string(key.str()) + "\"");
  }
}

std::optional<std::string> TRuleReader::Name(const toml::node* node, std::string_view key,
                                             std::string_view kind) {
  const toml::value<std::string>* text = node->as_string();
  if (text == nullptr) {
    Report(node->source(), "\"" + std::string(key) + "\" must be a string");
    return std::nullopt;
  }
  if (!ValidName(kind, text->get())) {
    Report(node->source(), BadNameMessage(kind, text->get()));
    return std::nullopt;
  }
  return text->get();
}

TNames TRuleReader::Names(const toml::node* node, std::string_view key, std::string_view kind) {
  TNames names;
  if (node == nullptr)
    return names;
  const toml::array* array = node->as_array();
  if (array == nullptr) {
    Report(node->source(), "\"" + std::string(key) + "\" must be a list of strings");
    return names;
  }
  for (const toml::node& item : *array) {
    if (std::optional<std::string> name = Name(&item, key, kind))
      names.push_back(std::move(*name));
  }
  RemoveRepeats(names);
  return names;
}

void TRuleReader::ReadRenames(const toml::node* node, TClassMove& move) {
  if (node == nullptr)
    return;
  const toml::table* table = node->as_table();
  if (table == nullptr) {
    Report(node->source(), "\"rename\" must be a table of old = \"new\" property names");
    return;
  }
  for (const auto& [key, value] : *table) {
    const std::string oldName(key.str());
    if (!IsDottedName(oldName)) {
      Report(key.source(), BadNameMessage("property", oldName));
      continue;
    }
    if (std::optional<std::string> newName = Name(&value, "rename", "property"))
      move.Renames.emplace_back(oldName, *newName);
  }
}

void TRuleReader::ReadClass(const toml::table& entry, std::string_view section, TFamilyRules& rules,
                            TClassIndex& index) {
  CheckKeys(entry, {"old", "new", "units", "rename", "drop"}, std::string(section) + ".class.");
  TClassMove move;
  bool complete = true;
  for (std::string_view key : {"old", "new"}) {
    const toml::node* node = entry.get(key);
    if (node == nullptr) {
      Report(entry.source(), "class entry has no \"" + std::string(key) + "\"");
      complete = false;
      continue;
    }
    std::optional<std::string> name = Name(node, key, "class");
    complete = complete && name.has_value();
    (key == "old" ? move.OldClass : move.NewClass) = name.value_or("");
  }
  move.Units = Names(entry.get("units"), "units", "unit");
  ReadRenames(entry.get("rename"), move);
  move.Drops = Names(entry.get("drop"), "drop", "property");
  if (!complete)
    return;
  const int line = static_cast<int>(entry.source().begin.line);
  const std::string key = UpperCase(move.OldClass);
  if (auto [first, added] = index.FirstLine.try_emplace(key, line); !added) {
    Report(entry.get("old")->source(), "class \"" + move.OldClass +
                                           "\" is mapped twice (first on line " +
                                           std::to_string(first->second) + ")");
    return;
  }
  move.Origin = FKind == TRuleFileKind::Shipped ? FFile : FFile + ":" + std::to_string(line);
  PlaceMove(std::move(move), key, rules, index);
}

// A class moved before takes the new move in its place; a new class goes last.
void TRuleReader::PlaceMove(TClassMove move, const std::string& key, TFamilyRules& rules,
                            TClassIndex& index) {
  auto [present, added] = index.Position.try_emplace(key, rules.Classes.size());
  if (added)
    rules.Classes.push_back(std::move(move));
  else
    rules.Classes[present->second] = std::move(move);
}

void TRuleReader::ReadFamily(const toml::table& table, std::string_view section,
                             TFamilyRules& rules) {
  const std::string prefix = std::string(section) + ".";
  CheckKeys(table, {"label", "anchor", "units", "fallback-anchors", "follow-ups", "class"}, prefix);
  ReadLabel(table.get("label"), rules);
  if (const toml::node* anchor = table.get("anchor")) {
    if (std::optional<std::string> name = Name(anchor, "anchor", "unit"))
      rules.Anchor = *name;
  }
  Append(rules.Units, Names(table.get("units"), "units", "unit"));
  RemoveRepeats(rules.Units);
  Append(rules.FallbackAnchors, Names(table.get("fallback-anchors"), "fallback-anchors", "unit"));
  RemoveRepeats(rules.FallbackAnchors);
  Append(rules.FollowUps, Names(table.get("follow-ups"), "follow-ups", "follow-up"));
  RemoveRepeats(rules.FollowUps);
  const toml::node* classes = table.get("class");
  if (classes == nullptr)
    return;
  const toml::array* entries = classes->as_array();
  if (entries == nullptr || !entries->is_array_of_tables()) {
    Report(classes->source(), "\"class\" must be a list of tables ([[" + prefix + "class]])");
    return;
  }
  TClassIndex index;
  for (std::size_t i = 0; i < rules.Classes.size(); ++i)
    index.Position.emplace(UpperCase(rules.Classes[i].OldClass), i);
  for (const toml::node& entry : *entries)
    ReadClass(*entry.as_table(), section, rules, index);
}

// A target named before gets the properties added to its list (repeats are
// removed once all are read); a new name goes last.
void TRuleReader::ReadTarget(const toml::table& entry, std::vector<TTargetClass>& targets,
                             std::unordered_map<std::string, std::size_t>& positions) {
  CheckKeys(entry, {"name", "properties"}, "target.");
  const toml::node* nameNode = entry.get("name");
  if (nameNode == nullptr) {
    Report(entry.source(), "target entry has no \"name\"");
    return;
  }
  std::optional<std::string> name = Name(nameNode, "name", "class");
  TNames properties = Names(entry.get("properties"), "properties", "property");
  if (!name)
    return;
  auto [present, added] = positions.try_emplace(UpperCase(*name), targets.size());
  if (added)
    targets.push_back({*name, std::move(properties)});
  else
    Append(targets[present->second].Properties, properties);
}

void TRuleReader::ReadTargets(const toml::array& entries, std::vector<TTargetClass>& targets) {
  std::unordered_map<std::string, std::size_t> positions;
  for (std::size_t i = 0; i < targets.size(); ++i)
    positions.emplace(UpperCase(targets[i].Name), i);
  for (const toml::node& entry : entries)
    ReadTarget(*entry.as_table(), targets, positions);
  for (TTargetClass& target : targets)
    RemoveRepeats(target.Properties);
}

void TRuleReader::ReadLabel(const toml::node* node, TFamilyRules& rules) {
  if (node == nullptr)
    return;
  const toml::value<std::string>* text = node->as_string();
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
  if (text == nullptr || text->get().empty() ||
      std::any_of(text->get().begin(), text->get().end(), control))
    Report(node->source(), "\"label\" must be a non-empty string of one line");
  else
    rules.Label = text->get();
}

// The families of a file: the [family.KEY] tables and the [bde] and [ibx]
// sections of older files, in the order the file declares them.
void TRuleReader::ReadFamilies(const toml::table& document, TRuleSet& rules) {
  std::vector<TFamilySection> sections;
  if (const toml::node* node = document.get("family")) {
    if (const toml::table* families = node->as_table())
      for (const auto& [key, value] : *families)
        sections.push_back(
            {std::string(key.str()), "family." + std::string(key.str()), &value, &key.source()});
    else
      Report(node->source(), "\"family\" must be a table ([family.NAME])");
  }
  for (const char* legacy : {"bde", "ibx"}) {
    if (const toml::node* node = document.get(legacy))
      sections.push_back({legacy, legacy, node, &node->source()});
  }
  std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) {
    return std::pair(a.Where->begin.line, a.Where->begin.column) <
           std::pair(b.Where->begin.line, b.Where->begin.column);
  });
  for (const TFamilySection& section : sections) {
    if (!IsIdentifier(section.Key))
      Report(*section.Where, "family name \"" + section.Key + "\" is not an identifier");
    else if (const toml::table* table = section.Node->as_table())
      ReadFamily(*table, section.Path, FamilyOf(rules, section.Key));
    else
      Report(section.Node->source(), "\"" + section.Path + "\" must be a table");
  }
}

void TRuleReader::ReadDocument(const toml::table& document, TRuleSet& rules) {
  CheckKeys(document, {"family", "bde", "ibx", "target"}, "");
  ReadFamilies(document, rules);
  if (const toml::node* node = document.get("target")) {
    const toml::array* entries = node->as_array();
    if (entries == nullptr || !entries->is_array_of_tables()) {
      Report(node->source(), "\"target\" must be a list of tables ([[target]])");
      return;
    }
    ReadTargets(*entries, rules.Targets);
  }
}

TRuleSet ReadShippedRules() {
  TRuleSet rules;
  for (const TShippedRuleFile& file : ShippedRuleFiles()) {
    std::vector<TRuleProblem> problems =
        ReadRules(file.Text, std::string(file.Name), rules, TRuleFileKind::Shipped);
    if (!problems.empty())
      throw std::logic_error("shipped rule file: " + problems.front().Text());
  }
  return rules;
}

}  // namespace

bool TClassMove::operator==(const TClassMove& other) const {
  return OldClass == other.OldClass && NewClass == other.NewClass && Units == other.Units &&
         Renames == other.Renames && Drops == other.Drops;
}

const TFamilyRules* TRuleSet::FindFamily(std::string_view key) const {
  for (const TFamilyRules& family : Families) {
    if (SameText(family.Key, key))
      return &family;
  }
  return nullptr;
}

std::string PropertyRuleOrigin(const TClassMove& move) {
  return move.Origin.empty() ? move.OldClass : move.Origin + ": " + move.OldClass;
}

std::string RuleName(const TClassMove& move) {
  return PropertyRuleOrigin(move) + " -> " + move.NewClass;
}

std::vector<TRuleProblem> ReadRules(std::string_view text, const std::string& fileName,
                                    TRuleSet& rules, TRuleFileKind kind) {
  // A file nested too deeply is never handed to the parser, which would
  // exhaust the stack on it.
  if (std::optional<TRuleProblem> breach = CheckRuleFileLimits(text, fileName))
    return {*breach};
  TRuleReader reader(fileName, kind);
  toml::table document;
  try {
    document = toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    reader.Report(error.source(), std::string(error.description()));
    return reader.Problems();
  }
  TRuleSet read = rules;
  reader.ReadDocument(document, read);
  std::vector<TRuleProblem>& problems = reader.Problems();
  if (problems.empty())
    rules = std::move(read);
  // In the order of the file, as a reader goes through it.
  std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
    return std::pair(a.Line, a.Column) < std::pair(b.Line, b.Column);
  });
  return problems;
}

// A rule file is a regular file (a FIFO would never end); an empty one holds
// no rules, which is no problem. The problem names the system's reason.
std::vector<TRuleProblem> ReadRuleFile(const std::string& path, TRuleSet& rules) {
  const auto problem = [&path](const std::string& reason) {
    return std::vector<TRuleProblem>{{path, 0, 0, "cannot read the rule file: " + reason}};
  };
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(PathOf(path), error);
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return problem("it is not a regular file");
  errno = 0;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in)
    return problem(std::generic_category().message(errno != 0 ? errno : ENOENT));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    return problem(std::generic_category().message(errno != 0 ? errno : EIO));
  return ReadRules(text, path, rules);
}

std::vector<TRuleProblem> ReadRuleFiles(const std::vector<std::string>& paths, TRuleSet& rules) {
  std::vector<TRuleProblem> problems;
  for (const std::string& path : paths) {
    std::vector<TRuleProblem> found = ReadRuleFile(path, rules);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

const TRuleSet& ShippedRules() {
  static const TRuleSet rules = ReadShippedRules();
  return rules;
}

std::vector<std::string> AddedUnits(const TFamilyRules& family) {
  TNames units = family.Units;
  for (const TClassMove& move : family.Classes)
    Append(units, move.Units);
  RemoveRepeats(units);
  return units;
}

}  // namespace migwizard
