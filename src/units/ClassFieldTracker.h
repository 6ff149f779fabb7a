// Follows the structured types of a unit's text token by token, to tell a
// field declared directly in a class's member list ("Database1: TDatabase;"
// between "= class(TForm)" and its "end") from every other declaration of
// the same shape: a function result, a parameter, a property, a local or
// unit-level variable, or a field of a record nested in the class.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/Parser.h"

namespace migwizard {

class TClassFieldTracker {
 public:
  // `scanner` scans the unit's text: it looks ahead from the end of a
  // "class" that might be only a forward or reference declaration, and is
  // then put back there. It may be the scanner that hands out the tokens, or
  // one kept for looking ahead only.
  explicit TClassFieldTracker(TParser& scanner) : FScanner(scanner) {}

  // Every token that is not a blank or a comment, in text order; `token`
  // views the scanner's text.
  void Take(int code, std::string_view token);
  // True while the current declaration stands directly in a class's member
  // list and is a field (not a method, property or constructor).
  bool InClassField() const;
  // The offset of the word that opened the innermost class ("class" or
  // "object"); npos outside a class.
  std::size_t ClassStart() const;
  // How many structured types are open around the current token.
  std::size_t Depth() const { return FBlocks.size(); }

 private:
  enum class TBlockKind { Class, Record, Interface };
  struct TBlock {
    TBlockKind Kind;
    std::size_t At;  // the offset of the word that opened it
  };

  void TakeWord(std::string_view word);
  bool OpensType() const;
  std::size_t OffsetOf(std::string_view token) const;
  bool ClassHasBody(std::size_t after);
  int NextSignificant(std::string& token);

  TParser& FScanner;
  std::vector<TBlock> FBlocks;
  int FParenDepth = 0;
  bool FDeclStart = false;
  // The first word of the current declaration opens a method, property or
  // constructor (not a field).
  bool FDeclIsRoutine = false;
  int FPrevCode = 0;
  bool FPrevPacked = false;  // the previous token was the word "packed"
};

}  // namespace migwizard
