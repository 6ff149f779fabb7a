#include "engine/FollowUps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>

#include "engine/FollowUpCategories.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// The categories in the order the list shows them.
const std::array<const char*, 18> CategoryOrder = {
    CategorySession,      CategoryBdeClass,    CategoryApiCall,      CategoryConnection,
    CategoryTableType,    CategoryBatchMove,   CategoryErrorHandler, CategoryIbxUnit,
    CategoryOtherFamily,  CategoryDropped,     CategoryMemberUse,    CategoryParameter,
    CategoryNoConnection, CategoryTransaction, CategoryNotConverted, CategoryCheckByHand,
    CategoryDamaged,      CategoryMissingForm};

// The class of the field the product's replacer adds beside a TDatabase
// field (named as TUnitAdditions says), and the rule that adds it.
const char* const TransactionClass = "TVRXTransaction";
const char* const TransactionRule = "built-in: a TDatabase field gets a Transaction field";

// A value on one line: its first line, and "..." when more follow.
std::string ValueSummary(const std::string& value) {
  const std::size_t end = value.find_first_of("\r\n");
  return end == std::string::npos ? value : value.substr(0, end) + "...";
}

// An alias as people name it: 'personnel' is personnel.
std::string Unquoted(const std::string& value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'' &&
      value.find('\'', 1) == value.size() - 1)
    return value.substr(1, value.size() - 2);
  return value;
}

bool IsDatabase(const std::string& type) {
  return type == "TDatabase" || type == "TIBDatabase";
}

// The follow-up of one property the rules dropped, if it carries meaning.
void AddDropped(const TConvertedObject& object, const TPropertyChange& change,
                const TFormLineMap* lines, std::vector<TFollowUp>& items) {
  const std::string value = ValueSummary(change.Value);
  const char* category = nullptr;
  std::string reason;
  std::string cause;
  if (SameText(change.Name, "TableType") || SameText(change.Name, "SessionName") ||
      SameText(change.Name, "ParamData")) {
    category = CategoryDropped;
    cause = change.Name + " = " + value + " was dropped; check what it did";
    reason = object.Name + "." + cause;
  } else if (change.Name == "Params.Strings" && IsDatabase(object.OldType)) {
    category = CategoryParameter;
    cause = "parameter " + value +
            " was dropped; no property of the connection takes it, so set it by hand";
    reason = object.Name + ": " + cause;
  } else if (change.Name == "DatabaseName" && !IsDatabase(object.OldType)) {
    category = CategoryNoConnection;
    reason = object.Name + " had DatabaseName = " + value + " and has no Connection now; set one";
    cause = "no connection for alias " + Unquoted(value) + "; set a Connection on each";
  }
  if (category == nullptr)
    return;
  const int line = lines != nullptr ? lines->PropertyLine(object.Line, change.Name) : change.Line;
  items.push_back({object.File, line, category, std::move(reason), change.Rule, change.Line,
                   object.Name, std::move(cause)});
}

// A BDE dataset that names no database reads local tables (Paradox, dBASE)
// from a folder: the converted one has no connection and none to take.
bool ReadsLocalTables(const TConvertedObject& object) {
  static const std::array<const char*, 3> datasets = {"TTable", "TQuery", "TStoredProc"};
  const bool dataset = std::any_of(datasets.begin(), datasets.end(), [&](const char* type) {
    return SameText(object.OldType, type);
  });
  return dataset && std::none_of(object.Properties.begin(), object.Properties.end(),
                                 [](const TPropertyChange& change) {
                                   return SameText(change.Name, "DatabaseName") ||
                                          SameText(change.NewName, "Connection");
                                 });
}

void AddLocalDataset(const TConvertedObject& object, const TFormLineMap* lines,
                     std::vector<TFollowUp>& items) {
  if (ReadsLocalTables(object))
    items.push_back({object.File, lines != nullptr ? lines->LineOf(object.Line) : object.Line,
                     CategoryNoConnection,
                     object.Name + " had no DatabaseName (local tables) and has no Connection "
                                   "now; set one",
                     object.Rule, object.Line, object.Name,
                     "no DatabaseName (local tables), so no Connection now; set one on each"});
}

}  // namespace

