#include "units/UnitFindings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <utility>

#include "engine/FollowUpCategories.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// A name longer than `prefix` (not empty) that starts with it, in any case;
// the first letters are compared first, where most names differ.
bool StartsWithText(std::string_view name, std::string_view prefix) {
  return name.size() > prefix.size() && UpCaseChar(name[0]) == UpCaseChar(prefix[0]) &&
         SameText(name.substr(0, prefix.size()), prefix);
}

// A name that starts with `prefix` (any case) followed by a capital letter:
// "DbiSaveChanges", "TIBQuery", "IBDatabase".
bool HasCapitalisedPrefix(std::string_view name, std::string_view prefix) {
  return StartsWithText(name, prefix) &&
         std::isupper(static_cast<unsigned char>(name[prefix.size()])) != 0;
}

// A database component family the tool does not convert: the units that
// hold it (a name, or a prefix ending in "." or "_") and its classes (a name,
// or a prefix a capital letter follows).
struct TFamily {
  const char* Name;
  std::vector<std::string_view> Units;
  std::vector<std::string_view> ClassPrefixes;
  std::vector<std::string_view> Classes;
};

const std::vector<TFamily>& Families() {
  static const std::vector<TFamily> families = {
      {"IB Objects", {"IBODataset", "IBOQuery", "IBOTable", "IB_"}, {"TIBO"}, {}},
      {"ADO (dbGo)", {"ADODB", "Data.Win.ADODB"}, {"TADO"}, {}},
      {"dbExpress",
       {"SqlExpr", "Data.SqlExpr", "DBXpress", "SimpleDS", "Datasnap.SimpleDS"},
       {},
       {"TSQLConnection", "TSQLQuery", "TSQLDataSet", "TSQLTable", "TSQLStoredProc",
        "TSimpleDataSet"}},
      {"Zeos",
       {"ZConnection", "ZDataset", "ZAbstractRODataset", "ZAbstractDataset", "ZSqlUpdate",
        "ZStoredProcedure", "ZAbstractConnection"},
       {"TZ"},
       {}},
      {"FireDAC", {"FireDAC."}, {"TFD"}, {}},
      {"UniDAC", {"Uni", "UniProvider", "InterBaseUniProvider", "OracleUniProvider"}, {"TUni"}, {}},
  };
  return families;
}

bool IsFamilyUnit(const TFamily& family, std::string_view unit) {
  return std::any_of(family.Units.begin(), family.Units.end(), [unit](std::string_view name) {
    const char last = name.back();
    return (last == '.' || last == '_') ? StartsWithText(unit, name) : SameText(unit, name);
  });
}

bool IsFamilyClass(const TFamily& family, std::string_view type) {
  return std::any_of(family.ClassPrefixes.begin(), family.ClassPrefixes.end(),
                     [type](std::string_view prefix) {
                       return HasCapitalisedPrefix(type, prefix) ||
                              (prefix == "TIBO" && StartsWithText(type, "TIB_"));
                     }) ||
         std::any_of(family.Classes.begin(), family.Classes.end(),
                     [type](std::string_view name) { return SameText(type, name); });
}

// The InterBase units whose identifiers are constants and routines rather
// than classes: "isc_" names keep them in use.
bool IsInterBaseIdentifier(std::string_view name) {
  return HasCapitalisedPrefix(name, "TIB") || HasCapitalisedPrefix(name, "EIB") ||
         StartsWithText(name, "isc_");
}

// The 1-based line of an offset, counted once through the text.
struct TLineIndex {
  std::string_view Text;
  std::size_t Offset = 0;
  int Line = 1;
  int LineOf(std::size_t at) {
    if (at < Offset) {
      Offset = 0;
      Line = 1;
    }
    for (; Offset < at && Offset < Text.size(); ++Offset)
      Line += Text[Offset] == '\n';
    return Line;
  }
};

class TFindingScan {
 public:
  TFindingScan(const TUnitCode& code, const TTypeLookup& findType,
               const std::vector<std::string>* familyFollowUps)
      : FTokens(code.Tokens()),
        FNames(code.Names()),
        FFindType(findType),
        FFamilyFollowUps(familyFollowUps),
        FLines{code.Text()} {}

  TUnitFindings Run() {
    CollectRoutinesAndUses();
    for (std::size_t i = 0; i < FTokens.size(); ++i) {
      if (FTokens[i].Code == KeywordUses)
        i = SkipUses(i);
      else if (FTokens[i].Code == TokenIdent)
        TakeIdent(i);
    }
    if (!FInterBaseUsed && Scans(CategoryIbxUnit)) {
      // One item per unit, also for two units on one line.
      for (const TUnitToken* unit : FInterBaseUnits)
        FResult.Notes.push_back({unit->At,
                                 std::string(unit->Text) +
                                     " is still used, but none of its classes is left in the unit",
                                 {},
                                 CategoryIbxUnit});
    }
    std::stable_sort(FResult.Notes.begin(), FResult.Notes.end(),
                     [](const TMemberNote& a, const TMemberNote& b) { return a.At < b.At; });
    for (TFamilyUse& use : FFamilies) {
      if (!use.Units.empty())
        FResult.Families.push_back(std::move(use));
    }
    return std::move(FResult);
  }

