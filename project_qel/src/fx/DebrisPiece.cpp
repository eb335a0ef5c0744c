#include "fx/DebrisPiece.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"

using R = EffectRules;

DebrisPiece::DebrisPiece(Texture* sheet, V3 at, float speed, float size, bool fade, double timeScale,
                         double preAdvance, float angle)
    : sheet(sheet), size(size), fade(fade), timeScale(timeScale) {
  velocity = V3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
  simPosition = R::preAdvanced(at, velocity, preAdvance);
  // Drawn where it starts, so that a draw before the first tick judges its
  // visibility there.
  position = simPosition;
  lifeScale = timeScale * (1.0 + 0.5 * double(R::random()));
  phase = R::random();
  const float sign = R::randomSign();
  spin = sign * (0.25f + 0.75f * R::random());
  setScale(size, size, 1.0f);
  rotation.z = R::kTwoPi * R::random();
  updateXform();
}

DebrisPiece::~DebrisPiece() = default;

void DebrisPiece::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double dt = timeScale * delta;
  velocity.y = R::fallSpeed(velocity.y, delta, timeScale);
  simPosition += velocity * float(dt);

  float s = size;
  if (fade) s = size * float(std::clamp((lifeScale * R::age(*this) - 1.5) * -2.0, 0.0, 1.0));

  phase = R::wrapPhase(phase + spin * float(delta));
  if (sheet) {
    if (Skin* frame = R::frameByPhase(*sheet, phase)) pSkin = frame;
  }

  position = simPosition;
  scale = V3(s, s, 1.0f);
  updateXform();
  if (!bVisible || s == 0.0f) R::end(*this);
}
