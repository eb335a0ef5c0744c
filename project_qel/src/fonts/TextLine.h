#pragma once
// One line of a text with colour markup, split into TextRun children in text
// order, each in one colour. Empty stretches between marks make no run; an
// empty line makes one empty run. The colour in effect at the end of the line
// is kept for the next line of a block. A line describes layout only; it draws
// nothing.

#include "base/UString.h"
#include "object/QelBase.h"

class FontQuad;

class TextLine : public QelBase {
 public:
  // Splits and measures the line, which starts in startColour (1: the default colour).
  TextLine(FontQuad* font, UColor startColour, const UString& text);

  // The sum of the runs' widths.
  float width = 0.0f;
  // The colour in effect at the end of the line (1: the default colour).
  UColor endColour = 1;
};
