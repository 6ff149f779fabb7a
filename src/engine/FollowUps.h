// Follow-ups: what is left to do by hand after a run, each with its file,
// line, category and a one-line reason. Units are scanned token by token for
// database run-time code the conversion does not touch (sessions, engine API
// calls, connection properties set in code, table types, batch moves,
// engine error handlers, InterBase units left in uses clauses); what the
// form rules dropped that carries meaning, a Transaction field without its
// component, a form file a unit names that is not there and the spots the
// form conversion reported join them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"

namespace migwizard {

struct TFollowUp {
  std::string File;
  int Line = 0;
  std::string Category;
  std::string Reason;
  // The conversion rule behind the item, when a change made it ("target
  // class TVRXTable", "bde.toml: TQuery -> TVRXQuery"); empty otherwise.
  std::string Rule = {};
};

// The follow-ups of one unit's text (the text the tree will hold after the run).
std::vector<TFollowUp> ScanUnitFollowUps(std::string_view text, const std::string& file);

// What the form rules dropped from converted objects that carries meaning:
// TableType, SessionName and ParamData, connection parameters that no
// property took, and a dataset's DatabaseName that found no connection. The
// lines are those of the original form.
std::vector<TFollowUp> DroppedPropertyFollowUps(std::span<const TConvertedObject> objects);

// The units that got a Transaction field whose forms hold no component of
// that name and class among the objects converted.
std::vector<TFollowUp> TransactionFieldFollowUps(const std::vector<TUnitAdditions>& units,
                                                 const std::vector<TConvertedObject>& converted);

// A resource directive whose form file is not there: its line in the unit
// and the form's name as UTF-8 text.
struct TMissingForm {
  int Line = 0;
  std::string Name;
};

// A member use in a unit's code that names a property the forms of its
// object rename or drop, or whose object's class the unit does not tell:
// its line in the converted unit, the reason and the rule ("" when none).
TFollowUp MemberUseFollowUp(const std::string& unit, int line, std::string reason,
                            std::string rule);

// The follow-up of a unit's form that was not found, which stays unconverted.
TFollowUp MissingFormFollowUp(const std::string& unit, const TMissingForm& form);

// The spots the form conversion reported, as follow-ups.
std::vector<TFollowUp> SpotFollowUps(const std::vector<TNotConvertedObject>& spots);

// The items as the list shows them: grouped by category, in the order of the
// categories, each group in the order found; an item of no known category
// is left out.
std::vector<TFollowUp> GroupedFollowUps(const std::vector<TFollowUp>& items);

// The list grouped as GroupedFollowUps groups it, under a line per category
// with its count, each item as "  file:line: reason", followed by
// " (rule: RULE)" when it has one.
// `shownPath`, when given, gives the file as the line shows it.
std::vector<std::string> FollowUpLines(
    const std::vector<TFollowUp>& items,
    const std::function<const std::string&(const std::string&)>& shownPath = nullptr);
// The same lines handed to `take` one by one, none of them kept: a large run
// lists tens of thousands.
void ForEachFollowUpLine(const std::vector<TFollowUp>& items,
                         const std::function<const std::string&(const std::string&)>& shownPath,
                         const std::function<void(std::string_view)>& take);

}  // namespace migwizard
