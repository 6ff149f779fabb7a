#include "ProductPicture.h"

#include <string_view>

namespace migwizard {

namespace {

constexpr COLORREF Night = RGB(11, 27, 52);
constexpr COLORREF Deep = RGB(19, 60, 99);
constexpr COLORREF Teal = RGB(32, 178, 160);
constexpr COLORREF Steel = RGB(148, 160, 176);

struct TPainter {
  HDC Dc;
  RECT Area;
  int Dpi;

  int X(int x) const { return Area.left + MulDiv(x, Area.right - Area.left, ProductPictureWidth); }
  int Y(int y) const { return Area.top + MulDiv(y, Area.bottom - Area.top, ProductPictureHeight); }
};

TRIVERTEX Vertex(int x, int y, COLORREF colour) {
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
  return vertex;
}

void PaintBackground(const TPainter& p) {
  TRIVERTEX vertices[] = {Vertex(p.Area.left, p.Area.top, Night),
                          Vertex(p.Area.right, p.Area.bottom, Deep)};
  GRADIENT_RECT rect{0, 1};
  GradientFill(p.Dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

// A database drum: a cylinder seen from slightly above.
void PaintDrum(const TPainter& p, int left, int top, int width, int height, COLORREF colour) {
  const int lid = height / 4;
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, 1,
                       RGB(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2));
  HGDIOBJ oldBrush = SelectObject(p.Dc, brush);
  HGDIOBJ oldPen = SelectObject(p.Dc, pen);
  Ellipse(p.Dc, p.X(left), p.Y(top + height - lid), p.X(left + width), p.Y(top + height));
  RECT side{p.X(left), p.Y(top + lid / 2), p.X(left + width) + 1, p.Y(top + height - lid / 2)};
  FillRect(p.Dc, &side, brush);
  MoveToEx(p.Dc, side.left, side.top, nullptr);
  LineTo(p.Dc, side.left, side.bottom);
  MoveToEx(p.Dc, side.right - 1, side.top, nullptr);
  LineTo(p.Dc, side.right - 1, side.bottom);
  Ellipse(p.Dc, p.X(left), p.Y(top), p.X(left + width), p.Y(top + lid));
  SelectObject(p.Dc, oldBrush);
  SelectObject(p.Dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void PaintArrow(const TPainter& p, int x, int top, int bottom) {
  HBRUSH brush = CreateSolidBrush(Teal);
  HPEN pen = CreatePen(PS_SOLID, MulDiv(3, p.Dpi, 96), Teal);
  HGDIOBJ oldBrush = SelectObject(p.Dc, brush);
  HGDIOBJ oldPen = SelectObject(p.Dc, pen);
  MoveToEx(p.Dc, p.X(x), p.Y(top), nullptr);
  LineTo(p.Dc, p.X(x), p.Y(bottom - 8));
  SelectObject(p.Dc, GetStockObject(NULL_PEN));
  const POINT head[] = {
      {p.X(x - 8), p.Y(bottom - 10)}, {p.X(x + 8), p.Y(bottom - 10)}, {p.X(x), p.Y(bottom)}};
  Polygon(p.Dc, head, 3);
  SelectObject(p.Dc, oldBrush);
  SelectObject(p.Dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void PaintText(const TPainter& p, int top, int height, std::wstring_view text, int size, bool bold,
               COLORREF colour) {
  HFONT font = CreateFontW(-MulDiv(size, p.Area.bottom - p.Area.top, ProductPictureHeight), 0, 0, 0,
                           bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
  HGDIOBJ oldFont = SelectObject(p.Dc, font);
  SetBkMode(p.Dc, TRANSPARENT);
  SetTextColor(p.Dc, colour);
  RECT box{p.Area.left, p.Y(top), p.Area.right, p.Y(top + height)};
  DrawTextW(p.Dc, text.data(), static_cast<int>(text.size()), &box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(p.Dc, oldFont);
  DeleteObject(font);
}

}  // namespace

void PaintProductPicture(HDC dc, const RECT& area, int dpi) {
  const TPainter p{dc, area, dpi};
  PaintBackground(p);
  PaintText(p, 10, 28, L"ZYNTRA", 19, true, RGB(255, 255, 255));
  RECT rule{p.X(30), p.Y(40), p.X(ProductPictureWidth - 30), p.Y(42)};
  HBRUSH teal = CreateSolidBrush(Teal);
  FillRect(dc, &rule, teal);
  DeleteObject(teal);
  PaintDrum(p, 38, 62, 44, 46, Steel);
  PaintArrow(p, ProductPictureWidth / 2, 116, 146);
  PaintDrum(p, 34, 154, 52, 54, Teal);
  PaintText(p, 214, 18, L"Migration", 13, false, RGB(255, 255, 255));
  PaintText(p, 230, 18, L"Wizard", 13, false, RGB(190, 235, 228));
}

}  // namespace migwizard
