// The widgets of the wizard dialog, page by page, each under the name of the
// model's control it shows.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <string>

#include "ProductPicture.h"
#include "QtText.h"
#include "WizardView.h"

namespace migwizard {

namespace {

// BuildPage indexes this by TWizardPage value, so the order must follow that enum. BuildDialog
// adds pages in the same order, so each stack index equals its enum value.
const char* const PageNames[WizardPageCount] = {
    "Step1Sheet",    "Step2RestoreSheet", "Step2ReplaceSheet", "Step3ProjSheet",
    "Step3DirSheet", "Step4Sheet",        "FinalStepSheet",
};

// Margin is the dialog's border and the gap between groups. ButtonWidth and ButtonHeight give
// every bottom-row button one size.
constexpr int Margin = 8;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// Adds the widgets that exist (a control the model lacks has none).
void Add(QBoxLayout& layout, std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) {
    if (widget != nullptr)
      layout.addWidget(widget);
  }
}

// Either side may be missing when the model lacks that control. The buddy lets the label's
// mnemonic move the focus to the box.
void SetBuddy(QLabel* label, QWidget* buddy) {
  if (label != nullptr && buddy != nullptr)
    label->setBuddy(buddy);
}

}  // namespace

// Creates a widget only for a control the model has, naming it after that control so it can be
// found by name. The binding is stored before Connect is given the stored copy. Callers must
// accept a null result.
template <class TWidget>
TWidget* TWizardView::Make(const char* name, TControlKind kind) {
  TControlState* state = FForm.FindControl(name);
  if (state == nullptr)
    return nullptr;
  auto* widget = new TWidget(this);  // owned by the dialog, then by its page
  widget->setObjectName(name);
  FBindings.push_back({name, kind, widget, state});
  Connect(FBindings.back());
  return widget;
}

void TWizardView::BuildDialog() {
  // The dialog size comes from the model's client area and is fixed, so the layouts below must fit
  // inside it.
  setFixedSize(TWizardForm::ClientWidth, TWizardForm::ClientHeight);
  auto* picture = new TProductPicture(this);
  picture->setObjectName("imgProduct");
  FPages = new QStackedWidget(this);
  FPages->setObjectName("PageControl1");
  // Every page is built up front; the stack shows one at a time.
  for (int page = 0; page < WizardPageCount; ++page)
    FPages->addWidget(BuildPage(static_cast<TWizardPage>(page)));
  auto* body = new QHBoxLayout;
  body->setSpacing(Margin + 4);
  body->addWidget(picture, 0, Qt::AlignTop);
  // The picture keeps its own size at the top; the page stack takes all the spare width.
  body->addWidget(FPages, 1);
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Margin, Margin, Margin, Margin);
  layout->setSpacing(Margin);
  layout->addLayout(body, 1);
  layout->addWidget(bevel);
  layout->addLayout(BuildButtons());
}

QWidget* TWizardView::BuildPage(TWizardPage page) {
  auto* sheet = new QWidget(this);
  sheet->setObjectName(PageNames[static_cast<int>(page)]);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  switch (page) {
    case TWizardPage::Step1Sheet:
      BuildWelcomePage(*layout);
      break;
    case TWizardPage::Step2RestoreSheet:
      BuildRestorePage(*layout);
      break;
    case TWizardPage::Step2ReplaceSheet:
      BuildDestinationPage(*layout);
      break;
    case TWizardPage::Step3ProjSheet:
      BuildUnitsPage(*layout);
      break;
    case TWizardPage::Step3DirSheet:
      BuildFolderPage(*layout);
      break;
    case TWizardPage::Step4Sheet:
      BuildOptionsPage(*layout);
      break;
    case TWizardPage::FinalStepSheet:
      BuildFinalPage(*layout);
      break;
  }
  return sheet;
}

