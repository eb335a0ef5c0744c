/*
 * Shows a text for a limited time inside a stretchable frame. setText() measures the text, sizes
 * the frame around it and starts the countdown that tick() runs down; render() draws nothing once
 * it has reached 0. The text is not a child but is placed run by run in renderText(), from the
 * frame's size and the bubble's position and scale.
 */
#include "overlays/SpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "gfx/FrameSkin.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "menus/MenuItem.h"
#include "object/ChildIterator.h"

namespace {

// The frame's ends keep their size; the margin of the text inside it.
constexpr int32_t BORDER_SIDES = 25;
constexpr int32_t BORDER_TOP_BOTTOM = 15;
constexpr float TEXT_MARGIN = 10.0f;
constexpr float MINIMUM_SIZE = 40.0f;
// The frame's anchor, on the numeric keypad: its bottom-left corner.
constexpr int FRAME_ANCHOR = 1;
constexpr uint32_t TEXT_FLAGS = 3;
constexpr float SHADOW_DROP = 2.0f;

constexpr double SECONDS_PER_CHARACTER = 0.1;
constexpr double MINIMUM_SECONDS = 2.5;

} // namespace

SpeechBubble::SpeechBubble(int frameStyle_, bool bAlternate)
    : frameStyle(frameStyle_), textColour(bAlternate ? ALTERNATE_TEXT_COLOUR : TEXT_COLOUR) {
  // The menu buttons' font: the small one cannot be read at 800 x 480.
  font = MenuItem::gameFont(u"fontMedium");
  // The alternate pictures follow two places after the plain ones: style 1 uses picture 3.
  const UString name = formatString(u"gui-game-speechBubble:%d", bAlternate ? frameStyle + 2 : frameStyle);
  auto* picture = dynamic_cast<Quad*>(qel->pResourceManager->find(true, name));
  if (!picture) QEL_FATAL(u"Could not find resource '%s'.", name);
  auto* frame = new FrameSkin(picture);
  frame->setBorders(BORDER_SIDES, BORDER_TOP_BOTTOM, BORDER_TOP_BOTTOM, BORDER_SIDES);
  frame->setAlignment(FRAME_ANCHOR);
  setSkin(frame);
  // The frame was allocated here, so the bubble has to own it.
  bOwnsSkin = true;
  // An empty text keeps the bubble hidden until a real one is set.
  setText(UString(), 0.0f, 0.0);
}

SpeechBubble::~SpeechBubble() = default;

// The unchecked cast relies on the constructor's skin staying in place; no other kind of skin may
// be set on a bubble.
FrameSkin* SpeechBubble::getFrame() const { return static_cast<FrameSkin*>(pSkin); }

void SpeechBubble::setText(const UString& text, float maxWidth, double seconds) {
  if (text.empty()) {
    timeLeft = 0.0;
    return;
  }
  // Without a given time, 10 characters get the minimum of 2.5 seconds and 40 characters get 4.
  timeLeft = seconds > 0.0 ? seconds : std::max(MINIMUM_SECONDS, SECONDS_PER_CHARACTER * double(text.size()));
  if (maxWidth <= 0.0f) maxWidth = float(kLogicalScreenWidth / 3);
  const float room = maxWidth - 2.0f * TEXT_MARGIN;
  textBlock = new TextLine(font, text, room, -1.0f);
  // A word wider than the room stands alone on its line: the text is then
  // drawn smaller, so that the bubble keeps to the width it was given.
  textScale = textBlock->width > room && room > 0.0f ? room / textBlock->width : 1.0f;
  FrameSkin* frame = getFrame();
  frame->layout(std::max(MINIMUM_SIZE, std::floor(textBlock->width * textScale + 2.0f * TEXT_MARGIN)),
                std::max(MINIMUM_SIZE, std::floor(textBlock->height * textScale + 2.0f * TEXT_MARGIN)));
  frame->setAlignment(FRAME_ANCHOR);
  updateXform();
}

void SpeechBubble::tick(double time, double step) {
  QelBase::tick(time, step);
  timeLeft -= step;
  // Without bRemoveWhenDone the bubble merely stops drawing and can be given a new text.
  if (timeLeft <= 0.0 && bRemoveWhenDone) bDead = true;
}

void SpeechBubble::render() {
  if (timeLeft <= 0.0) return;
  // The shadow is the frame itself, drawn first and 2 lower in another colour. Position and colour
  // are put back, since the frame and text that follow use them.
  if (qel->pQelGraphics->bTextShadows) {
    const V3 at = position;
    const UColor ownColour = color;
    setPosition(at.x, at.y - SHADOW_DROP, at.z);
    color = SHADOW_COLOUR;
    Renderable::render();
    color = ownColour;
    setPosition(at.x, at.y, at.z);
  }
  Renderable::render();
  renderText();
}

void SpeechBubble::renderText() {
  if (!textBlock) return;
  const FrameSkin* frame = getFrame();
  // The frame reaches from the position by its size times the scale.
  const float cx = std::floor(position.x + 0.5f * frame->width * scale.x);
  const float cy = std::floor(position.y + 0.5f * frame->height * scale.y);
  // A negative horizontal scale mirrors the frame, and the centre above follows it, but the text
  // keeps a positive scale so that it stays readable.
  const float sx = std::fabs(scale.x) * textScale, sy = scale.y * textScale;
  Renderable placer;
  placer.setScale(sx, sy, 1.0f);
  float y = cy + std::floor((textBlock->height / 2.0f + 5.0f) * sy);
  for (ChildIterator it(textBlock, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* line = dynamic_cast<TextLine*>(it.get<QelBase>());
    if (!line) continue;
    // Centred by its own width: a line of 100 at scale 0.75 starts 38 left of the centre.
    float x = cx + std::floor(-line->width / 2.0f * sx);
    for (ChildIterator r(line, CHILD_INCLUDE_HIDDEN); !r.bAtEnd; r.step()) {
      const auto* run = dynamic_cast<TextRun*>(r.get<QelBase>());
      if (!run) continue;
      // Colour 1 is a marker that stands for the bubble's own text colour.
      placer.color = run->colour == 1 ? textColour : run->colour;
      placer.setPosition(x, y, position.z);
      font->drawText(&placer, TEXT_FLAGS, run->text);
      // Advances by the scaled width, so that the next run joins on without a gap.
      x += run->width * sx;
    }
    y -= textBlock->lineHeight * sy;
  }
}
