// The database aliases a form defines: its TDatabase objects, each with the
// alias in its DatabaseName, so that datasets of other forms that name the
// alias can be linked to that database.
#pragma once

#include <string_view>

#include "rtl/StringList.h"

namespace migwizard {

// Database aliases with the objects that define them (alias=Root.Object), in
// the order a form first names them.
using TAliasList = TStringList;

// Records every TDatabase of the form text with a non-empty DatabaseName as
// alias=RootName.ObjectName. The root is the form or data module itself, the
// first object of the text whatever its keyword. A later definition of an
// alias replaces an earlier one.
void CollectDatabaseAliases(std::string_view formText, TStringList& aliases);

}  // namespace migwizard
