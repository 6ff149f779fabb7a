// TCodeEditor: the read-only view of one source or form text in the host's
// tabs: a fixed-width font, no wrapping, the line numbers in a margin at the
// left, the syntax colours of its kind of text, and a jump to a line.
#pragma once

#include <QPlainTextEdit>

namespace migwizard {

class TCodeEditor : public QPlainTextEdit {
 public:
  explicit TCodeEditor(QWidget* parent = nullptr);

  // Shows a text; `isForm` picks the form text's colours over Pascal's.
  void ShowText(const QString& text, bool isForm);
  // Puts the cursor at the start of a line (from 1, kept in range) and
  // scrolls it into view.
  void GoToLine(int line);
  // The line of the cursor, from 1.
  int CurrentLine() const;

  // The margin's width, and its painting (called by the margin).
  int LineNumberWidth() const;
  void PaintLineNumbers(QPaintEvent& event);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateMargin(const QRect& rect, int dy);

  QWidget* FMargin = nullptr;
  class TSourceHighlighter* FHighlighter = nullptr;
};

}  // namespace migwizard
