#include "engine/FollowUps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <set>
#include <unordered_set>
#include <utility>

#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// The categories in the order the list shows them.
const char* const CategorySession = "BDE session";
const char* const CategoryApiCall = "BDE API call";
const char* const CategoryConnection = "Connection property set in code";
const char* const CategoryTableType = "Table type";
const char* const CategoryBatchMove = "Batch move";
const char* const CategoryErrorHandler = "Database error handler";
const char* const CategoryIbxUnit = "InterBase unit left in uses";
const char* const CategoryDropped = "Property dropped";
const char* const CategoryMemberUse = "Property used in code";
const char* const CategoryParameter = "Connection parameter dropped";
const char* const CategoryNoConnection = "Dataset without a connection";
const char* const CategoryTransaction = "Transaction field without a component";
const char* const CategoryNotConverted = "Object not converted";
const char* const CategoryCheckByHand = "Inherited or inline object";
const char* const CategoryDamaged = "Damaged form text";
const char* const CategoryMissingForm = "Form file not found";

const std::array<const char*, 16> CategoryOrder = {
    CategorySession,      CategoryApiCall,      CategoryConnection,   CategoryTableType,
    CategoryBatchMove,    CategoryErrorHandler, CategoryIbxUnit,      CategoryDropped,
    CategoryMemberUse,    CategoryParameter,    CategoryNoConnection, CategoryTransaction,
    CategoryNotConverted, CategoryCheckByHand,  CategoryDamaged,      CategoryMissingForm};

// The class of the field the product's replacer adds beside a TDatabase
// field (named as TUnitAdditions says), and the rule that adds it.
const char* const TransactionClass = "TVRXTransaction";
const char* const TransactionRule = "built-in: a TDatabase field gets a Transaction field";

struct TToken {
  int Code;
  std::string Text;
  int Line;
};

// The unit's tokens without blanks and comments, each with its line.
std::vector<TToken> SignificantTokens(std::string_view text) {
  std::vector<TToken> tokens;
  TPasParser scanner(text);
  std::string token;
  int line = 1;
  for (int code = scanner.GetNext(token); code != TokenEnd; code = scanner.GetNext(token)) {
    if (code != TokenBlank && code != TokenComment)
      tokens.push_back({code, token, line});
    line += static_cast<int>(std::count(token.begin(), token.end(), '\n'));
  }
  return tokens;
}

bool Is(const TToken& token, const char* ident) {
  return token.Code == TokenIdent && SameText(token.Text, ident);
}

// A name that starts with `prefix` (any case) followed by a capital letter:
// "DbiSaveChanges", "TIBQuery", "IBDatabase".
bool HasCapitalisedPrefix(const std::string& name, std::string_view prefix) {
  return name.size() > prefix.size() && SameText(name.substr(0, prefix.size()), prefix) &&
         std::isupper(static_cast<unsigned char>(name[prefix.size()])) != 0;
}

class TUnitScan {
 public:
  TUnitScan(std::string_view text, std::string file)
      : FTokens(SignificantTokens(text)), FFile(std::move(file)) {}

  std::vector<TFollowUp> Run() {
    for (std::size_t i = 0; i < FTokens.size(); ++i) {
      if (FTokens[i].Code == KeywordUses)
        i = ScanUses(i + 1);
      else if (FTokens[i].Code == TokenIdent)
        TakeIdent(i);
    }
    if (!FIbxClassUsed) {
      // One item per unit, also for two units on one line.
      for (const TToken& unit : FIbxUnits)
        FItems.push_back(
            {FFile, unit.Line, CategoryIbxUnit,
             unit.Text + " is still used, but none of its classes is left in the unit"});
    }
    return std::move(FItems);
  }

 private:
  // Reads a uses clause up to its semicolon; returns the semicolon's index.
  std::size_t ScanUses(std::size_t i) {
    std::string name;
    int line = 0;
    for (; i < FTokens.size() && FTokens[i].Code != SymbolSemicolon; ++i) {
      const TToken& token = FTokens[i];
      if (token.Code == TokenIdent) {
        if (name.empty())
          line = token.Line;
        name += token.Text;
        // The last part of a dotted name decides: IBX.IBDatabase.
        if (i + 1 >= FTokens.size() || FTokens[i + 1].Code != SymbolPeriod) {
          if (HasCapitalisedPrefix(token.Text, "IB"))
            FIbxUnits.push_back({TokenIdent, name, line});
        }
      } else if (token.Code == SymbolPeriod) {
        name += ".";
      } else {
        name.clear();  // a comma or an "in 'file'" part ends the name
      }
    }
    return i;
  }