 private:
  bool IsCode(std::size_t i, int code) const {
    return i < FTokens.size() && FTokens[i].Code == code;
  }

  std::size_t SkipUses(std::size_t i) const {
    while (i + 1 < FTokens.size() && FTokens[i].Code != SymbolSemicolon)
      ++i;
    return i;
  }

  // The routines the unit declares ("procedure TForm1.dbiFotoClick(...)")
  // and the units its uses clauses name.
  void CollectRoutinesAndUses() {
    FFamilies.resize(Families().size());
    for (std::size_t i = 0; i < FTokens.size(); ++i) {
      const TUnitToken& token = FTokens[i];
      if (token.Code == KeywordUses) {
        i = TakeUses(i + 1);
      } else if (IsWord(token, "procedure") || IsWord(token, "function")) {
        std::size_t name = i + 1;
        while (IsCode(name, TokenIdent) && IsCode(name + 1, SymbolPeriod))
          name += 2;
        if (IsCode(name, TokenIdent))
          FRoutines.insert(UpperCase(FTokens[name].Text));
      }
    }
  }

  // Reads a uses clause up to its semicolon; returns the semicolon's index.
  std::size_t TakeUses(std::size_t i) {
    std::string name;
    for (; i < FTokens.size() && FTokens[i].Code != SymbolSemicolon; ++i) {
      const TUnitToken& token = FTokens[i];
      if (token.Code == TokenIdent) {
        name += token.Text;
        // The last part of a dotted name decides: IBX.IBDatabase.
        if (!IsCode(i + 1, SymbolPeriod))
          TakeUsedUnit(name, token);
      } else if (token.Code == SymbolPeriod) {
        name += ".";
      } else {
        name.clear();  // a comma or an "in 'file'" part ends the name
      }
    }
    return i;
  }

  void TakeUsedUnit(const std::string& name, const TUnitToken& last) {
    FUnits.insert(UpperCase(last.Text));
    if (HasCapitalisedPrefix(last.Text, "IB") && !IsOtherFamilyUnit(name))
      FInterBaseUnits.push_back(&last);
    for (std::size_t f = 0; f < Families().size(); ++f) {
      if (IsFamilyUnit(Families()[f], name)) {
        if (FFamilies[f].Units.empty())
          FFamilies[f] = {Families()[f].Name, {}, 0, {}, FLines.LineOf(last.At)};
        FFamilies[f].Units.push_back(name);
        FFamilyUnitUsed = true;
      }
    }
  }

  bool IsOtherFamilyUnit(std::string_view name) const {
    return std::any_of(Families().begin(), Families().end(),
                       [name](const TFamily& family) { return IsFamilyUnit(family, name); });
  }

  bool InScope(std::string_view unit) const { return FUnits.count(UpperCase(unit)) > 0; }
  bool Declared(std::string_view name) const {
    return !FNames.TypesOf(name).empty() || FRoutines.count(UpperCase(name)) > 0;
  }
  bool Converted(std::string_view type) const {
    std::string newType;
    return FFindType(std::string(type), newType);
  }

  void TakeIdent(std::size_t i) {
    const TUnitToken& token = FTokens[i];
    if (i > 0 && IsCode(i - 1, SymbolPeriod))
      return;  // a member or a dotted name's later part is another thing's
    if (MayBeFinding(token.Text))
      TakeFinding(i);
    if (FFamilyUnitUsed && i > 0 && IsCode(i - 1, SymbolColon))
      CountFamilyClass(token.Text);
  }

  // The first two letters, in any case, of every word and prefix
  // TakeFinding looks for (none shorter than four letters): most
  // identifiers are passed over after one look. A word added there needs
  // its letters here.
  static bool MayBeFinding(std::string_view name) {
    if (name.size() < 4)
      return false;
    const char second = UpCaseChar(name[1]);
    switch (UpCaseChar(name[0])) {
      case 'T':  // TSession, TDBDataSet, TBDEDataSet, TBatchMove, TableType, ttParadox, TIB
        return second == 'S' || second == 'D' || second == 'B' || second == 'A' || second == 'T' ||
               second == 'I';
      case 'E':  // EDBEngineError, EIBError, EIB
        return second == 'D' || second == 'I';
      case 'S':  // Session, Sessions
        return second == 'E';
      case 'D':  // Dbi
        return second == 'B';
      case 'I':  // isc_
        return second == 'S';
      default:
        return false;
    }
  }

