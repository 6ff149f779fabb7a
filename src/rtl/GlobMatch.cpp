#include "rtl/GlobMatch.h"

#include <string>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// Upper case with "/" as the only separator.
std::string Folded(std::string_view text) {
  std::string folded = UpperCase(text);
  for (char& c : folded)
    c = c == '\\' ? '/' : c;
  return folded;
}

bool Match(std::string_view p, std::string_view s);

// "**": any run of characters, folders included; "**/" also no folder.
bool MatchAcross(std::string_view rest, std::string_view s) {
  if (rest.starts_with('/') && Match(rest.substr(1), s))
    return true;
  for (std::size_t k = 0; k <= s.size(); ++k) {
    if (Match(rest, s.substr(k)))
      return true;
  }
  return false;
}

// "*": any run of characters within the current name.
bool MatchWithin(std::string_view rest, std::string_view s) {
  for (std::size_t k = 0; k <= s.size(); ++k) {
    if (Match(rest, s.substr(k)))
      return true;
    if (k < s.size() && s[k] == '/')
      return false;
  }
  return false;
}

bool Match(std::string_view p, std::string_view s) {
  if (p.empty())
    return s.empty();
  if (p.starts_with("**"))
    return MatchAcross(p.substr(2), s);
  if (p[0] == '*')
    return MatchWithin(p.substr(1), s);
  if (s.empty() || (p[0] == '?' ? s[0] == '/' : p[0] != s[0]))
    return false;
  return Match(p.substr(1), s.substr(1));
}

}  // namespace

bool MatchGlob(std::string_view pattern, std::string_view path) {
  return Match(Folded(pattern), Folded(path));
}

}  // namespace migwizard
