// TFollowUp: one thing left to do by hand after a run (FollowUps.h), with
// its file, line, category (FollowUpCategories.h) and a one-line reason.
#pragma once

#include <string>

namespace migwizard {

struct TFollowUp {
  std::string File;
  int Line = 0;
  std::string Category;
  std::string Reason;
  // The conversion rule behind the item, when a change made it ("target
  // class TVRXTable", "bde.toml: TQuery -> TVRXQuery"); empty otherwise.
  std::string Rule = {};
  // A form's item stands at Line of the converted form (as its diff shows
  // the form); OriginalLine is where it stood in the original. 0 for an
  // item the unit scan found, whose line is the converted unit's.
  int OriginalLine = 0;
  // The form object the item is about, when it is about one.
  std::string Object = {};
  // What the item shares with others of one cause, with what to do, when
  // the reason names its object ("no connection for alias personnel; set
  // one on each"); empty when the reason is the cause.
  std::string Cause = {};

  bool operator==(const TFollowUp& other) const = default;
};

}  // namespace migwizard
