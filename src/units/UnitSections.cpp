#include "units/UnitSections.h"

#include <algorithm>

#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"
#include "units/UnitTokens.h"

namespace migwizard {

namespace {

// Steps through the significant tokens of a unit (neither blanks nor
// comments).
class TSectionScanner {
 public:
  explicit TSectionScanner(const TUnitCode& code)
      : FTokens(code.Tokens()), FEnd(code.Text().size()) {}

  // The next token's code; TokenEnd after the last token.
  int Next() {
    FCurrent = FNext;
    if (FNext < FTokens.size())
      ++FNext;
    return AtEnd() ? TokenEnd : FTokens[FCurrent].Code;
  }
  std::string_view Token() const { return AtEnd() ? std::string_view() : FTokens[FCurrent].Text; }
  std::size_t At() const { return AtEnd() ? FEnd : FTokens[FCurrent].At; }
  std::size_t End() const {
    return AtEnd() ? FEnd : FTokens[FCurrent].At + FTokens[FCurrent].Text.size();
  }
  bool IsWord(int code, std::string_view word) const {
    return code == TokenIdent && SameText(Token(), word);
  }

 private:
  bool AtEnd() const { return FCurrent >= FTokens.size(); }

  const std::vector<TUnitToken>& FTokens;
  std::size_t FEnd;
  std::size_t FNext = 0;
  std::size_t FCurrent = 0;
};

// Reads a uses clause from the token after "uses" up to its ";"; the
// scanner then stands on the ";".
TUsesClauseSpan ReadUsesClause(TSectionScanner& scanner, std::size_t usesAt) {
  TUsesClauseSpan clause;
  clause.UsesAt = usesAt;
  TUsesEntry entry;
  bool afterDot = false;
  int code = scanner.Next();
  for (; code != TokenEnd && code != SymbolSemicolon; code = scanner.Next()) {
    if (code == SymbolComma) {
      if (!entry.Name.empty())
        clause.Entries.push_back(std::move(entry));
      entry = TUsesEntry();
    } else if (code == TokenIdent && (entry.Name.empty() || afterDot)) {
      if (entry.Name.empty())
        entry.Start = scanner.At();
      entry.Name += UpperCase(scanner.Token());
      entry.End = scanner.End();
      afterDot = false;
    } else if (!entry.Name.empty()) {
      // ".", "in" and the file's string go with the entry.
      afterDot = code == SymbolPeriod;
      if (afterDot)
        entry.Name += '.';
      entry.End = scanner.End();
    }
  }
  if (!entry.Name.empty())
    clause.Entries.push_back(std::move(entry));
  clause.EndAt = code == SymbolSemicolon ? scanner.At() : scanner.End();
  return clause;
}

// Skips the unit heading ("unit Name;") and stops right after the word
// "interface"; false when the text does not start so.
bool FindInterface(TSectionScanner& scanner) {
  if (!scanner.IsWord(scanner.Next(), "unit"))
    return false;
  int code = scanner.Next();
  while (code != TokenEnd && code != SymbolSemicolon)
    code = scanner.Next();
  return scanner.IsWord(scanner.Next(), "interface");
}

}  // namespace

bool TUsesClauseSpan::Names(const std::string& unit) const {
  return std::any_of(Entries.begin(), Entries.end(), [&unit](const TUsesEntry& entry) {
    return entry.Name == unit || entry.Name.ends_with("." + unit);
  });
}

TUnitSections ScanUnitSections(const TUnitCode& code,
                               const std::function<bool(std::string_view)>& isConvertedType) {
  TUnitSections sections;
  TSectionScanner scanner(code);
  if (!FindInterface(scanner))
    return sections;
  sections.InterfaceEnd = scanner.End();
  int next = scanner.Next();
  if (next == KeywordUses)
    sections.InterfaceUses = ReadUsesClause(scanner, scanner.At());
  for (; next != TokenEnd && !scanner.IsWord(next, "implementation"); next = scanner.Next()) {
    if (next == TokenIdent && !sections.ConvertedTypeInInterface &&
        isConvertedType(scanner.Token())) {
      sections.ConvertedTypeInInterface = true;
    }
  }
  if (next != TokenEnd && scanner.Next() == KeywordUses)
    sections.ImplementationUses = ReadUsesClause(scanner, scanner.At());
  return sections;
}

}  // namespace migwizard
