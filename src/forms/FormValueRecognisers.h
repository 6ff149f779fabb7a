// Hand-written recognisers of the form grammar's most used rules (names,
// numbers, strings, lists of them and the common spellings of values), and
// the character classes of the form text they share with the form parser.
#pragma once

#include <string_view>

#include "grammar/OrderedChoiceParser.h"

namespace migwizard {

// The loop that recognises the form grammar's rule `rule` ("<name>",
// "<value>", ...) as the grammar does, or nullptr for a rule without one.
// A loop gives the position after the match (1-based), 0 when there is none,
// or -1 where it leaves the position to the rule. No literal these rules
// match is "end", the one literal the form parser may refuse.
TDirectRecogniser FormValueRecogniser(std::string_view rule);

// A blank of the form text: space, tab, CR or LF.
bool IsFormDelim(char c);
// A letter, digit or underscore.
bool IsFormNameChar(char c);

}  // namespace migwizard
