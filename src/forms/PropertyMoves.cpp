#include "forms/PropertyMoves.h"

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const TPropertyMove Moves[] = {
    {"Database", "Connection", {}},
    {"DefaultDatabase", "DefaultConnection", {}},
    {"DatabaseName", "Database", {"TIBDatabase"}},
    {"DefaultAction", "DefaultCloseAction", {"TIBTransaction"}},
    // The SQL properties of a TIBDataSet.
    {"SelectSQL.Strings", "SQL.Strings", {"TIBDataSet"}},
    {"RefreshSQL.Strings", "SQLRefresh.Strings", {"TIBDataSet"}},
    {"InsertSQL.Strings", "SQLInsert.Strings", {"TIBDataSet"}},
    {"ModifySQL.Strings", "SQLUpdate.Strings", {"TIBDataSet"}},
    {"DeleteSQL.Strings", "SQLDelete.Strings", {"TIBDataSet"}},
    {"Script.Strings", "SQL.Strings", {"TIBScript"}},
    {"Terminator", "Delimiter", {"TIBScript"}},
    {"DataSource", "MasterSource", {"TIBQuery", "TIBDataSet"}},
    {"IndexFieldNames", "DetailFields", {"TIBDataSet", "TTable", "TIBTable", "TIBQuery"}},
};

bool AppliesTo(const TPropertyMove& move, std::string_view type, bool anyCase) {
  if (move.Types[0].empty())
    return true;
  for (std::string_view candidate : move.Types) {
    if (!candidate.empty() && (anyCase ? SameText(candidate, type) : candidate == type))
      return true;
  }
  return false;
}

}  // namespace

const TPropertyMove* FindPropertyMove(std::string_view type, std::string_view propName,
                                      bool anyCase) {
  for (const TPropertyMove& move : Moves) {
    const bool named = anyCase ? SameText(move.Property, propName) : move.Property == propName;
    if (named && AppliesTo(move, type, anyCase))
      return &move;
  }
  return nullptr;
}

std::string PropertyMoveRule(const TPropertyMove& move) {
  return "built-in move: " + std::string(move.Property) + " -> " + std::string(move.Target);
}

}  // namespace migwizard