QWidget* TWizardView::Title(const char* name) {
  auto* label = Make<QLabel>(name, TControlKind::Label);
  // Make returns null when the model has no such control; Add skips nulls, and every caller tests
  // the result before use.
  if (label != nullptr) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

QWidget* TWizardView::Note(const char* name) {
  auto* label = Make<QLabel>(name, TControlKind::Label);
  if (label != nullptr)
    label->setWordWrap(true);
  return label;
}

// Widgets side by side, the first one stretching.
QWidget* TWizardView::Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  Add(*layout, widgets);
  // The stretch goes to the first widget that exists. Row({edit, button}) stretches the edit, but
  // if the edit is missing the button takes the stretch.
  if (layout->count() > 0)
    layout->setStretch(0, 1);
  return row;
}

void TWizardView::BuildWelcomePage(QBoxLayout& layout) {
  // Title only makes a QLabel, so the cast holds whenever the result is non-null.
  auto* welcome = static_cast<QLabel*>(Title("lblWelcome"));
  if (welcome != nullptr)
    welcome->setAlignment(Qt::AlignHCenter);
  Add(layout, {welcome, Note("Label2"), Note("lblStep1Note")});
  layout.addStretch(1);
  Add(layout, {Title("lblStep1")});
  // A replace radio for each component family the model offers, then the restore radio.
  for (const TNamedControl& mode : FForm.ModeControls())
    Add(layout, {Make<QRadioButton>(std::string(mode.Name).c_str(), TControlKind::Check)});
}

void TWizardView::BuildRestorePage(QBoxLayout& layout) {
  Add(layout, {Title("lblStep2Restore")});
  layout.addSpacing(Margin);
  auto* label = Make<QLabel>("lblUndoFile", TControlKind::Label);
  auto* edit = Make<QLineEdit>("edUndoFile", TControlKind::Edit);
  SetBuddy(label, edit);
  // The browse button sits right of the edit, which widens with the page.
  Add(layout, {label, Row({edit, Make<QPushButton>("btRestoreBrowse", TControlKind::Button)})});
  layout.addSpacing(Margin);
  Add(layout, {Note("lblRestoreNote")});
  layout.addStretch(1);
}

void TWizardView::BuildDestinationPage(QBoxLayout& layout) {
  Add(layout, {Title("lblStep2Replace")});
  layout.addSpacing(Margin);
  // Both radios end up with the same page as parent, so Qt's auto-exclusive radios let only one of
  // them be checked.
  Add(layout, {Make<QRadioButton>("rbDestProject", TControlKind::Check),
               Make<QRadioButton>("rbDestFolder", TControlKind::Check)});
  layout.addSpacing(Margin);
  Add(layout, {Note("lblDestNote")});
  layout.addStretch(1);
}

void TWizardView::BuildUnitsPage(QBoxLayout& layout) {
  Add(layout, {Title("lblStep3Proj")});
  auto* modules = Make<QListWidget>("lbModules", TControlKind::CheckList);
  Add(layout, {modules});
  // The list takes the page's spare height.
  if (modules != nullptr)
    layout.setStretchFactor(modules, 1);
  auto* buttons = Row({Make<QPushButton>("btSelect", TControlKind::Button),
                       Make<QPushButton>("btDeselect", TControlKind::Button)});
  // Row gave the first button the stretch. Resetting it and adding a trailing stretch keeps both
  // buttons at natural width on the left.
  static_cast<QHBoxLayout*>(buttons->layout())->setStretch(0, 0);
  static_cast<QHBoxLayout*>(buttons->layout())->addStretch(1);
  Add(layout, {buttons});
}

void TWizardView::BuildFolderPage(QBoxLayout& layout) {
  Add(layout, {Title("lblStep3Dir")});
  layout.addSpacing(Margin);
  auto* label = Make<QLabel>("lblDirectory", TControlKind::Label);
  auto* combo = Make<QComboBox>("cbDirectory", TControlKind::Combo);
  SetBuddy(label, combo);
  Add(layout, {label, Row({combo, Make<QPushButton>("btBrowseFolder", TControlKind::Button)}),
               Make<QCheckBox>("chSubDirs", TControlKind::Check)});
  layout.addStretch(1);
}

