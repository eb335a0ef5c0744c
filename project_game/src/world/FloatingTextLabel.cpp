/*
 * Sets up a drifting label and moves it after the base tick.
 */
#include "world/FloatingTextLabel.h"

FloatingTextLabel::FloatingTextLabel(FontQuad* font, const V3& position, const UString& text, UColor colour,
                                     const V3& velocity, double duration)
    : TextLabel(position, text, font, colour), velocity(velocity) {
  // The parameter hides the member, hence this->.
  this->duration = duration;
  fadeOut = 0.25;
  bShadow = false;
  textFlags = 132;
}

void FloatingTextLabel::tick(double time, double delta) {
  TextLabel::tick(time, delta);
  const float d = float(delta);
  // Velocity is per second: 20 over 0.05 s moves 1 unit.
  setPosition(position.x + velocity.x * d, position.y + velocity.y * d, position.z + velocity.z * d);
}
