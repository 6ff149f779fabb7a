#include "MessageIcons.h"

namespace migwizard {

namespace {

struct TIconKind {
  TMessageIcon Kind;
  UINT BoxFlag;
  LPCWSTR SystemIcon;
};

const TIconKind IconKinds[] = {
    {TMessageIcon::miInformation, MB_ICONINFORMATION, IDI_INFORMATION},
    {TMessageIcon::miError, MB_ICONERROR, IDI_ERROR},
    {TMessageIcon::miWarning, MB_ICONWARNING, IDI_WARNING},
    {TMessageIcon::miQuestion, MB_ICONQUESTION, IDI_QUESTION},
};

const TIconKind& IconKind(TMessageIcon icon) {
  for (const TIconKind& kind : IconKinds) {
    if (kind.Kind == icon)
      return kind;
  }
  return IconKinds[0];
}

}  // namespace

UINT MessageBoxIcon(TMessageIcon icon) {
  return IconKind(icon).BoxFlag;
}

void PaintMessageIcon(HDC dc, const RECT& area, TMessageIcon icon) {
  HICON handle = LoadIconW(nullptr, IconKind(icon).SystemIcon);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  DrawIconEx(dc, area.left, area.top, handle, area.right - area.left, area.bottom - area.top, 0,
             nullptr, DI_NORMAL);
}

}  // namespace migwizard
