/*
 * Wraps a label's text into a temporary layout tree of lines and runs, then walks that tree once
 * and makes a child label for each run. The tree serves the constructor alone; afterwards tick
 * just watches for the children to run out.
 */
#include "fonts/TextBlock.h"

#include "fonts/ColourMarkup.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "object/ChildIterator.h"

TextBlock::TextBlock(const TextLabel& label, int32_t wrapWidth) : bRemoveWhenEmpty(label.bRemoveWhenDone) {
  FontQuad* font = label.font;
  const uint32_t flags = uint32_t(label.textFlags);
  TextLine block(font, label.text, float(wrapWidth), float(font->fontHeight));
  width = block.width;
  height = block.height;

  // The vertical anchor moves the whole block, so it is applied once, before the first line.
  float y = label.position.y;
  if (flags & FontQuad::FLAG_MIDDLE_OF_CELL) y += float(int32_t(height * 0.5f));
  if (flags & FontQuad::FLAG_BOTTOM_OF_CELL) y += float(int32_t(height));
  for (ChildIterator lines(&block, CHILD_INCLUDE_HIDDEN); !lines.bAtEnd; lines.step()) {
    TextLine* line = lines.get<TextLine>();
    float x = label.position.x;
    if (flags & FontQuad::FLAG_CENTRED) x -= float(int32_t(line->width * 0.5f));
    if (flags & FontQuad::FLAG_RIGHT) x -= float(int32_t(line->width));
    for (ChildIterator runs(line, CHILD_INCLUDE_HIDDEN); !runs.bAtEnd; runs.step()) {
      const TextRun* run = runs.get<TextRun>();
      const UColor colour = run->colour == ColourMarkup::DEFAULT_COLOUR ? label.color : run->colour;
      TextLabel* piece = new TextLabel(V3(x, y, label.position.z), run->text, font, colour);
      // Left and top, because x and y already contain the anchor; the label's own flags would
      // shift every piece a second time.
      piece->textFlags = 0x03;
      piece->bRemoveWhenDone = label.bRemoveWhenDone;
      piece->bShadow = label.bShadow;
      piece->delay = label.delay;
      piece->duration = label.duration;
      piece->fadeIn = label.fadeIn;
      piece->fadeOut = label.fadeOut;
      addChild(piece);
      x += run->width;
    }
    y -= float(font->fontHeight);
  }
}

TextBlock::~TextBlock() = default;

void TextBlock::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // Without the flag an empty block stays alive.
  if (bRemoveWhenEmpty && !pFirstChild) bDead = true;
}
