/*
 * Measures the text once, at construction; changing text later leaves width as it was.
 */
#include "fonts/TextRun.h"

#include "fonts/FontQuad.h"

TextRun::TextRun(FontQuad* font, UColor colour, const UString& text) : text(text), colour(colour) {
  width = font->measureText(true, nullptr, 0, text).width;
}
