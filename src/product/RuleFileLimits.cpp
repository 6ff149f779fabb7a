#include "product/RuleFileLimits.h"

#include <algorithm>
#include <vector>

namespace migwizard {

namespace {

// What the scan reads next: a table header or a key at the start of a line,
// a key inside an inline table, or (a piece of) a value.
enum class TExpect { Statement, Key, Value };

// A list or inline table being read, and the level of the value it is.
struct TOpenValue {
  char Bracket;
  int Level;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool IsAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

// Anything that can only be part of a key. Bytes TOML does not allow in a
// bare key count as part of one: the parser stops there, and reading more
// of a key than it does only counts parts it never builds.
bool IsBareKeyChar(char c) {
  return !IsBlank(c) && std::string_view("=.[]{},#\"'\n").find(c) == std::string_view::npos;
}

bool StartsKeyPart(char c) {
  return c == '"' || c == '\'' || IsBareKeyChar(c);
}

class TLimitScan {
 public:
  explicit TLimitScan(std::string_view text) : FText(text) {}

  // Scans to the end, or to the first limit gone over.
  void Run();
  // Where the first limit was gone over and which; the message is empty when
  // the text keeps within them all.
  std::size_t BreachAt() const { return FBreachAt; }
  const std::string& Breach() const { return FBreach; }

 private:
  bool AtEnd() const { return FAt >= FText.size(); }
  char Peek() const { return FText[FAt]; }
  void Fail(std::size_t at, std::string_view what, std::string_view excess);
  void SkipBlanks();
  void SkipComment();
  void SkipString();
  void SkipEscape();
  void SkipBareKey();
  int ReadKey(std::string_view what, int base);
  void ReadHeader();
  void ReadKeyValue();
  void ReadValuePart();
  void LineBreak();
  void Open(char bracket);
  void Close();
  void Comma();