std::vector<TFollowUp> DroppedPropertyFollowUps(std::span<const TConvertedObject> objects,
                                                std::span<const TNotConvertedObject> spots,
                                                const TFormLineMap* lines) {
  std::vector<TFollowUp> items;
  for (const TConvertedObject& object : objects) {
    for (const TPropertyChange& change : object.Properties) {
      if (change.Action == TPropertyAction::Dropped)
        AddDropped(object, change, lines, items);
    }
    const bool spotted = std::any_of(spots.begin(), spots.end(), [&object](const auto& spot) {
      return spot.Line == object.Line && spot.Name == object.Name;
    });
    if (!spotted)
      AddLocalDataset(object, lines, items);
  }
  return items;
}

namespace {

bool IsTransactionComponent(const TConvertedObject& object) {
  return SameText(object.NewType, TransactionClass);
}

}  // namespace

void KeepTransactionFieldInputs(std::vector<TConvertedObject>& converted,
                                std::vector<TUnitAdditions>& units) {
  std::erase_if(converted,
                [](const TConvertedObject& object) { return !IsTransactionComponent(object); });
  std::erase_if(units, [](const TUnitAdditions& unit) { return unit.TransactionLine == 0; });
  for (TUnitAdditions& unit : units)
    std::vector<TUsesAddition>().swap(unit.Uses);
}

void ForgetPropertyChanges(std::vector<TConvertedObject>& converted) {
  for (TConvertedObject& object : converted)
    std::vector<TPropertyChange>().swap(object.Properties);
}

std::vector<TFollowUp> TransactionFieldFollowUps(const std::vector<TUnitAdditions>& units,
                                                 const TConvertedList& converted) {
  // The transaction components of the forms, as form and upper-case name,
  // found in one pass over the objects.
  std::set<std::pair<std::string, std::string>> components;
  for (std::size_t index = 0; index < converted.size(); ++index) {
    if (SameText(converted.NewTypeOf(index), TransactionClass))
      components.emplace(converted.FileOf(index), UpperCase(converted.NameOf(index)));
  }
  std::vector<TFollowUp> items;
  for (const TUnitAdditions& unit : units) {
    if (unit.TransactionLine == 0)
      continue;
    const std::string name = UpperCase(unit.TransactionName);
    const bool held =
        std::any_of(unit.Forms.begin(), unit.Forms.end(), [&](const std::string& form) {
          return components.count({form, name}) > 0;
        });
    if (!held)
      items.push_back({unit.File, unit.TransactionLine, CategoryTransaction,
                       unit.TransactionName + ": " + TransactionClass +
                           " was added, but no form of the unit holds a " + TransactionClass +
                           " named " + unit.TransactionName + "; add one or remove the field",
                       TransactionRule});
  }
  return items;
}

TFollowUp MemberUseFollowUp(const std::string& unit, int line, std::string reason, std::string rule,
                            const std::string& category) {
  return {unit, line, category.empty() ? CategoryMemberUse : category, std::move(reason),
          std::move(rule)};
}

TFollowUp MissingFormFollowUp(const std::string& unit, const TMissingForm& form) {
  // The form is looked for beside its unit: its bare name says which.
  return {unit, form.Line, CategoryMissingForm,
          "the form file " + ExtractFileName(form.Name) +
              " was not found; its components keep their old classes"};
}

std::vector<TFollowUp> OtherFamilyFollowUps(const std::vector<TFamilyUse>& uses) {
  std::vector<TFamilyUse> families;  // in the order first met
  for (const TFamilyUse& use : uses) {
    auto family = std::find_if(families.begin(), families.end(),
                               [&use](const TFamilyUse& f) { return f.Family == use.Family; });
    if (family == families.end())
      family = families.insert(families.end(), {use.Family, {}, 0, use.File, use.Line});
    family->Components += use.Components;
    for (const std::string& unit : use.Units) {
      if (std::none_of(family->Units.begin(), family->Units.end(),
                       [&unit](const std::string& known) { return SameText(known, unit); }))
        family->Units.push_back(unit);
    }
  }
  std::vector<TFollowUp> items;
  for (const TFamilyUse& family : families) {
    std::string units;
    for (const std::string& unit : family.Units)
      units += (units.empty() ? "" : ", ") + unit;
    items.push_back({family.File, family.Line, CategoryOtherFamily,
                     std::to_string(family.Components) + " components of " + family.Family +
                         " are not converted by this tool (units " + units + ")"});
  }
  return items;
}

