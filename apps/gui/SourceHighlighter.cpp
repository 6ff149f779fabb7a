/*
 * Colours one line at a time for a QSyntaxHighlighter. highlightBlock walks the line left to right
 * and hands each token start to ColourComment, ColourString, ColourNumber or ColourWord; each
 * formats its span and returns the index to resume at. A brace or "(* *)" comment left open at the
 * line end is carried to the next line through the block state, which ColourComment sets and
 * highlightBlock reads back. FFormText turns off comment recognition and selects the smaller word
 * set.
 */
#include "SourceHighlighter.h"

#include <QSet>

namespace migwizard {

namespace {

// Block states: where a line ends.
enum TState { InCode = 0, InBraceComment = 1, InParenComment = 2 };

// ColourWord lowercases before looking words up, so every entry must be lower case. The set is
// built once, on first call.
const QSet<QString>& PascalWords() {
  static const QSet<QString> words = {
      "and",
      "array",
      "as",
      "asm",
      "begin",
      "case",
      "class",
      "const",
      "constructor",
      "destructor",
      "dispinterface",
      "div",
      "do",
      "downto",
      "else",
      "end",
      "except",
      "exports",
      "file",
      "finalization",
      "finally",
      "for",
      "function",
      "goto",
      "if",
      "implementation",
      "in",
      "inherited",
      "initialization",
      "inline",
      "interface",
      "is",
      "label",
      "library",
      "mod",
      "nil",
      "not",
      "object",
      "of",
      "or",
      "out",
      "packed",
      "procedure",
      "program",
      "property",
      "raise",
      "record",
      "repeat",
      "resourcestring",
      "set",
      "shl",
      "shr",
      "string",
      "then",
      "threadvar",
      "to",
      "try",
      "type",
      "unit",
      "until",
      "uses",
      "var",
      "while",
      "with",
      "xor",
      "private",
      "protected",
      "public",
      "published",
      "override",
      "virtual",
      "overload",
  };
  return words;
}

// Used instead of the Pascal set while FFormText is on; the same lower-case rule applies.
const QSet<QString>& FormWords() {
  static const QSet<QString> words = {"object", "inherited", "inline", "end",
                                      "item",   "true",      "false"};
  return words;
}

bool IsWordStart(QChar c) {
  return c.isLetter() || c == '_';
}

// Digits may continue a word but not start one, so "x2" is one word while "2x" goes to
// ColourNumber first.
bool IsWordPart(QChar c) {
  return c.isLetterOrNumber() || c == '_';
}

QTextCharFormat Format(const QColor& colour, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setForeground(colour);
  if (bold)
    format.setFontWeight(QFont::Bold);
  format.setFontItalic(italic);
  return format;
}

}  // namespace

TSourceHighlighter::TSourceHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document),
      FKeyword(Format(QColor(0, 0, 128), true)),
      FComment(Format(QColor(0, 128, 0), false, true)),
      FDirective(Format(QColor(0, 128, 128))),
      FString(Format(QColor(128, 0, 0))),
      FNumber(Format(QColor(0, 0, 255))) {}

// Returns early when the mode is unchanged, since rehighlight reprocesses every block of the
// document.
void TSourceHighlighter::SetFormText(bool isForm) {
  if (FFormText == isForm)
    return;
  FFormText = isForm;
  rehighlight();
}

// Identifies the kind by foreground colour alone, comparing against each stored format in list
// order. A format with no foreground brush, as on uncoloured text, is Plain.
TSourceHighlighter::TKind TSourceHighlighter::KindOf(const QTextCharFormat& format) const {
  const QColor colour = format.foreground().color();
  for (const auto& [kind, known] : {std::pair{TKind::Keyword, &FKeyword},
                                    {TKind::Comment, &FComment},
                                    {TKind::Directive, &FDirective},
                                    {TKind::String, &FString},
                                    {TKind::Number, &FNumber}}) {
    if (format.hasProperty(QTextFormat::ForegroundBrush) && known->foreground().color() == colour)
      return kind;
  }
  return TKind::Plain;
}

