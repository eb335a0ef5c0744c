/*
 * Runs a label through delay, fades and removal in tick, while render reads the same delay and age
 * to decide whether to draw.
 */
#include "fonts/TextLabel.h"

#include <algorithm>

#include "fonts/FontQuad.h"

TextLabel::TextLabel(const V3& position, const UString& text, FontQuad* font, UColor colour)
    : font(font), text(text) {
  this->position = position;
  color = colour;
  updateXform();
}

TextLabel::~TextLabel() = default;

void TextLabel::setAlpha(uint32_t alpha) { color = (color & 0x00FFFFFFu) | (alpha << 24); }

void TextLabel::tick(double, double step) {
  if (delay > 0.0) {
    delay -= step;
    if (delay > 0.0) return;
  }
  if (age < duration) {
    // Clamping keeps the fade-out at or above 0. With duration 2 and fadeOut 0.5, age 1.75 gives
    // alpha 127. Where the fades overlap, the fade-in wins.
    age = std::min(age + step, duration);
    if (fadeIn <= 0.0 && fadeOut <= 0.0) return;
    if (age < fadeIn) setAlpha(uint32_t(255.0 * age / fadeIn));
    else if (age > duration - fadeOut) setAlpha(uint32_t(255.0 * (duration - age) / fadeOut));
    else setAlpha(255);
    return;
  }
  // Reached one tick after the age meets the duration.
  if (bRemoveWhenDone) bDead = true;
}

void TextLabel::render() {
  if (bNoRender || delay > 0.0 || age >= duration) return;
  if (bShadow) {
    // Black, with alpha 64 under an opaque label and 32 at alpha 128.
    const UColor shadow = uint32_t(64 * (color >> 24) / 255) << 24;
    font->drawTextWithShadow(this, uint32_t(textFlags), SHADOW_OFFSET, shadow, text);
  } else {
    font->drawText(this, uint32_t(textFlags), text);
  }
}
