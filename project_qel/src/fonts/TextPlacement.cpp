/*
 * Sums the pen shifts that the set flags ask for, in whole pixels, and converts to float only at
 * the end.
 */
#include "fonts/TextPlacement.h"

#include "fonts/FontQuad.h"

V3 TextPlacement::offset(uint32_t textFlags, int32_t textWidth, int32_t cellHeight, int32_t uppercaseLine,
                         int32_t baseline) {
  int32_t x = 0, y = 0;
  // Integer halving: a width of 101 moves the pen by -50.
  if (textFlags & FontQuad::FLAG_CENTRED) x -= textWidth / 2;
  if (textFlags & FontQuad::FLAG_RIGHT) x -= textWidth;
  if (textFlags & FontQuad::FLAG_MIDDLE_OF_CELL) y += cellHeight / 2;
  if (textFlags & FontQuad::FLAG_BOTTOM_OF_CELL) y += cellHeight;
  if (textFlags & FontQuad::FLAG_MIDDLE_OF_CAPITALS) y += (uppercaseLine + baseline) / 2;
  if (textFlags & FontQuad::FLAG_BASELINE) y += baseline;
  return V3(float(x), float(y), 0.0f);
}
