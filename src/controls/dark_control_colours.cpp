/*
 * Holds the GDI drawing helpers that the dark controls share, and the palette's brush holder. Each
 * helper makes a brush or pen for the one call and lets its handle wrapper delete it on return, so
 * callers keep or release nothing. DarkColours instead makes two brushes once from the palette and
 * keeps them for its whole life, because the brush PrepareField returns is handed to the system as
 * the answer to a colour message and must stay valid after that call.
 */
#include "controls/dark_control_colours.h"

#include <algorithm>

namespace vendrel::controls {
namespace {

inline void DeletePen(HPEN h) { ::DeleteObject(h); }
using UniquePen = UniqueHandle<HPEN, &DeletePen>;

}  // namespace

void FillWith(HDC dc, const RECT& area, control_logic::Rgb colour) {
  const UniqueBrush brush(::CreateSolidBrush(ColourRef(colour)));
  if (brush) ::FillRect(dc, &area, brush.get());
}

void FrameWith(HDC dc, const RECT& area, control_logic::Rgb colour) {
  const UniqueBrush brush(::CreateSolidBrush(ColourRef(colour)));
  if (brush) ::FrameRect(dc, &area, brush.get());
}

void DrawDownArrow(HDC dc, const RECT& area, control_logic::Rgb colour) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // half is both the triangle's row count less one and half its top width. For example, a 20 by 15
  // area gives half 3, so rows 7, 5, 3 and 1 pixels wide. The max keeps at least one row in a tiny
  // area.
  const int half = std::max(1, std::min(width, height) / 5);
  const int cx = area.left + width / 2;
  const int top = area.top + (height - half) / 2;
  // rows of shrinking width, so the triangle has no anti-aliasing to depend on
  for (int row = 0; row <= half; ++row) {
    const RECT line{cx - half + row, top + row, cx + half - row + 1, top + row + 1};
    FillWith(dc, line, colour);
  }
}

void DrawCheckMark(HDC dc, const RECT& box, control_logic::Rgb colour) {
  const int size = std::min(box.right - box.left, box.bottom - box.top);
  // For example, a 12-pixel box gets a 2-pixel pen and points (2,6), (5,8) and (9,3) from its
  // corner.
  if (size < 5) return;
  const UniquePen pen(::CreatePen(PS_SOLID, std::max(2, size / 6), ColourRef(colour)));
  if (!pen) return;
  const ScopedSelect select(dc, pen.get());
  const int x = box.left;
  const int y = box.top;
  const POINT points[] = {{x + size * 2 / 9, y + size / 2},
                          {x + size * 4 / 9, y + size * 7 / 10},
                          {x + size * 7 / 9, y + size * 3 / 10}};
  ::Polyline(dc, points, 3);
}

DarkColours::DarkColours(const control_logic::ControlPalette& palette)
    : palette_(palette),
      field_brush_(::CreateSolidBrush(ColourRef(palette.field))),
      background_brush_(::CreateSolidBrush(ColourRef(palette.background))) {}

HBRUSH DarkColours::PrepareField(HDC dc, control_logic::ControlState state) const {
  const control_logic::ControlLook look = control_logic::FieldLook(palette_, state);
  ::SetTextColor(dc, ColourRef(look.text));
  ::SetBkColor(dc, ColourRef(look.fill));
  ::SetBkMode(dc, OPAQUE);
  // The brush must match the fill the look chose, since the system paints around the text with it;
  // any fill other than the field colour gets the background brush.
  return look.fill == palette_.field ? FieldBrush() : BackgroundBrush();
}

}  // namespace vendrel::controls
