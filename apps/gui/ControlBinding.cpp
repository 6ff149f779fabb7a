#include "ControlBinding.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "QtText.h"

namespace migwizard {

namespace {

void ShowFlags(QWidget& widget, const TControlState& state) {
  if (widget.isEnabled() != state.Enabled)
    widget.setEnabled(state.Enabled);
  if (widget.isHidden() == state.Visible)
    widget.setHidden(!state.Visible);
}

void ShowLabel(QLabel& label, const TControlState& state) {
  const QString caption = ToQString(state.Caption);
  if (label.text() != caption)
    label.setText(caption);
}

void ShowButton(QAbstractButton& button, const TControlState& state) {
  const QString caption = ToQString(state.Caption);
  if (button.text() != caption)
    button.setText(caption);
}

void ShowCheck(QAbstractButton& button, const TCheckState& state) {
  ShowButton(button, state);
  if (button.isChecked() != state.Checked)
    button.setChecked(state.Checked);
}

// A text the program sets shows from its start, as the user would read it;
// a text longer than the box is read in full in its tooltip.
void ShowEdit(QLineEdit& edit, const TEditState& state) {
  const QString text = ToQString(state.Text);
  edit.setToolTip(text);
  if (edit.text() == text)
    return;
  edit.setText(text);
  edit.setCursorPosition(0);
}

QStringList ToQStringList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items)
    list << ToQString(item);
  return list;
}

QStringList ComboItems(const QComboBox& combo) {
  QStringList list;
  for (int i = 0; i < combo.count(); ++i)
    list << combo.itemText(i);
  return list;
}

// The history first: rebuilding the list would replace the text.
// The history's folders keep both ends in the list (the middle is elided)
// and are read in full in their tooltips, as the box's text is in its own.
// A folder the program sets shows its end, the folder's own name, when the
// box is too narrow for all of it.
void ShowCombo(QComboBox& combo, const TComboState& state) {
  const QStringList items = ToQStringList(state.Items);
  if (ComboItems(combo) != items) {
    combo.clear();
    combo.addItems(items);
    for (int i = 0; i < combo.count(); ++i)
      combo.setItemData(i, items[i], Qt::ToolTipRole);
    combo.view()->setTextElideMode(Qt::ElideMiddle);
  }
  const QString text = ToQString(state.Text);
  combo.setToolTip(text);
  if (combo.currentText() == text)
    return;
  combo.setEditText(text);
  combo.lineEdit()->setCursorPosition(static_cast<int>(text.size()));
}

// An entry with its note after it: "Orders.pas (file not found)".
QStringList CheckListTexts(const TCheckListState& state) {
  QStringList texts;
  for (std::size_t i = 0; i < state.Items.size(); ++i) {
    QString text = ToQString(state.Items[i]);
    if (i < state.Notes.size() && !state.Notes[i].empty())
      text += " (" + ToQString(state.Notes[i]) + ")";
    texts << text;
  }
  return texts;
}

// A long name is read in full in its tooltip; an unavailable entry is greyed.
void AddCheckListItem(QListWidget& list, const QString& text, bool available) {
  auto* item = new QListWidgetItem(text, &list);  // owned by the list
  item->setToolTip(text);
  item->setCheckState(Qt::Unchecked);
  item->setFlags(available ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                           : Qt::NoItemFlags);
}

void ShowCheckList(QListWidget& list, const TCheckListState& state) {
  const QStringList items = CheckListTexts(state);
  bool same = list.count() == items.size();
  for (int i = 0; same && i < list.count(); ++i)
    same = list.item(i)->text() == items[i];
  if (!same) {
    list.clear();
    for (int i = 0; i < items.size(); ++i) {
      const auto index = static_cast<std::size_t>(i);
      AddCheckListItem(list, items[i],
                       index >= state.Unavailable.size() || !state.Unavailable[index]);
    }
  }
  for (int i = 0; i < list.count(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    const bool checked = index < state.Checked.size() && state.Checked[index];
    const Qt::CheckState check = checked ? Qt::Checked : Qt::Unchecked;
    if (list.item(i)->checkState() != check)
      list.item(i)->setCheckState(check);
  }
}

}  // namespace

void ShowState(const TControlBinding& binding) {
  QWidget& widget = *binding.Widget;
  const QSignalBlocker blocker(widget);
  ShowFlags(widget, *binding.State);
  switch (binding.Kind) {
    case TControlKind::Label:
    case TControlKind::Text:
      ShowLabel(static_cast<QLabel&>(widget), *binding.State);
      break;
    case TControlKind::Button:
      ShowButton(static_cast<QAbstractButton&>(widget), *binding.State);
      break;
    case TControlKind::Check:
      ShowCheck(static_cast<QAbstractButton&>(widget), static_cast<TCheckState&>(*binding.State));
      break;
    case TControlKind::Edit:
      ShowEdit(static_cast<QLineEdit&>(widget), static_cast<TEditState&>(*binding.State));
      break;
    case TControlKind::Combo:
      ShowCombo(static_cast<QComboBox&>(widget), static_cast<TComboState&>(*binding.State));
      break;
    case TControlKind::CheckList:
      ShowCheckList(static_cast<QListWidget&>(widget),
                    static_cast<TCheckListState&>(*binding.State));
      break;
  }
}

}  // namespace migwizard
