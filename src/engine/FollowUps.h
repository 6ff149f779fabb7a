// Follow-ups: what is left to do by hand after a run, each with its file,
// line, category and a one-line reason. Units are scanned token by token for
// database run-time code the conversion does not touch (sessions, engine API
// calls, connection properties set in code, table types, batch moves,
// engine error handlers, InterBase units left in uses clauses); the spots
// the form conversion reported join them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/FormFile.h"

namespace migwizard {

struct TFollowUp {
  std::string File;
  int Line = 0;
  std::string Category;
  std::string Reason;
};

// The follow-ups of one unit's text (the text the tree will hold after the run).
std::vector<TFollowUp> ScanUnitFollowUps(std::string_view text, const std::string& file);

// What the conversion of one form dropped that carries meaning: TableType,
// SessionName and ParamData of a converted object, and a dataset whose
// DatabaseName found no Connection. Both texts are form text; lines are
// those of the original.
std::vector<TFollowUp> ScanFormFollowUps(std::string_view original, std::string_view converted,
                                         const std::string& file);

// The spots the form conversion reported, as follow-ups.
std::vector<TFollowUp> SpotFollowUps(const std::vector<TNotConvertedObject>& spots);

// The items as the list shows them: grouped by category, in the order of the
// categories, each group in the order found; an item of no known category
// is left out.
std::vector<TFollowUp> GroupedFollowUps(const std::vector<TFollowUp>& items);

// The list grouped by category (in the order categories first appear), each
// item as "  file:line: reason".
std::vector<std::string> FollowUpLines(const std::vector<TFollowUp>& items);

}  // namespace migwizard
