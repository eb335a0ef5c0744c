#pragma once
// A piece of a text line in one colour: its characters without markup, its
// width in the line's font (trailing spacing included, so runs laid end to end
// keep the font's spacing) and its colour (1: the default colour, that of the
// object showing the text). A run describes layout only; it draws nothing.

#include "base/UString.h"
#include "object/QelBase.h"

class FontQuad;

class TextRun : public QelBase {
 public:
  TextRun(FontQuad* font, UColor colour, const UString& text);

  UString text;
  float width = 0.0f;
  UColor colour = 1;
};
