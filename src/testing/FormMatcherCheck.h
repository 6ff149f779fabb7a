// Checks that the compiled matcher of the form parser reaches exactly what
// the reference matcher reaches: form texts made from a stream of random
// choices, and a comparison of both matchers on every object of a text.
// Shared by the tests and the fuzz target (no test framework here).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace migwizard::testkit {

// Returns a choice below the bound given (a bound of 0 or 1 yields 0).
using TChoice = std::function<unsigned(unsigned bound)>;

// A form text of a top object with properties of every kind of value, in the
// spellings the grammar allows, and nested objects, all picked by `choose`.
std::string GenerateFormText(const TChoice& choose);

// The text with `edits` random single-byte changes (insertions, deletions and
// replacements by characters the grammar cares about).
std::string MutateFormText(std::string text, int edits, const TChoice& choose);

// Parses every object of `text` (at position 1 and wherever an object keyword
// begins) with the base rules and with the rules both replacers use, once with each
// matcher. Returns an empty string when both matchers agreed on everything
// (result, end position, names, properties, nested objects and rebuilt
// text, or the error raised), else a description of the first difference.
std::string CompareMatchers(std::string_view text);

}  // namespace migwizard::testkit
