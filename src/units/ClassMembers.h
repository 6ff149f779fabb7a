// The members a class declares in its own member list, for choosing the name
// of a field the rewriting adds so that it clashes with none of them: fields
// (with their type when it is a plain name), methods, properties, and the
// constants and types declared inside the class, in every visibility section.
// Members of records or classes nested in it are theirs, not the class's.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/Parser.h"

namespace migwizard {

struct TClassMember {
  std::string Name;  // as written
  // The type of a field declared with a plain type name ("A, B: TFoo;");
  // empty for other members and other types.
  std::string FieldType;
};

// The members of the class whose "class" (or "object") word starts at
// `classAt` in `text`, read with the text's letter set.
std::vector<TClassMember> ClassMembers(std::string_view text, std::size_t classAt,
                                       TLetterSet letters);

// The name for a field to add to a class of `members`: `base`, else `base1`,
// `base2`, ..., the first that no member has (Pascal names are compared
// without regard to case). A member of that name that is a field of a type
// `isSameField` accepts is the field to add already: the result is then
// empty.
std::string FreeFieldName(const std::vector<TClassMember>& members, const std::string& base,
                          const std::function<bool(const std::string&)>& isSameField);

}  // namespace migwizard
