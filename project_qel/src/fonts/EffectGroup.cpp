/*
 * Lays out a timed message as child objects. A temporary TextLine block does the wrapping, and
 * each run of its lines becomes either one fading label or, through addLetters, an object per
 * glyph and per accent. One pen position x runs through the runs of a line in both modes, and y
 * goes down by a line height after each line. The timing is handed to the children when they are
 * made, so afterwards tick just watches whether there are still children left.
 */
#include "fonts/EffectGroup.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "fonts/ColourMarkup.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fonts/TextLine.h"
#include "fonts/TextLineObject.h"
#include "fonts/TextRun.h"
#include "gfx/QelGraphics.h"
#include "gfx/Skin.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"

namespace {

constexpr UColor kOpaqueWhite = 0xFFFFFFFF;
constexpr double kLabelFade = 1.0;
constexpr float kLineSpacing = 1.25f;

} // namespace

EffectGroup::EffectGroup(FontQuad* font, const V3& position, bool bAnimate, uint32_t flags)
    : pFont(font), textPosition(position), bAnimateLetters(bAnimate), textFlags(flags) {
  const QelGraphics* g = qelCore ? qelCore->pQelGraphics.get() : nullptr;
  wrapWidth = float(g ? g->screenWidth : kLogicalScreenWidth);
}

EffectGroup::~EffectGroup() = default;

void EffectGroup::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // A group that has not shown a text yet is empty too: it is marked dead at its first tick unless
  // showText comes first or bRemoveWhenEmpty is cleared.
  if (bRemoveWhenEmpty && !pFirstChild) bDead = true;
}

float EffectGroup::addLetters(const UString& text, UColor colour, float x, float y, float lineCentre,
                              float lineWidth, double duration) {
  auto addLetter = [&](Skin* skin, float targetX, float targetY) {
    TextLineObject* letter = new TextLineObject();
    letter->setSkin(skin);
    letter->color = colour;
    letter->bDecoration = true;
    letter->targetPosition = V3(targetX, targetY, textPosition.z);
    letter->lineCentreX = lineCentre;
    // A line of width 0 or less (a narrow glyph with negative spacing) has no
    // extent to measure along: its letters count as in its middle.
    letter->linePosition = lineWidth > 0.0f ? (targetX - lineCentre) / (lineWidth * 0.5f) : 0.0f;
    // linePosition runs from about -1 at the left end of the line over 0 in its middle to about 1
    // at the right end, so the delay is 0 to 0.25 seconds. The hold time loses it twice: with a
    // duration of 3, a middle letter holds for 3 seconds and one at the end for 2.5.
    letter->startDelay = std::fabs(double(letter->linePosition)) * 0.25;
    letter->holdTime = duration - 2.0 * letter->startDelay;
    addChild(letter);
  };
  for (const char16_t c : text) {
    const FontSymbol& symbol = *pFont->getSymbol(c);
    if (symbol.pBaseQuad) addLetter(symbol.pBaseQuad, x + float(int32_t(symbol.pBaseQuad->width * 0.5f)), y);
    if (symbol.pAccentQuad)
      addLetter(symbol.pAccentQuad,
                x + float(int32_t(symbol.pAccentQuad->width * 0.5f)) + float(symbol.accentOffsetX),
                y + float(symbol.accentOffsetY));
    // Characters without a glyph, such as the space, make no letter but still move the pen.
    x += float(pFont->getAdvance(symbol, true));
  }
  return x;
}

void EffectGroup::showText(const UString& text, double duration) {
  while (pLastChild) pLastChild->release();
  if (text.empty()) return;
  const float lineHeight = kLineSpacing * float(pFont->fontHeight);
  TextLine block(pFont, text, wrapWidth, lineHeight);
  const bool bLetters = bAnimateLetters && !TextLine::isRightToLeft();

  float y = textPosition.y;
  // y grows upwards, so the block is raised to put its middle or its bottom at textPosition: a
  // height of 75 raises it by 37 or by 75.
  if (textFlags & FontQuad::FLAG_MIDDLE_OF_CELL) y += float(int32_t(block.height * 0.5f));
  if (textFlags & FontQuad::FLAG_BOTTOM_OF_CELL) y += block.height;
  for (ChildIterator lines(&block, CHILD_INCLUDE_HIDDEN); !lines.bAtEnd; lines.step()) {
    TextLine* line = lines.get<TextLine>();
    float x = textPosition.x;
    if (textFlags & FontQuad::FLAG_CENTRED) x -= float(int32_t(line->width * 0.5f));
    if (textFlags & FontQuad::FLAG_RIGHT) x -= line->width;
    const float centre = x + float(int32_t(line->width * 0.5f));
    for (ChildIterator runs(line, CHILD_INCLUDE_HIDDEN); !runs.bAtEnd; runs.step()) {
      TextRun* run = runs.get<TextRun>();
      // The value 1 is a marker with an alpha of 0, not a colour to draw with, so it must be
      // replaced before it reaches a letter or label.
      const UColor colour = run->colour == ColourMarkup::DEFAULT_COLOUR ? kOpaqueWhite : run->colour;
      if (bLetters) {
        x = addLetters(run->text, colour, x, y, centre, line->width, duration);
        continue;
      }
      TextLabel* label = new TextLabel(V3(x, y, textPosition.z), run->text, pFont, colour);
      label->duration = duration;
      label->fadeIn = label->fadeOut = kLabelFade;
      label->textFlags = 0x03;
      label->bShadow = false;
      addChild(label);
      x += run->width;
    }
    y -= lineHeight;
  }
}
