#include "PreviewView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogHost.h"
#include "QtText.h"
#include "SourceText.h"

namespace migwizard {

namespace {

// The colours of a unified diff: file headers bold, hunk headers blue,
// removed lines red, added lines green.
class TDiffHighlighter : public QSyntaxHighlighter {
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

 protected:
  void highlightBlock(const QString& line) override {
    QTextCharFormat format;
    if (line.startsWith("+++") || line.startsWith("---"))
      format.setFontWeight(QFont::Bold);
    else if (line.startsWith("@@"))
      format.setForeground(QColor(0x00, 0x55, 0xAA));
    else if (line.startsWith('+'))
      format.setForeground(QColor(0x00, 0x80, 0x00));
    else if (line.startsWith('-'))
      format.setForeground(QColor(0xB0, 0x00, 0x00));
    else
      return;
    setFormat(0, static_cast<int>(line.size()), format);
  }
};

}  // namespace

TPreviewView::TPreviewView(TPreviewForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog), FForm(form) {
  setObjectName("PreviewForm");
  setWindowTitle(ToQString(form.Caption));
  setModal(true);
  resize(860, 520);
  auto* files = new QLabel(ToQString(form.lblFiles.Caption), this);
  files->setObjectName("lblFiles");
  files->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(files);
  layout->addWidget(BuildBody(), 1);
  layout->addLayout(BuildButtons());
  ShowDiff();
}

TPreviewView::~TPreviewView() = default;

QWidget* TPreviewView::BuildBody() {
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  auto* list = new QListWidget(splitter);
  list->setObjectName("lbFiles");
  for (const std::string& item : FForm.lbFiles.Items) {
    list->addItem(ToQString(item));
    list->item(list->count() - 1)->setToolTip(ToQString(item));
  }
  // A path too long for the pane keeps its start and its file name.
  list->setTextElideMode(Qt::ElideMiddle);
  list->setCurrentRow(FForm.Chosen());
  FDiff = new QPlainTextEdit(splitter);
  FDiff->setObjectName("mmDiff");
  FDiff->setReadOnly(true);
  FDiff->setLineWrapMode(QPlainTextEdit::NoWrap);
  FDiff->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  new TDiffHighlighter(FDiff->document());  // owned by the document
  splitter->setStretchFactor(1, 1);
  // The list is as wide as its longest path, within limits.
  const int listWidth =
      std::clamp(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24, 240, 420);
  splitter->setSizes({listWidth, 840 - listWidth});
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    FForm.lbFilesClick(row);
    ShowDiff();
  });
  return splitter;
}

QLayout* TPreviewView::BuildButtons() {
  auto* close = new QPushButton(ToQString(FForm.btClose.Caption), this);
  close->setObjectName("btClose");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(close);
  return row;
}

// A diff holds the files' own bytes: UTF-8, or else the Windows code page.
void TPreviewView::ShowDiff() {
  FDiff->setPlainText(DecodeSourceText(FForm.mmDiff.Text, ""));
}

TModalResult TPreviewView::Execute(IDialogHost& host) {
  CentreOnScreen(*this);
  host.RunModal(*this);
  return FForm.ModalResult();
}

void TPreviewView::reject() {
  FForm.btCloseClick();
  QDialog::accept();
}

}  // namespace migwizard