  bool NextIs(std::size_t i, int code) const {
    return i + 1 < FTokens.size() && FTokens[i + 1].Code == code;
  }

  bool IsAssigned(std::size_t i) const {
    if (i + 1 >= FTokens.size())
      return false;
    if (FTokens[i + 1].Text == ":=")
      return true;
    return NextIs(i, SymbolColon) && NextIs(i + 1, SymbolEquals);
  }

  void TakeIdent(std::size_t i) {
    const TToken& token = FTokens[i];
    const int line = token.Line;
    if (Is(token, "TSession") ||
        ((Is(token, "Session") || Is(token, "Sessions")) && NextIs(i, SymbolPeriod)))
      Add(line, CategorySession,
          token.Text + ": BDE sessions have no counterpart; rework this code");
    else if (HasCapitalisedPrefix(token.Text, "Dbi"))
      Add(line, CategoryApiCall, token.Text + " calls the BDE directly; replace it");
    else if ((Is(token, "DatabaseName") || Is(token, "AliasName") || Is(token, "DriverName") ||
              Is(token, "SessionName")) &&
             IsAssigned(i))
      Add(line, CategoryConnection,
          token.Text + " is set in code; set the connection's properties instead");
    else if (Is(token, "TableType") && IsAssigned(i))
      Add(line, CategoryTableType, "TableType is set in code; the new tables have none");
    else if (Is(token, "ttParadox") || Is(token, "ttDBase"))
      Add(line, CategoryTableType, token.Text + " names a desktop table format the server lacks");
    else if (Is(token, "TBatchMove"))
      Add(line, CategoryBatchMove, "TBatchMove has no counterpart; copy the rows in code");
    else if (Is(token, "EDBEngineError") || Is(token, "EIBError"))
      Add(line, CategoryErrorHandler,
          token.Text + " is not raised any more; check what the handler reads from it");
    else if (HasCapitalisedPrefix(token.Text, "TIB"))
      FIbxClassUsed = true;
  }

  // One item per line and category: "TableType := ttParadox" is one spot.
  void Add(int line, const char* category, std::string reason) {
    if (FSeen.insert({line, category}).second)
      FItems.push_back({FFile, line, category, std::move(reason)});
  }

  std::vector<TToken> FTokens;
  std::string FFile;
  std::vector<TFollowUp> FItems;
  std::vector<TToken> FIbxUnits;
  bool FIbxClassUsed = false;
  std::set<std::pair<int, std::string>> FSeen;
};

// A value on one line: its first line, and "..." when more follow.
std::string ValueSummary(const std::string& value) {
  const std::size_t end = value.find_first_of("\r\n");
  return end == std::string::npos ? value : value.substr(0, end) + "...";
}

bool IsDatabase(const std::string& type) {
  return type == "TDatabase" || type == "TIBDatabase";
}

// The follow-up of one property the rules dropped, if it carries meaning.
void AddDropped(const TConvertedObject& object, const TPropertyChange& change,
                std::vector<TFollowUp>& items) {
  const std::string value = ValueSummary(change.Value);
  const char* category = nullptr;
  std::string reason;
  if (SameText(change.Name, "TableType") || SameText(change.Name, "SessionName") ||
      SameText(change.Name, "ParamData")) {
    category = CategoryDropped;
    reason = object.Name + "." + change.Name + " = " + value + " was dropped; check what it did";
  } else if (change.Name == "Params.Strings" && IsDatabase(object.OldType)) {
    category = CategoryParameter;
    reason = object.Name + ": parameter " + value +
             " was dropped; no property of the connection takes it, so set it by hand";
  } else if (change.Name == "DatabaseName" && !IsDatabase(object.OldType)) {
    category = CategoryNoConnection;
    reason = object.Name + " had DatabaseName = " + value + " and has no Connection now; set one";
  }
  if (category != nullptr)
    items.push_back({object.File, change.Line, category, std::move(reason), change.Rule});
}

}  // namespace

std::vector<TFollowUp> DroppedPropertyFollowUps(std::span<const TConvertedObject> objects) {
  std::vector<TFollowUp> items;
  for (const TConvertedObject& object : objects) {
    for (const TPropertyChange& change : object.Properties) {
      if (change.Action == TPropertyAction::Dropped)
        AddDropped(object, change, items);
    }
  }
  return items;
}

