// Follow-ups: what is left to do by hand after a run, each with its file,
// line, category (FollowUpCategories.h) and a one-line reason. A unit's
// conversion finds those of its code (UnitFindings.h, MemberUses.h); what
// the form rules dropped that carries meaning, a dataset without a
// connection, a Transaction field without its component, a form file a unit
// names that is not there, the component families the tool does not convert
// and the spots the form conversion reported join them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ConvertedList.h"
#include "engine/FollowUpList.h"
#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "forms/FormHeaderLines.h"
#include "units/UnitFindings.h"

namespace migwizard {

// What the form rules dropped from converted objects that carries meaning:
// TableType, SessionName and ParamData, connection parameters that no
// property took, a dataset's DatabaseName that found no connection and a
// BDE dataset that named no database (local tables). With `lines`, each item
// stands where its object (or its property, when still there) stands in
// the converted form; without, at the original's line.
// An object the form reported as not converted (its properties left as
// they were) is not said to lack a connection: its spot says it.
std::vector<TFollowUp> DroppedPropertyFollowUps(std::span<const TConvertedObject> objects,
                                                std::span<const TNotConvertedObject> spots = {},
                                                const TFormLineMap* lines = nullptr);

// The units that got a Transaction field whose forms hold no component of
// that name and class among the objects converted.
std::vector<TFollowUp> TransactionFieldFollowUps(const std::vector<TUnitAdditions>& units,
                                                 const TConvertedList& converted);

// Keeps of one file's details only what TransactionFieldFollowUps reads at
// the run's end: the transaction components among the objects converted,
// and the units that got a Transaction field, without their uses entries.
// A run that does not keep its details for its result keeps these.
void KeepTransactionFieldInputs(std::vector<TConvertedObject>& converted,
                                std::vector<TUnitAdditions>& units);

// Drops what the rules did with each object's properties: once a form's
// follow-ups are made, a run that reports no details needs it no more.
void ForgetPropertyChanges(std::vector<TConvertedObject>& converted);

// A resource directive whose form file is not there: its line in the unit
// and the form's name as UTF-8 text.
struct TMissingForm {
  int Line = 0;
  std::string Name;
};

// A member use in a unit's code that names a property the forms of its
// object rename or drop, or whose object's class the unit does not tell:
// its line in the converted unit, the reason and the rule ("" when none).
// The unit scan's other findings (UnitFindings.h) name their `category`.
TFollowUp MemberUseFollowUp(const std::string& unit, int line, std::string reason, std::string rule,
                            const std::string& category = {});

// The follow-up of a unit's form that was not found, which stays unconverted.
TFollowUp MissingFormFollowUp(const std::string& unit, const TMissingForm& form);

// One item per family of components the tool does not convert, over all
// the units that use it: "N components of <family> are not converted by
// this tool (units ...)", at the first unit's uses clause.
std::vector<TFollowUp> OtherFamilyFollowUps(const std::vector<TFamilyUse>& uses);

// The spots the form conversion reported, as follow-ups, at their
// ConvertedLine when the job set one.
std::vector<TFollowUp> SpotFollowUps(const std::vector<TNotConvertedObject>& spots);

// The items as the list shows them: grouped by category, in the order of the
// categories, each group in the order found; an item of no known category
// is left out.
std::vector<TFollowUp> GroupedFollowUps(const TFollowUpList& items);
// The same order as places in `items`, which nothing copies.
std::vector<std::size_t> GroupedFollowUpOrder(const TFollowUpList& items);

// The list grouped as GroupedFollowUps groups it, under a line per category
// with its count, each item as "  file:line: reason", followed by
// " (rule: RULE)" when it has one.
// `shownPath`, when given, gives the file as the line shows it.
std::vector<std::string> FollowUpLines(
    const TFollowUpList& items,
    const std::function<const std::string&(const std::string&)>& shownPath = nullptr);
// The same lines handed to `take` one by one, none of them kept: a large run
// lists tens of thousands.
void ForEachFollowUpLine(const TFollowUpList& items,
                         const std::function<const std::string&(const std::string&)>& shownPath,
                         const std::function<void(std::string_view)>& take);

}  // namespace migwizard