  void TakeFinding(std::size_t i) {
    const TUnitToken& token = FTokens[i];
    if (IsSession(i))
      Add(token.At, CategorySession,
          std::string(token.Text) + ": BDE sessions have no counterpart; rework this code");
    else if (IsWord(token, "TDBDataSet") || IsWord(token, "TBDEDataSet"))
      Add(token.At, CategoryBdeClass,
          std::string(token.Text) +
              " is a BDE class the converted datasets do not descend from; use TDataSet or the "
              "new classes");
    else if (IsApiCall(i))
      Add(token.At, CategoryApiCall,
          std::string(token.Text) + " calls the BDE directly; replace it");
    else if (IsWord(token, "TableType") && IsCode(i + 1, SymbolColon) &&
             IsCode(i + 2, SymbolEquals))
      Add(token.At, CategoryTableType, "TableType is set in code; the new tables have none");
    else if (IsWord(token, "ttParadox") || IsWord(token, "ttDBase"))
      Add(token.At, CategoryTableType,
          std::string(token.Text) + " names a desktop table format the server lacks");
    else if (IsWord(token, "TBatchMove"))
      Add(token.At, CategoryBatchMove, "TBatchMove has no counterpart; copy the rows in code");
    else if (IsWord(token, "EDBEngineError") || IsWord(token, "EIBError"))
      Add(token.At, CategoryErrorHandler,
          std::string(token.Text) +
              " is not raised any more; check what the handler reads from it");
    else if (IsInterBaseIdentifier(token.Text) && !Converted(token.Text))
      FInterBaseUsed = true;
  }

  // TSession, or the BDE's Session and Sessions objects (read through, or
  // a with statement's target) where the unit declares no such name.
  bool IsSession(std::size_t i) const {
    const TUnitToken& token = FTokens[i];
    if (IsWord(token, "TSession"))
      return true;
    if (!IsWord(token, "Session") && !IsWord(token, "Sessions"))
      return false;
    const bool used = IsCode(i + 1, SymbolPeriod) || (i > 0 && IsWord(FTokens[i - 1], "with"));
    return used && !Declared(token.Text);
  }

  // A call of a routine of the BDE's API: "Dbi" and a capital, a "(" after
  // it, the BDE's units in scope and no name the unit declares.
  bool IsApiCall(std::size_t i) const {
    const TUnitToken& token = FTokens[i];
    return HasCapitalisedPrefix(token.Text, "Dbi") && IsCode(i + 1, SymbolLeftParen) &&
           (InScope("BDE") || InScope("DBTables")) && !Declared(token.Text) &&
           !(i > 0 && (IsWord(FTokens[i - 1], "procedure") || IsWord(FTokens[i - 1], "function")));
  }

  void CountFamilyClass(std::string_view type) {
    for (std::size_t f = 0; f < Families().size(); ++f) {
      if (!FFamilies[f].Units.empty() && IsFamilyClass(Families()[f], type)) {
        ++FFamilies[f].Components;
        return;
      }
    }
  }

  // Whether the run scans for the items of a category: those of every
  // family always, those of one family when the run converts it.
  bool Scans(const char* category) const {
    return FFamilyFollowUps == nullptr || !IsFamilyFollowUp(category) ||
           std::find(FFamilyFollowUps->begin(), FFamilyFollowUps->end(), category) !=
               FFamilyFollowUps->end();
  }

  // One item per line and category: "TableType := ttParadox" is one spot.
  void Add(std::size_t at, const char* category, std::string reason) {
    if (Scans(category) && FSeen.insert({FLines.LineOf(at), category}).second)
      FResult.Notes.push_back({at, std::move(reason), {}, category});
  }

 private:
  const std::vector<TUnitToken>& FTokens;
  const TDeclaredNames& FNames;
  const TTypeLookup& FFindType;
  const std::vector<std::string>* FFamilyFollowUps;  // null: every family's
  std::set<std::string> FRoutines;                   // upper case
  std::set<std::string> FUnits;                      // upper case, the last part of each name
  std::vector<const TUnitToken*> FInterBaseUnits;
  bool FInterBaseUsed = false;
  std::vector<TFamilyUse> FFamilies;
  bool FFamilyUnitUsed = false;  // a unit of some family is in a uses clause
  TLineIndex FLines;
  std::set<std::pair<int, std::string>> FSeen;
  TUnitFindings FResult;
};

}  // namespace

TUnitFindings ScanUnitFindings(const TUnitCode& code, const TTypeLookup& findType,
                               const std::vector<std::string>* familyFollowUps) {
  return TFindingScan(code, findType, familyFollowUps).Run();
}

TUnitFindings ScanUnitFindings(std::string_view text, TLetterSet letters,
                               const TTypeLookup& findType,
                               const std::vector<std::string>* familyFollowUps) {
  return ScanUnitFindings(TUnitCode(text, letters), findType, familyFollowUps);
}

}  // namespace migwizard
