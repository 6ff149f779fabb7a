#include "engine/FollowUps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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
const char* const CategoryNoConnection = "Dataset without a connection";
const char* const CategoryNotConverted = "Object not converted";
const char* const CategoryCheckByHand = "Inherited or inline object";
const char* const CategoryDamaged = "Damaged form text";

const std::array<const char*, 12> CategoryOrder = {
    CategorySession,      CategoryApiCall,      CategoryConnection,  CategoryTableType,
    CategoryBatchMove,    CategoryErrorHandler, CategoryIbxUnit,     CategoryDropped,
    CategoryNoConnection, CategoryNotConverted, CategoryCheckByHand, CategoryDamaged};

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

// A property set in a form: its object, name, value and line.
struct TFormProperty {
  std::string Object;
  std::string Type;
  std::string Name;
  std::string Value;
  int Line;
};

// The properties of every named object of form text, each object's header
// first (with an empty name); nested objects and collection items keep
// their own.
std::vector<TFormProperty> FormProperties(std::string_view text) {
  const std::vector<TToken> tokens = SignificantTokens(text);
  std::vector<TFormProperty> properties;
  // Each open object's name and type; a collection item has neither.
  std::vector<std::pair<std::string, std::string>> objects;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const TToken& token = tokens[i];
    if (token.Code == KeywordObject || token.Code == KeywordInherited ||
        token.Code == KeywordInline) {
      const bool typed = i + 3 < tokens.size() && tokens[i + 2].Code == SymbolColon;
      objects.emplace_back(i + 1 < tokens.size() ? tokens[i + 1].Text : std::string(),
                           typed ? tokens[i + 3].Text : std::string());
      // The header is listed as a property without a name: the object is there.
      properties.push_back({objects.back().first, objects.back().second, "", "", token.Line});
      i += typed ? 3 : 1;
    } else if (token.Code == KeywordItem) {
      objects.emplace_back();
    } else if (token.Code == KeywordEnd && !objects.empty()) {
      objects.pop_back();
    } else if (token.Code == TokenIdent && !objects.empty() && !objects.back().first.empty() &&
               (i == 0 || tokens[i - 1].Line < token.Line) && i + 1 < tokens.size() &&
               tokens[i + 1].Code == SymbolEquals) {
      std::string value = i + 2 < tokens.size() ? tokens[i + 2].Text : std::string();
      if (value == "<" || value == "(")
        value += "...";
      properties.push_back(
          {objects.back().first, objects.back().second, token.Text, value, token.Line});
    }
  }
  return properties;
}

// The objects of form text with the names of their properties, both upper
// case, so that a form's objects are looked up in constant time.
class TObjectIndex {
 public:
  explicit TObjectIndex(const std::vector<TFormProperty>& properties) {
    for (const TFormProperty& property : properties)
      FObjects[UpperCase(property.Object)].insert(UpperCase(property.Name));
  }

  bool HasObject(const std::string& object) const { return FObjects.count(UpperCase(object)) != 0; }

  bool HasProperty(const std::string& object, const char* name) const {
    const auto found = FObjects.find(UpperCase(object));
    return found != FObjects.end() && found->second.count(UpperCase(name)) != 0;
  }

 private:
  std::unordered_map<std::string, std::unordered_set<std::string>> FObjects;
};

}  // namespace

std::vector<TFollowUp> ScanFormFollowUps(std::string_view original, std::string_view converted,
                                         const std::string& file) {
  const std::vector<TFormProperty> before = FormProperties(original);
  const TObjectIndex after(FormProperties(converted));
  std::vector<TFollowUp> items;
  for (const TFormProperty& property : before) {
    if (!after.HasObject(property.Object))
      continue;
    for (const char* name : {"TableType", "SessionName", "ParamData"}) {
      if (SameText(property.Name, name) && !after.HasProperty(property.Object, name))
        items.push_back({file, property.Line, CategoryDropped,
                         property.Object + "." + property.Name + " = " + property.Value +
                             " was dropped; check what it did"});
    }
    if (SameText(property.Name, "DatabaseName") && !SameText(property.Type, "TDatabase") &&
        !after.HasProperty(property.Object, "DatabaseName") &&
        !after.HasProperty(property.Object, "Connection"))
      items.push_back({file, property.Line, CategoryNoConnection,
                       property.Object + " had DatabaseName = " + property.Value +
                           " and has no Connection now; set one"});
  }
  return items;
}

std::vector<TFollowUp> ScanUnitFollowUps(std::string_view text, const std::string& file) {
  return TUnitScan(text, file).Run();
}

std::vector<TFollowUp> SpotFollowUps(const std::vector<TNotConvertedObject>& spots) {
  std::vector<TFollowUp> items;
  for (const TNotConvertedObject& spot : spots) {
    const std::string object = spot.Name + ": " + spot.Type;
    switch (spot.Kind) {
      case TSpotKind::NotConverted:
        items.push_back({spot.File, spot.Line, CategoryNotConverted,
                         object + " got its new type only; convert its properties by hand"});
        break;
      case TSpotKind::CheckByHand:
        items.push_back({spot.File, spot.Line, CategoryCheckByHand,
                         object + " keeps its type; check it against its converted ancestor"});
        break;
      case TSpotKind::Damaged:
        items.push_back({spot.File, spot.Line, CategoryDamaged, spot.Detail});
        break;
    }
  }
  return items;
}

std::vector<std::string> FollowUpLines(const std::vector<TFollowUp>& items) {
  std::vector<std::string> lines;
  for (const char* category : CategoryOrder) {
    std::vector<std::string> group;
    for (const TFollowUp& item : items) {
      if (item.Category == category)
        group.push_back("  " + item.File + ":" + std::to_string(item.Line) + ": " + item.Reason);
    }
    if (group.empty())
      continue;
    lines.push_back(std::string(category) + " (" + std::to_string(group.size()) + "):");
    lines.insert(lines.end(), group.begin(), group.end());
  }
  return lines;
}

}  // namespace migwizard