  std::string_view FText;
  std::size_t FAt = 0;
  TExpect FExpect = TExpect::Statement;
  int FTableLevel = 0;  // the parts of the last table header
  int FLevel = 0;       // the level of the value being read
  std::vector<TOpenValue> FOpen;
  std::size_t FBreachAt = 0;
  std::string FBreach;
};

void TLimitScan::Run() {
  while (!AtEnd() && FBreach.empty()) {
    SkipBlanks();
    if (AtEnd())
      return;
    if (Peek() == '#')
      SkipComment();
    else if (Peek() == '\n')
      LineBreak();
    else if (FExpect == TExpect::Statement && Peek() == '[')
      ReadHeader();
    else if (FExpect != TExpect::Value)
      ReadKeyValue();
    else
      ReadValuePart();
  }
}

// Records the breach and ends the scan.
void TLimitScan::Fail(std::size_t at, std::string_view what, std::string_view excess) {
  FBreachAt = at;
  FBreach = std::string(what) + " " + std::string(excess);
  FAt = FText.size();
}

void TLimitScan::SkipBlanks() {
  while (!AtEnd() && IsBlank(Peek()))
    ++FAt;
}

// Up to the line break, which is left to read.
void TLimitScan::SkipComment() {
  const std::size_t lineBreak = FText.find('\n', FAt);
  FAt = lineBreak == std::string_view::npos ? FText.size() : lineBreak;
}

// A basic ("...", """...""") or literal ('...', '''...''') string. A
// one-line string that meets a line break ends there, where the parser stops.
void TLimitScan::SkipString() {
  const char quote = Peek();
  const std::string triple(3, quote);
  const bool multiLine = FText.substr(FAt, 3) == triple;
  FAt += multiLine ? 3 : 1;
  while (!AtEnd()) {
    if (quote == '"' && Peek() == '\\' && multiLine) {
      SkipEscape();
    } else if (quote == '"' && Peek() == '\\') {
      FAt = std::min(FAt + 2, FText.size());
    } else if (!multiLine && Peek() == '\n') {
      return;
    } else if (!multiLine && Peek() == quote) {
      ++FAt;
      return;
    } else if (multiLine && FText.substr(FAt, 3) == triple) {
      // Up to two more quotes end the string's text ("""a""""" is a"").
      FAt += 3;
      for (int extra = 0; extra < 2 && !AtEnd() && Peek() == quote; ++extra)
        ++FAt;
      return;
    } else {
      ++FAt;
    }
  }
}

// A backslash in a multi-line basic string and what it escapes, or the blanks
// and line breaks it joins. The parser (toml++ 3.3) looks up the character
// after these in a table of whitespace that is undefined for some non-ASCII
// characters, so such a character there is reported instead.
void TLimitScan::SkipEscape() {
  const std::size_t escape = FAt++;
  if (AtEnd())
    return;
  if (!IsBlank(Peek()) && Peek() != '\n') {
    if (!IsAscii(Peek()))
      Fail(escape, "string", "has a character that is not ASCII after a backslash");
    else
      ++FAt;
    return;
  }
  while (!AtEnd() && (IsBlank(Peek()) || Peek() == '\n'))
    ++FAt;
  if (!AtEnd() && !IsAscii(Peek()))
    Fail(escape, "string", "has a character that is not ASCII after a backslash");
}

void TLimitScan::SkipBareKey() {
  while (!AtEnd() && IsBareKeyChar(Peek()))
    ++FAt;
}

// A key or a table header's name: its parts joined by dots, each bare or
// quoted, with blanks around the dots. Checks its parts, its size and the
// level of what it names, `base` plus its parts; returns its parts.
int TLimitScan::ReadKey(std::string_view what, int base) {
  const std::size_t start = FAt;
  std::size_t end = FAt;
  int parts = 0;
  for (;;) {
    SkipBlanks();
    if (AtEnd() || !StartsKeyPart(Peek()))
      break;
    ++parts;
    if (Peek() == '"' || Peek() == '\'')
      SkipString();
    else
      SkipBareKey();
    end = FAt;
    SkipBlanks();
    if (AtEnd() || Peek() != '.')
      break;
    ++FAt;
  }
  if (parts > MaxRuleKeyParts)
    Fail(start, what, "has more than " + std::to_string(MaxRuleKeyParts) + " parts");
  else if (end - start > MaxRuleKeySize)
    Fail(start, what, "is longer than " + std::to_string(MaxRuleKeySize) + " bytes");
  else if (!std::all_of(FText.begin() + start, FText.begin() + end, IsAscii))
    Fail(start, what, "is not ASCII");
  else if (base + parts > MaxRuleNesting)
    Fail(start, what, "is nested deeper than " + std::to_string(MaxRuleNesting) + " levels");
  return parts;
}

// "[name]" or "[[name]]"; the closing brackets and the rest of the line are
// read as a value's, which changes no level.
void TLimitScan::ReadHeader() {
  ++FAt;
  if (!AtEnd() && Peek() == '[')
    ++FAt;
  SkipBlanks();
  FTableLevel = ReadKey("table header", 0);
  FExpect = TExpect::Value;
}

// A key and its "=", at the start of a line (below the last table header) or
// inside an inline table (below the table).
void TLimitScan::ReadKeyValue() {
  const int base = FExpect == TExpect::Statement ? FTableLevel : FLevel;
  FLevel = base + ReadKey("key", base);
  FExpect = TExpect::Value;
  if (!AtEnd() && Peek() == '=')
    ++FAt;
}

void TLimitScan::ReadValuePart() {
  switch (Peek()) {
    case '"':
    case '\'':
      SkipString();
      break;
    case '[':
    case '{':
      Open(Peek());
      break;
    case ']':
    case '}':
      Close();
      break;
    case ',':
      Comma();
      break;
    default:
      if (!IsAscii(Peek()))
        Fail(FAt, "value", "has a character that is not ASCII outside its quotes");
      else
        ++FAt;
  }
}

// A value ends at the end of its line unless a list or inline table is open.
void TLimitScan::LineBreak() {
  ++FAt;
  if (FOpen.empty())
    FExpect = TExpect::Statement;
}

void TLimitScan::Open(char bracket) {
  FOpen.push_back({bracket, FLevel});
  ++FLevel;
  if (FLevel > MaxRuleNesting) {
    Fail(FAt, bracket == '[' ? "list" : "inline table",
         "is nested deeper than " + std::to_string(MaxRuleNesting) + " levels");
    return;
  }
  ++FAt;
  if (bracket == '{')
    FExpect = TExpect::Key;
}

// A closing bracket with nothing open is a table header's (or an error the
// parser reports).
void TLimitScan::Close() {
  ++FAt;
  if (FOpen.empty())
    return;
  FLevel = FOpen.back().Level;
  FOpen.pop_back();
}

void TLimitScan::Comma() {
  ++FAt;
  if (FOpen.empty())
    return;
  FLevel = FOpen.back().Level + 1;
  if (FOpen.back().Bracket == '{')
    FExpect = TExpect::Key;
}

}  // namespace

std::optional<TRuleProblem> CheckRuleFileLimits(std::string_view text,
                                                const std::string& fileName) {
  // The parser skips the mark too; positions are counted after it.
  if (text.starts_with(ByteOrderMark))
    text.remove_prefix(ByteOrderMark.size());
  TLimitScan scan(text);
  scan.Run();
  if (scan.Breach().empty())
    return std::nullopt;
  const std::string_view before = text.substr(0, scan.BreachAt());
  const std::string_view lineBefore = before.substr(before.rfind('\n') + 1);
  // Columns count characters, as the parser's do: every byte but UTF-8's
  // continuation bytes begins one.
  const auto column = std::count_if(lineBefore.begin(), lineBefore.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  const auto line = std::count(before.begin(), before.end(), '\n');
  return TRuleProblem{fileName, static_cast<int>(line + 1), static_cast<int>(column + 1),
                      scan.Breach()};
}

}  // namespace migwizard