void TSourceHighlighter::highlightBlock(const QString& text) {
  // Reset first, so a line that ends outside a comment hands InCode to the next line.
  // ColourComment overrides this only when a comment stays open.
  setCurrentBlockState(InCode);
  int at = 0;
  // The first block's previous state is -1, which matches neither comment state. Example: a line
  // ending in "{ note" has state 1, so on the next line "more } x" positions 0 through 5 are
  // coloured and scanning resumes at 6.
  if (previousBlockState() == InBraceComment)
    at = ColourComment(text, 0, 0, "}", InBraceComment);
  else if (previousBlockState() == InParenComment)
    at = ColourComment(text, 0, 0, "*)", InParenComment);
  while (at >= 0 && at < text.size()) {
    const QChar c = text[at];
    // Comment marks are tested before quotes, so a quote inside a comment is skipped along with
    // it. In form text none of the three comment forms is recognised.
    if (!FFormText && c == '{')
      at = ColourComment(text, at, at + 1, "}", InBraceComment);
    else if (!FFormText && text.mid(at, 2) == "(*")
      at = ColourComment(text, at, at + 2, "*)", InParenComment);
    else if (!FFormText && text.mid(at, 2) == "//") {
      setFormat(at, static_cast<int>(text.size()) - at, FComment);
      at = static_cast<int>(text.size());
    } else if (c == '\'' || c == '#')
      at = ColourString(text, at);
    else if (c.isDigit() || c == '$')
      at = ColourNumber(text, at);
    else if (IsWordStart(c))
      at = ColourWord(text, at);
    else
      ++at;
  }
}

int TSourceHighlighter::ColourComment(const QString& text, int at, int searchFrom,
                                      const QString& close, int state) {
  // A comment opening with "{$" or "(*$" is a compiler directive and takes the directive format
  // over its whole span.
  const bool directive = text.mid(at, 2) == "{$" || text.mid(at, 3) == "(*$";
  const QTextCharFormat& format = directive ? FDirective : FComment;
  // searchFrom lies past the opening mark, so "(*)" does not count as both opening and closing.
  const qsizetype end = text.indexOf(close, searchFrom);
  if (end < 0) {
    setFormat(at, static_cast<int>(text.size()) - at, format);
    setCurrentBlockState(state);
    return -1;
  }
  const int after = static_cast<int>(end + close.size());
  setFormat(at, after - at, format);
  return after;
}

int TSourceHighlighter::ColourWord(const QString& text, int at) {
  int end = at;
  while (end < text.size() && IsWordPart(text[end]))
    ++end;
  const QString word = text.mid(at, end - at).toLower();
  if ((FFormText ? FormWords() : PascalWords()).contains(word))
    setFormat(at, end - at, FKeyword);
  return end;
}

// A quoted string ('' inside is a quote) or a character code such as #13.
int TSourceHighlighter::ColourString(const QString& text, int at) {
  int end = at + 1;
  if (text[at] == '#') {
    // A character code such as #13 or #$0D takes the letters, digits and '$' after the '#'.
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == '$'))
      ++end;
  } else {
    while (end < text.size()) {
      // A quote followed by another quote is an escaped quote and is stepped over as a pair; any
      // other quote closes the string. Example: 'it''s' spans indices 0 to 6 and the call returns
      // 7. With no closing quote, the string runs to the line end.
      if (text[end] == '\'' && (end + 1 >= text.size() || text[end + 1] != '\'')) {
        ++end;
        break;
      }
      end += text[end] == '\'' ? 2 : 1;
    }
  }
  setFormat(at, end - at, FString);
  return end;
}

int TSourceHighlighter::ColourNumber(const QString& text, int at) {
  int end = at + 1;
  // Letters are taken too, so $FF and 1.5e3 each stay one number.
  while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == '.'))
    ++end;
  setFormat(at, end - at, FNumber);
  return end;
}

}  // namespace migwizard
