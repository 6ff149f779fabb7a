// TVRXFormParser: the form parser both replacers use. Its hooks carry the
// InterBase Express rewrite rules (and a few more for BDE datasets) and hand
// every property none of them takes to the BDE rules of TFormParser; every
// converted dataset gets "AutoCommit = True" as its last property.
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
