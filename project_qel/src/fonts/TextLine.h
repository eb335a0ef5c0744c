#pragma once
// A text with colour markup laid out for a bitmap font, in one of two forms.
//
// Line form: one line, split into TextRun children in text order, each in one
// colour. Empty stretches between marks make no run; an empty line makes one
// empty run. The colour in effect at the end of the line is kept for the next
// line of a block.
//
// Block form: the text word-wrapped to a width into line-form TextLine
// children, top line first, each line starting in the colour the line above
// ended in. Spaces and '|' are the break characters, '|' a forced break; the
// break character where a line is cut is dropped, and a word wider than the
// width stands alone on its line. In a language that reads right to left the
// text is stored in display order, so the top line is the end of the stored
// text and the search for breaks runs backwards from it.
//
// Either form describes layout only; it draws nothing.

#include "base/UString.h"
#include "object/QelBase.h"

class FontQuad;

class TextLine : public QelBase {
 public:
  // Line form: splits and measures the line, which starts in startColour (1:
  // the default colour).
  TextLine(FontQuad* font, UColor startColour, const UString& text);
  // Block form: wraps the text to wrapWidth. A negative line height is the
  // font's fontHeight. An empty text gives one empty line and sizes 0.
  TextLine(FontQuad* font, const UString& text, float wrapWidth, float givenLineHeight);

  // Whether the current language reads from right to left.
  static bool isRightToLeft();

  // Line form: the sum of the runs' widths. Block form: the widest line's.
  float width = 0.0f;
  // Line form: the colour in effect at the end of the line (1: the default colour).
  UColor endColour = 1;
  // Block form: from the top of the first line to the bottom of the last
  // line's cell: lines x lineHeight - (lineHeight - fontHeight).
  float height = 0.0f;
  // Block form: the distance between the tops of two lines.
  float lineHeight = 0.0f;

 private:
  // Appends the next line (block form); returns the colour it ends in.
  UColor addLine(FontQuad* font, UColor colour, const UString& text);
};
