#pragma once
// Whoever wants to know where texts land (a layout check, a reader of the
// frames) can listen to every text the fonts draw: its characters, colour,
// the point it was placed at, the transform its letters hang from and the
// rectangle of its cell from the top of the capitals down, in world
// coordinates. One listener at a time; none in a normal run, where drawing a
// text costs one test of a pointer more.

#include "base/Matrix4.h"
#include "base/UString.h"
#include "base/V3.h"

class FontQuad;
class Renderable;

class TextDrawListener {
 public:
  struct DrawnText {
    const UString& text;
    UColor colour;
    // The bitmap font whose glyphs draw the text; null for a system font.
    const FontQuad* font;
    // Pen space to world: the glyphs hang down and to the right from its zero
    // point, one after the other by their advances.
    const Matrix4& pen;
    // The placer's position: where the caller put the text.
    V3 anchor;
    // The smallest world rectangle (y up) that holds the text's cells from
    // the top of the capitals to the bottom of the cell.
    float left, bottom, right, top;
  };

  virtual ~TextDrawListener();
  virtual void onTextDrawn(const DrawnText& text) = 0;

  // Reports a text drawn with a pen over a width and between two depths below
  // the pen, in the pen's units.
  static void report(const Renderable& placer, const Renderable& pen, const FontQuad* font, const UString& text,
                     float width, float capitalTop, float cellHeight);

  // The listener that hears every text, or null.
  static TextDrawListener* pListener;
};
