// What the form rules did with one property of a converted object: kept,
// renamed, moved, dropped or added, with its value, its line and the rule
// that decided. The parser records these as the rules decide (every
// property when asked to, else only the properties dropped); the run's
// report lists them and the follow-ups read the drops.
#pragma once

#include <cstdint>
#include <string>

namespace migwizard {

enum class TPropertyAction : std::uint8_t {
  Kept,     // written under its own name with its value
  Renamed,  // written under another name, its value unchanged
  Moved,    // its value went, changed, into another property: a dataset's
            // alias became its connection, a connection parameter a property
  Dropped,  // not written
  Added,    // written without a property of the object's own behind it
};

struct TPropertyChange {
  TPropertyAction Action = TPropertyAction::Kept;
  std::string Name = {};     // as the object had it; empty for Added
  std::string NewName = {};  // as written; empty for Dropped
  // As the object had it (for Added: as written). For a connection
  // parameter, its entry of the list ('lc_ctype=WIN1252').
  std::string Value = {};
  std::string NewValue = {};  // Moved: the value written
  std::string Rule = {};      // the rule that decided; empty for Kept
  int Position = 0;           // 1-based offset of the property in the parsed text
  int Line = 0;               // its 1-based line, which ConvertFormText fills in
};

}  // namespace migwizard
