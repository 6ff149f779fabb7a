// TVRXFormParser: the form parser both replacers (BDE and InterBase Express)
// use. Its hooks apply, in order: a rule file's renames and drops for the
// object's class, the move table (properties renamed with their value, for
// InterBase Express classes and BDE datasets alike), the InterBase database's
// parameters, and then the base rules of TFormParser for every property none
// of them took. Every converted dataset gets "AutoCommit = True" as its last
// property.
#pragma once

#include <memory>
#include <string>

#include "forms/FormParser.h"

namespace migwizard {

class TVRXFormParser : public TFormParser {
 public:
  using TFormParser::TFormParser;
  static std::unique_ptr<TFormParser> Create(TParseStateClass stateClass);

  void ConvertProperty(const std::string& propName, const std::string& value) override;
  void BuildObjectText(int level, std::string& text) override;

 private:
  bool MoveProperty(const std::string& propName, const std::string& value);
};

}  // namespace migwizard
