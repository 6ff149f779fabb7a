// The database aliases a form defines: its TDatabase objects, each with the
// alias in its DatabaseName, so that datasets of other forms that name the
// alias can be linked to that database.
#pragma once

#include <string_view>

#include "rtl/StringList.h"

namespace migwizard {

// Records every TDatabase of the form text with a non-empty DatabaseName as
// alias=RootName.ObjectName. The root is the form or data module itself, the
// first object of the text whatever its keyword. A later definition of an
// alias replaces an earlier one.
void CollectDatabaseAliases(std::string_view formText, TStringList& aliases);

}  // namespace migwizard
