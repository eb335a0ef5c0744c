/*
 * Animates a skin about a line centre: it flies out to its target with a slight overshoot, rests
 * there, then stretches and fades while moving on outwards. Everything is computed afresh from
 * timeInState in each tick.
 */
#include "fonts/TextLineObject.h"

#include <algorithm>
#include <cmath>

#include "gfx/Skin.h"

namespace {

// 5 pi / 8: sin(p x kOvershootAngle) / sin(kOvershootAngle) rises past 1 (to
// about 1.082 at p = 0.8) and ends at 1.
constexpr double kOvershootAngle = 1.9634955;

} // namespace

TextLineObject::TextLineObject() = default;

TextLineObject::~TextLineObject() = default;

void TextLineObject::setAlpha(double alpha) { color = (color & 0x00FFFFFFu) | UColor(alpha) << 24; }

void TextLineObject::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double t = timeInState, d = startDelay, h = holdTime;
  if (t > d + h) {
    bDead = true;
    return;
  }
  if (!pSkin) return;
  const float w = pSkin->width;
  const V3 target = targetPosition;
  const float c = lineCentreX;
  if (t < d + FLIGHT_TIME) {
    const double p = std::clamp((t - d) / FLIGHT_TIME, 0.0, 1.0);
    const float s = float(std::sin(p * kOvershootAngle) / std::sin(kOvershootAngle));
    // The scale is set first because the position uses scale.x to keep the skin centred. With
    // centre 400 and target 500 the overshoot peaks near 508.
    setScale(1.0f - (1.0f - s) * (1.0f - s), 1.0f, 1.0f);
    setPosition(c + (target.x - c) * s - w * scale.x * 0.5f, target.y, target.z);
    setAlpha(p * p * 255.0);
  } else {
    // p stays 0 during the rest, giving scale 1 and full alpha. The rest joins the flight smoothly
    // if holdTime is at least twice FLIGHT_TIME. At p = 0.5, q is 0.75 and the scale 6.25.
    const double p = std::clamp((t - (d + h - FLIGHT_TIME)) / FLIGHT_TIME, 0.0, 1.0);
    const float q = float(1.0 - (1.0 - p) * (1.0 - p));
    setScale(1.0f + 7.0f * q, 1.0f, 1.0f);
    setPosition(target.x + (target.x - c) * 4.0f * q - w * scale.x * 0.5f, target.y, target.z);
    setAlpha(255.0 * (1.0 - double(q)));
  }
}
