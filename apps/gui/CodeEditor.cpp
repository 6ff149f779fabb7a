#include "CodeEditor.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

#include "SourceHighlighter.h"

namespace migwizard {

namespace {

constexpr int MarginPadding = 6;

// The margin beside the text that shows the line numbers.
class TLineNumberMargin : public QWidget {
 public:
  explicit TLineNumberMargin(TCodeEditor& editor) : QWidget(&editor), FEditor(editor) {
    setObjectName("LineNumbers");
  }
  QSize sizeHint() const override { return {FEditor.LineNumberWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { FEditor.PaintLineNumbers(*event); }

 private:
  TCodeEditor& FEditor;
};

}  // namespace

TCodeEditor::TCodeEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Keyboard users move a cursor through read-only text.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  FMargin = new TLineNumberMargin(*this);             // owned by the editor
  FHighlighter = new TSourceHighlighter(document());  // owned by the document
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(LineNumberWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this,
          [this](const QRect& rect, int dy) { UpdateMargin(rect, dy); });
  setViewportMargins(LineNumberWidth(), 0, 0, 0);
}

void TCodeEditor::ShowText(const QString& text, bool isForm) {
  FHighlighter->SetFormText(isForm);
  const int line = CurrentLine();
  setPlainText(text);
  GoToLine(line);
}

void TCodeEditor::GoToLine(int line) {
  const int count = document()->blockCount();
  const int target = std::clamp(line, 1, std::max(count, 1));
  QTextCursor cursor(document()->findBlockByNumber(target - 1));
  setTextCursor(cursor);
  centerCursor();
}

int TCodeEditor::CurrentLine() const {
  return textCursor().blockNumber() + 1;
}

int TCodeEditor::LineNumberWidth() const {
  int digits = 1;
  for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
    ++digits;
  return MarginPadding * 2 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void TCodeEditor::PaintLineNumbers(QPaintEvent& event) {
  QPainter painter(FMargin);
  painter.fillRect(event.rect(), palette().color(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.setFont(font());
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int lineHeight = fontMetrics().height();
  while (block.isValid() && top <= event.rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event.rect().top()) {
      painter.drawText(0, top, FMargin->width() - MarginPadding, lineHeight, Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    top += height;
    block = block.next();
  }
}

void TCodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  FMargin->setGeometry(area.left(), area.top(), LineNumberWidth(), area.height());
}

void TCodeEditor::UpdateMargin(const QRect& rect, int dy) {
  if (dy != 0)
    FMargin->scroll(0, dy);
  else
    FMargin->update(0, rect.y(), FMargin->width(), rect.height());
}

}  // namespace migwizard
