#include "units/ClassMembers.h"

#include <algorithm>
#include <initializer_list>

#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"
#include "units/ClassFieldTracker.h"

namespace migwizard {

namespace {

bool IsOneOfText(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [word](std::string_view w) { return SameText(word, w); });
}

// Words that open a section or qualify a member without naming one.
bool IsSectionWord(std::string_view word) {
  return IsOneOfText(word, {"private", "protected", "public", "published", "strict", "automated",
                            "class", "var", "const", "type", "threadvar"});
}

bool IsRoutineWord(std::string_view word) {
  return IsOneOfText(
      word, {"function", "procedure", "property", "constructor", "destructor", "operator"});
}

// Reads the declarations of one member list: "A, B: T;" names fields,
// "function F" or "property P" name a routine or property, "N = ..." a
// constant or a nested type. Anything else (directives, property
// specifiers, types) names nothing.
class TMemberCollector {
 public:
  void Take(int code, std::string_view token);
  std::vector<TClassMember> Members;

 private:
  enum class TExpect { NameList, AfterName, RoutineName, FieldType, AfterFieldType, Nothing };

  void TakeWord(std::string_view word);
  void CommitNames();

  TExpect FExpect = TExpect::NameList;
  std::vector<std::string> FPending;  // the names of a list read so far
  std::size_t FGroupStart = 0;        // the first member of the last field list
};

void TMemberCollector::Take(int code, std::string_view token) {
  switch (code) {
    case TokenIdent:
    case KeywordItem:  // words the scanner knows that may name a member
    case KeywordInline:
      TakeWord(token);
      return;
    case SymbolSemicolon:
      FExpect = TExpect::NameList;
      FPending.clear();
      return;
    case SymbolComma:
      FExpect = FExpect == TExpect::AfterName ? TExpect::NameList : TExpect::Nothing;
      return;
    case SymbolColon:
    case SymbolEquals:
      if (FExpect == TExpect::AfterName) {
        CommitNames();
        FExpect = code == SymbolColon ? TExpect::FieldType : TExpect::Nothing;
        return;
      }
      break;
    case SymbolPeriod:
      // A qualified type ("IBDatabase.TIBTransaction"): its last word counts.
      if (FExpect == TExpect::AfterFieldType) {
        FExpect = TExpect::FieldType;
        return;
      }
      break;
    default:
      break;
  }
  FExpect = TExpect::Nothing;
}

void TMemberCollector::TakeWord(std::string_view word) {
  switch (FExpect) {
    case TExpect::NameList:
      if (IsRoutineWord(word)) {
        FExpect = TExpect::RoutineName;
      } else if (!IsSectionWord(word)) {
        FPending.emplace_back(word);
        FExpect = TExpect::AfterName;
      }
      return;
    case TExpect::RoutineName:
      Members.push_back({std::string(word), std::string()});
      break;
    case TExpect::FieldType:
      for (std::size_t i = FGroupStart; i < Members.size(); ++i)
        Members[i].FieldType = word;
      FExpect = TExpect::AfterFieldType;
      return;
    default:
      break;
  }
  FExpect = TExpect::Nothing;
}

void TMemberCollector::CommitNames() {
  FGroupStart = Members.size();
  for (std::string& name : FPending)
    Members.push_back({std::move(name), std::string()});
  FPending.clear();
}

}  // namespace

std::vector<TClassMember> ClassMembers(std::string_view text, std::size_t classAt,
                                       TLetterSet letters) {
  TPasParser scanner(text);
  scanner.SetLetterSet(letters);
  scanner.SetPosition(classAt);
  TClassFieldTracker tracker(scanner);
  // The "class" word opens a type only after "=".
  tracker.Take(SymbolEquals, "=");
  TMemberCollector collector;
  int nesting = 0;  // open parentheses and brackets
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    if (code == TokenBlank || code == TokenComment)
      continue;
    const std::string_view token = scanner.Token();
    const std::size_t depthBefore = tracker.Depth();
    tracker.Take(code, token);
    if (tracker.Depth() == 0)
      break;
    if (code == SymbolLeftParen || code == SymbolLeftBracket)
      ++nesting;
    else if ((code == SymbolRightParen || code == SymbolRightBracket) && nesting > 0)
      --nesting;
    // Only the class's own member list: not its ancestors' list, attributes,
    // parameters, nor a nested type's body.
    else if (nesting == 0 && depthBefore == 1 && tracker.Depth() == 1)
      collector.Take(code, token);
  }
  return std::move(collector.Members);
}

std::string FreeFieldName(const std::vector<TClassMember>& members, const std::string& base,
                          const std::function<bool(const std::string&)>& isSameField) {
  for (int number = 0;; ++number) {
    const std::string name = number == 0 ? base : base + std::to_string(number);
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const TClassMember& m) { return SameText(m.Name, name); });
    if (member == members.end())
      return name;
    if (!member->FieldType.empty() && isSameField(member->FieldType))
      return std::string();
  }
}

}  // namespace migwizard