void TWizardView::BuildOptionsPage(QBoxLayout& layout) {
  Add(layout, {Title("lblStep4"), Make<QCheckBox>("chMakeBackup", TControlKind::Check)});
  auto* label = Make<QLabel>("lBackupFolder", TControlKind::Label);
  auto* combo = Make<QComboBox>("cbBackupDir", TControlKind::Combo);
  SetBuddy(label, combo);
  Add(layout, {label, Row({combo, Make<QPushButton>("btBrowseBackFolder", TControlKind::Button)})});
  // The page is full: the groups go without the spacing other pages have,
  // and the log note is held to the two lines it wraps to, which a full page
  // would otherwise squeeze.
  QWidget* logNote = Note("lblLogNote");
  if (logNote != nullptr)
    logNote->setMinimumHeight(2 * logNote->fontMetrics().lineSpacing());
  Add(layout, {Make<QCheckBox>("chWriteLog", TControlKind::Check), logNote,
               Make<QCheckBox>("chViewLog", TControlKind::Check)});
  auto* rulesLabel = Make<QLabel>("lblRuleFiles", TControlKind::Label);
  auto* rules = Make<QLineEdit>("edRuleFiles", TControlKind::Edit);
  SetBuddy(rulesLabel, rules);
  Add(layout,
      {rulesLabel, Row({rules, Make<QPushButton>("btRuleFilesBrowse", TControlKind::Button)})});
  Add(layout, {Make<QCheckBox>("chRenameInCode", TControlKind::Check)});
  auto* excludeLabel = Make<QLabel>("lblExclude", TControlKind::Label);
  auto* exclude = Make<QLineEdit>("edExclude", TControlKind::Edit);
  SetBuddy(excludeLabel, exclude);
  if (exclude != nullptr)
    exclude->setPlaceholderText("e.g. Legacy; **/*.bak.pas");
  // The label keeps its width; the box takes the rest of the row.
  auto* excludeRow = Row({excludeLabel, exclude});
  // Row always builds a QHBoxLayout, so the cast holds.
  auto* rowLayout = static_cast<QHBoxLayout*>(excludeRow->layout());
  rowLayout->setStretch(0, 0);
  rowLayout->setStretch(rowLayout->count() - 1, 1);
  Add(layout, {excludeRow});
  layout.addStretch(1);
}

void TWizardView::BuildFinalPage(QBoxLayout& layout) {
  Add(layout,
      {Title("lblStep5"), Note("lblFinalNote"), Make<QLabel>("lblSummary", TControlKind::Label)});
  auto* summary = Make<QLabel>("lSummary", TControlKind::Text);
  // Without the summary label the page stops here, so no preview button is made either.
  if (summary == nullptr)
    return;
  // Plain text keeps characters such as '<' in file names from being read as markup.
  summary->setTextFormat(Qt::PlainText);
  summary->setWordWrap(true);
  summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summary->setContentsMargins(4, 4, 4, 4);
  auto* box = new QScrollArea(this);
  box->setObjectName("sbSummary");
  // A resizable scroll area gives the label the viewport's width, so long lines wrap and only
  // extra height scrolls.
  box->setWidgetResizable(true);
  box->setWidget(summary);
  layout.addWidget(box, 1);
  auto* preview = Make<QPushButton>("btPreview", TControlKind::Button);
  if (preview == nullptr)
    return;
  // Preview does not become the default button when it gets the focus.
  preview->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(preview);
  layout.addLayout(row);
}

QLayout* TWizardView::BuildButtons() {
  auto* layout = new QHBoxLayout;
  layout->setSpacing(0);
  // The leading stretch pushes the buttons to the right edge. Zero spacing makes Back and Next
  // touch, and Margin gaps are added only before Finish and Cancel.
  layout->addStretch(1);
  for (const char* name : {"actBack", "actNext", "actFinish", "btCancel"}) {
    if (std::string_view(name) == "actFinish" || std::string_view(name) == "btCancel")
      layout->addSpacing(Margin);
    auto* button = Make<QPushButton>(name, TControlKind::Button);
    if (button != nullptr) {
      // Enter presses Next wherever the focus is, unless a button has it.
      button->setDefault(std::string_view(name) == "actNext");
      // The fixed size keeps all four buttons equal whatever their captions.
      button->setFixedSize(ButtonWidth, ButtonHeight);
      layout->addWidget(button);
    }
  }
  return layout;
}

}  // namespace migwizard
