// How a replace run ended, as its reports (the JSON document, the HTML page
// and the summary) state it beside what the run did.
#pragma once

#include <string>

#include "engine/ReplaceRequest.h"
#include "engine/RunResult.h"

namespace migwizard {

struct TRunOutcome {
  std::string From;     // the families converted, their labels joined by "+": "BDE+IBX"
  std::string Project;  // project mode: the project file's absolute path
  bool Success = false;
  std::string Error;  // why the run failed, when it did
};

// A run as its reports read it: what it was asked and what it did (both
// borrowed).
struct TReportedRun {
  const TReplaceRequest& Request;
  const TRunResult& Result;
};

}  // namespace migwizard
