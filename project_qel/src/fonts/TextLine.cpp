/*
 * Cuts a marked-up line into coloured child runs and adds up their widths as they are made.
 */
#include "fonts/TextLine.h"

#include "fonts/ColourMarkup.h"
#include "fonts/TextRun.h"

TextLine::TextLine(FontQuad* font, UColor startColour, const UString& text) {
  auto addRun = [&](const UString& piece, UColor colour) {
    TextRun* run = new TextRun(font, colour, piece);
    addChild(run);
    width += run->width;
  };
  if (text.empty()) {
    addRun(text, startColour);
    endColour = startColour;
    return;
  }
  // The colour returned here carries over to the following line.
  endColour = ColourMarkup::forEachPiece(text, startColour, [&](const UString& piece, UColor colour) {
    if (!piece.empty()) addRun(piece, colour);
  });
}
