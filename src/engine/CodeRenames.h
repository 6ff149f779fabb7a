// A member use in unit code that the run renamed as the forms rename the
// property (--rename-properties-in-code): `Query1.Database` became
// `Query1.Connection`. The log and the report list each one.
#pragma once

#include <string>

namespace migwizard {

struct TCodeRename {
  std::string File;  // the unit
  int Line = 0;      // in the converted unit
  std::string Receiver;
  std::string Member;
  std::string NewName;
  std::string Rule;
};

// The log line of a rename: "Property renamed in code: Query1.Database ->
// Connection (line 12)".
std::string CodeRenameLogLine(const TCodeRename& rename);

}  // namespace migwizard
