// FileDiff: the unified diff of a file the conversion changed, as a reviewer
// reads it. Units and text forms in 8-bit text compare as their own bytes, so
// that the diff applies to the file; binary forms and UTF-16 text compare as
// the text they hold.
#pragma once

#include <string>

namespace migwizard {

// True for a unit or a program file (.pas, .dpr, any letter case).
bool IsUnitFile(const std::string& path);

// The text of a file's bytes as its diff compares it; `path` tells a unit
// from a form. Throws when a form's bytes do not read as a form.
std::string ComparableText(const std::string& path, const std::string& bytes);

// The diff between a file's original and converted bytes under the labels
// "a/<label>" and "b/<label>"; empty when they compare equal.
std::string FileDiff(const std::string& path, const std::string& original,
                     const std::string& converted, const std::string& label);

}  // namespace migwizard
