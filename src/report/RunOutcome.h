// How a replace run ended, as its reports (the JSON document and the HTML
// page) state it beside what the replacer holds.
#pragma once

#include <string>

namespace migwizard {

struct TRunOutcome {
  std::string From;     // the families converted, their labels joined by "+": "BDE+IBX"
  std::string Project;  // project mode: the project file's absolute path
  bool Success = false;
  std::string Error;  // why the run failed, when it did
};

}  // namespace migwizard
