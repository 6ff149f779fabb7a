// The product picture at the left of the wizard's pages, painted with GDI: a
// night-blue gradient, the product's name, a grey database drum converted
// into a teal one, and "Migration Wizard". 120 by 260 pixels at 96 DPI.
#pragma once

#include "WinApi.h"

namespace migwizard {

inline constexpr int ProductPictureWidth = 120;
inline constexpr int ProductPictureHeight = 260;

// Paints the picture into `area` of `dc`, scaled to the area's size.
void PaintProductPicture(HDC dc, const RECT& area, int dpi);

}  // namespace migwizard
