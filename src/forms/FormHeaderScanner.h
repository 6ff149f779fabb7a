// The header of an object in form text, "keyword name : type", found token by
// token. The keyword is "object", "inherited" or "inline"; the name and the
// type may be spelled like any word, keywords included (a component may be
// called Item, End or Object). Blanks and comments may stand between the
// parts; any other token ends the header unfinished.
//
// The form walk and the collection of database aliases feed it every token
// of the scanner and act on the headers it completes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scanner/PasParser.h"

namespace migwizard {

// What a token was to the header being read.
enum class THeaderStep {
  Outside,   // not a part of a header: the caller handles the token itself
  Part,      // the name or the colon of a header
  Complete,  // the type: the header is complete
};

class TFormHeaderScanner {
 public:
  // Takes the next token (its code, its text and its offset in the text).
  // Most tokens of a form stand outside any header: they are told apart
  // here, inline, since the walk feeds every token of the form.
  THeaderStep Take(int code, std::string_view token, std::size_t offset) {
    if (FExpect == TExpect::Nothing && !IsObjectKeyword(code))
      return THeaderStep::Outside;
    return TakeInHeader(code, token, offset);
  }

  // Whether a header is being read: then every token but blanks and
  // comments matters to it.
  bool Reading() const { return FExpect != TExpect::Nothing; }

  // The last header begun: its keyword's code and offset, and (once read)
  // its name and the type with its offset.
  int Opener() const { return FOpener; }
  std::size_t OpenerPos() const { return FOpenerPos; }
  const std::string& Name() const { return FName; }
  std::string_view Type() const { return FType; }
  std::size_t TypePos() const { return FTypePos; }

 private:
  static bool IsObjectKeyword(int code) {
    return code == KeywordObject || code == KeywordInherited || code == KeywordInline;
  }
  THeaderStep TakeInHeader(int code, std::string_view token, std::size_t offset);
  [[gnu::noinline]] THeaderStep TakeName(std::string_view token);

  // Where the scanner stands in a header.
  enum class TExpect { Nothing, Name, Colon, Type };

  TExpect FExpect = TExpect::Nothing;
  int FOpener = 0;
  std::size_t FOpenerPos = 0;
  std::string FName;
  std::string_view FType;
  std::size_t FTypePos = 0;
};

}  // namespace migwizard
