// TSourceHighlighter: the syntax colours of the host's source tabs. Pascal
// text shows its reserved words, comments (braces, "(* *)" and "//", which
// may span lines), compiler directives, strings and numbers; form text shows
// its own few words ("object", "end", ...), strings and numbers.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace migwizard {

class TSourceHighlighter : public QSyntaxHighlighter {
 public:
  explicit TSourceHighlighter(QTextDocument* document);

  // Form text rather than Pascal; the text is coloured again.
  void SetFormText(bool isForm);

  // The kinds of text it colours, for tests.
  enum class TKind { Plain, Keyword, Comment, Directive, String, Number };
  TKind KindOf(const QTextCharFormat& format) const;

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // Colours from `at` to the end of a comment that ends with `close` (looked
  // for from `searchFrom`); the index after the comment, or -1 when it goes
  // on past the line (the line's state is then `state`).
  int ColourComment(const QString& text, int at, int searchFrom, const QString& close, int state);
  int ColourWord(const QString& text, int at);
  int ColourString(const QString& text, int at);
  int ColourNumber(const QString& text, int at);

  bool FFormText = false;
  QTextCharFormat FKeyword;
  QTextCharFormat FComment;
  QTextCharFormat FDirective;
  QTextCharFormat FString;
  QTextCharFormat FNumber;
};

}  // namespace migwizard
