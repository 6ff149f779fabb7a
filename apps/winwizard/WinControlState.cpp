#include "WinControlState.h"

#include <commctrl.h>

#include <algorithm>

#include "rtl/WideText.h"

namespace migwizard {

namespace {

void ShowText(HWND window, const std::wstring& text) {
  if (WindowText(window) != text)
    SetWindowTextW(window, text.c_str());
}

void ShowCheck(HWND button, const TCheckState& state) {
  ShowText(button, WideFromUtf8(state.Caption));
  const WPARAM check = state.Checked ? BST_CHECKED : BST_UNCHECKED;
  if (static_cast<WPARAM>(SendMessageW(button, BM_GETCHECK, 0, 0)) != check)
    SendMessageW(button, BM_SETCHECK, check, 0);
}

// A list box scrolls sideways as far as its widest entry reaches.
void SetScrollWidth(HWND list, const std::vector<std::string>& items) {
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (const std::string& item : items) {
    const std::wstring text = WideFromUtf8(item);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

void ShowList(HWND list, const std::vector<std::string>& items, bool combo) {
  if (ListEntries(list, combo) == items)
    return;
  SendMessageW(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = WideFromUtf8(item);
    SendMessageW(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (!combo)
    SetScrollWidth(list, items);
}

// The history first: rebuilding the list empties the edit field.
void ShowCombo(HWND combo, const TComboState& state) {
  ShowList(combo, state.Items, true);
  ShowText(combo, WideFromUtf8(state.Text));
}

std::wstring ListViewText(HWND list, int index) {
  wchar_t buffer[1024] = {};
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = static_cast<int>(std::size(buffer));
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

void ShowCheckList(HWND list, const TCheckListState& state) {
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  bool same = count == static_cast<int>(state.Items.size());
  for (int i = 0; same && i < count; ++i)
    same = ListViewText(list, i) == WideFromUtf8(state.Items[static_cast<std::size_t>(i)]);
  if (!same) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < state.Items.size(); ++i) {
      std::wstring text = WideFromUtf8(state.Items[i]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = text.data();
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  for (std::size_t i = 0; i < state.Items.size(); ++i) {
    const bool checked = i < state.Checked.size() && state.Checked[i];
    const UINT image = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    const auto index = static_cast<WPARAM>(i);
    if ((SendMessageW(list, LVM_GETITEMSTATE, index, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) !=
        image) {
      LVITEMW item{};
      item.stateMask = LVIS_STATEIMAGEMASK;
      item.state = image;
      SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
    }
  }
}

}  // namespace

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::wstring EditLines(const std::string& text) {
  std::wstring lines;
  for (const wchar_t c : WideFromUtf8(text)) {
    if (c == L'\n' && (lines.empty() || lines.back() != L'\r'))
      lines += L'\r';
    lines += c;
  }
  return lines;
}

std::vector<std::string> ListEntries(HWND list, bool combo) {
  const int count = static_cast<int>(SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<std::size_t>(
        SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    std::wstring text(length + 1, L'\0');
    SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    entries.push_back(Utf8FromWide(text));
  }
  return entries;
}

void ShowControlState(const TWinControl& control) {
  HWND window = control.Handle;
  const TControlState& state = *control.State;
  switch (control.Kind) {
    case TWinControlKind::Label:
    case TWinControlKind::Title:
    case TWinControlKind::Button:
      ShowText(window, WideFromUtf8(state.Caption));
      break;
    case TWinControlKind::Text:
      ShowText(window, EditLines(state.Caption));
      break;
    case TWinControlKind::Code:
      ShowText(window, EditLines(static_cast<const TEditState&>(state).Text));
      break;
    case TWinControlKind::Radio:
    case TWinControlKind::Check:
      ShowCheck(window, static_cast<const TCheckState&>(state));
      break;
    case TWinControlKind::Edit:
      ShowText(window, WideFromUtf8(static_cast<const TEditState&>(state).Text));
      break;
    case TWinControlKind::Combo:
      ShowCombo(window, static_cast<const TComboState&>(state));
      break;
    case TWinControlKind::CheckList:
      ShowCheckList(window, static_cast<const TCheckListState&>(state));
      break;
    case TWinControlKind::List:
      ShowList(window, static_cast<const TListState&>(state).Items, false);
      break;
    case TWinControlKind::Progress:
    case TWinControlKind::Picture:
    case TWinControlKind::Bevel:
      break;
  }
}

}  // namespace migwizard