std::vector<TFollowUp> TransactionFieldFollowUps(const std::vector<TUnitAdditions>& units,
                                                 const std::vector<TConvertedObject>& converted) {
  // The transaction components of the forms, as form and upper-case name,
  // found in one pass over the objects.
  std::set<std::pair<std::string, std::string>> components;
  for (const TConvertedObject& object : converted) {
    if (SameText(object.NewType, TransactionClass))
      components.emplace(object.File, UpperCase(object.Name));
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

std::vector<TFollowUp> ScanUnitFollowUps(std::string_view text, const std::string& file) {
  return TUnitScan(text, file).Run();
}

TFollowUp MemberUseFollowUp(const std::string& unit, int line, std::string reason,
                            std::string rule) {
  return {unit, line, CategoryMemberUse, std::move(reason), std::move(rule)};
}

TFollowUp MissingFormFollowUp(const std::string& unit, const TMissingForm& form) {
  // The form is looked for beside its unit: its bare name says which.
  return {unit, form.Line, CategoryMissingForm,
          "the form file " + ExtractFileName(form.Name) +
              " was not found; its components keep their old classes"};
}

std::vector<TFollowUp> SpotFollowUps(const std::vector<TNotConvertedObject>& spots) {
  std::vector<TFollowUp> items;
  for (const TNotConvertedObject& spot : spots) {
    const std::string object = spot.Name + ": " + spot.Type;
    switch (spot.Kind) {
      case TSpotKind::NotConverted:
        items.push_back({spot.File, spot.Line, CategoryNotConverted,
                         object + " got its new type only; convert its properties by hand",
                         spot.Rule});
        break;
      case TSpotKind::CheckByHand:
        items.push_back({spot.File, spot.Line, CategoryCheckByHand,
                         object + " keeps its type; check it against its converted ancestor",
                         spot.Rule});
        break;
      case TSpotKind::Damaged:
        items.push_back({spot.File, spot.Line, CategoryDamaged, spot.Detail});
        break;
    }
  }
  return items;
}

namespace {

// The place of each item of a known category in the list, in list order: by
// category in the order of the categories, each group in the order found.
// Neighbouring items mostly share a category, so the last one's rank is
// tried first.
std::vector<const TFollowUp*> GroupedOrder(const std::vector<TFollowUp>& items) {
  std::vector<std::pair<std::size_t, const TFollowUp*>> ranked;
  ranked.reserve(items.size());
  const TFollowUp* previous = nullptr;
  std::size_t rank = CategoryOrder.size();
  for (const TFollowUp& item : items) {
    if (previous == nullptr || item.Category != previous->Category) {
      rank = static_cast<std::size_t>(
          std::find(CategoryOrder.begin(), CategoryOrder.end(), item.Category) -
          CategoryOrder.begin());
    }
    previous = &item;
    if (rank < CategoryOrder.size())
      ranked.emplace_back(rank, &item);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const TFollowUp*> order;
  order.reserve(ranked.size());
  for (const auto& [itemRank, item] : ranked)
    order.push_back(item);
  return order;
}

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

std::vector<TFollowUp> GroupedFollowUps(const std::vector<TFollowUp>& items) {
  std::vector<TFollowUp> grouped;
  for (const TFollowUp* item : GroupedOrder(items))
    grouped.push_back(*item);
  return grouped;
}

void ForEachFollowUpLine(const std::vector<TFollowUp>& items,
                         const std::function<const std::string&(const std::string&)>& shownPath,
                         const std::function<void(std::string_view)>& take) {
  const std::vector<const TFollowUp*> grouped = GroupedOrder(items);
  std::string line;
  for (auto group = grouped.begin(); group != grouped.end();) {
    const std::string& category = (*group)->Category;
    const auto end = std::find_if(group, grouped.end(), [&category](const TFollowUp* item) {
      return item->Category != category;
    });
    take(category + " (" + std::to_string(end - group) + "):");
    for (; group != end; ++group) {
      BuildItemLine(**group, shownPath ? shownPath((*group)->File) : (*group)->File, line);
      take(line);
    }
  }
}

std::vector<std::string> FollowUpLines(
    const std::vector<TFollowUp>& items,
    const std::function<const std::string&(const std::string&)>& shownPath) {
  std::vector<std::string> lines;
  lines.reserve(items.size() + CategoryOrder.size());
  ForEachFollowUpLine(items, shownPath,
                      [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace migwizard
