// Working a dialog's real controls as a user does, by their object names:
// clicking buttons, check boxes and radios, typing into edit and combo
// boxes. For the tests and the screenshot tour (header-only: it uses Qt Test,
// which the host itself does not link).
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

namespace migwizard {

// Clicks the button of that name; false when there is none, or it is hidden
// or disabled (the click would do nothing).
inline bool ClickControl(QWidget& root, const char* name) {
  auto* button = root.findChild<QAbstractButton*>(name);
  if (button == nullptr || !button->isVisible() || !button->isEnabled())
    return false;
  // A check box or radio reacts to clicks on its box and caption only.
  const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  const QPoint at = boxed ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

// The edit box of that name, or the edit box of the combo box of that name.
inline QLineEdit* EditOf(QWidget& root, const char* name) {
  if (auto* combo = root.findChild<QComboBox*>(name))
    return combo->lineEdit();
  return root.findChild<QLineEdit*>(name);
}

// Replaces the text of an edit or combo box by typing; false when there is
// no such box or it is disabled.
inline bool TypeText(QWidget& root, const char* name, const QString& text) {
  QLineEdit* edit = EditOf(root, name);
  if (edit == nullptr || !edit->isEnabled())
    return false;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Backspace);
  else
    QTest::keyClicks(edit, text);
  return true;
}

}  // namespace migwizard