std::vector<TFollowUp> SpotFollowUps(const std::vector<TNotConvertedObject>& spots) {
  std::vector<TFollowUp> items;
  for (const TNotConvertedObject& spot : spots) {
    const std::string object = spot.Name + ": " + spot.Type;
    const int line = spot.ConvertedLine != 0 ? spot.ConvertedLine : spot.Line;
    const std::string notConverted = " got its new type only; convert its properties by hand";
    const std::string checkByHand = " keeps its type; check it against its converted ancestor";
    switch (spot.Kind) {
      case TSpotKind::NotConverted:
        items.push_back({spot.File, line, CategoryNotConverted, object + notConverted, spot.Rule,
                         spot.Line, spot.Name, spot.Type + notConverted});
        break;
      case TSpotKind::CheckByHand:
        items.push_back({spot.File, line, CategoryCheckByHand, object + checkByHand, spot.Rule,
                         spot.Line, spot.Name, spot.Type + checkByHand});
        break;
      case TSpotKind::Damaged:
        items.push_back({spot.File, line, CategoryDamaged, spot.Detail, {}, spot.Line});
        break;
    }
  }
  return items;
}

namespace {

// Built in a buffer that is reused: a large run lists tens of thousands of
// these.
void BuildItemLine(const TFollowUp& item, const std::string& file, std::string& line) {
  char number[16];
  const auto [numberEnd, error] = std::to_chars(number, number + sizeof number, item.Line);
  line.assign("  ").append(file).append(":").append(number, numberEnd).append(": ");
  line.append(item.Reason);
  if (!item.Rule.empty())
    line.append(" (rule: ").append(item.Rule).append(")");
}

}  // namespace

// The place of each item of a known category in the list, in list order: by
// category in the order of the categories, each group in the order found.
// Neighbouring items mostly share a category, so the last one's rank is
// tried first.
std::vector<std::size_t> GroupedFollowUpOrder(const TFollowUpList& items) {
  std::vector<std::pair<std::uint8_t, std::uint32_t>> ranked;
  ranked.reserve(items.size());
  const std::string* previous = nullptr;
  std::size_t rank = CategoryOrder.size();
  for (std::size_t index = 0; index < items.size(); ++index) {
    const std::string& category = items.CategoryOf(index);
    if (previous == nullptr || category != *previous) {
      rank = static_cast<std::size_t>(
          std::find(CategoryOrder.begin(), CategoryOrder.end(), category) - CategoryOrder.begin());
    }
    previous = &category;
    if (rank < CategoryOrder.size())
      ranked.emplace_back(static_cast<std::uint8_t>(rank), static_cast<std::uint32_t>(index));
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> order;
  order.reserve(ranked.size());
  for (const auto& [itemRank, index] : ranked)
    order.push_back(index);
  return order;
}

std::vector<TFollowUp> GroupedFollowUps(const TFollowUpList& items) {
  std::vector<TFollowUp> grouped;
  for (const std::size_t index : GroupedFollowUpOrder(items))
    grouped.push_back(items[index]);
  return grouped;
}

void ForEachFollowUpLine(const TFollowUpList& items,
                         const std::function<const std::string&(const std::string&)>& shownPath,
                         const std::function<void(std::string_view)>& take) {
  const std::vector<std::size_t> grouped = GroupedFollowUpOrder(items);
  std::string line;
  for (auto group = grouped.begin(); group != grouped.end();) {
    const std::string& category = items.CategoryOf(*group);
    const auto end = std::find_if(group, grouped.end(), [&](std::size_t index) {
      return items.CategoryOf(index) != category;
    });
    take(category + " (" + std::to_string(end - group) + "):");
    for (; group != end; ++group) {
      const TFollowUp item = items[*group];
      BuildItemLine(item, shownPath ? shownPath(item.File) : item.File, line);
      take(line);
    }
  }
}

std::vector<std::string> FollowUpLines(
    const TFollowUpList& items,
    const std::function<const std::string&(const std::string&)>& shownPath) {
  std::vector<std::string> lines;
  lines.reserve(items.size() + CategoryOrder.size());
  ForEachFollowUpLine(items, shownPath,
                      [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace migwizard
