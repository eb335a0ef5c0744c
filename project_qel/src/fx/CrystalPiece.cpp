#include "fx/CrystalPiece.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"

using R = EffectRules;

CrystalPiece::CrystalPiece(Skin* skin, V3 at, float speed, float size, UColor colour, double timeScale,
                           double preAdvance, float angle)
    : size(size), timeScale(timeScale) {
  pSkin = skin;
  color = colour;
  velocity = V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  simPosition = R::preAdvanced(at, velocity, preAdvance);
  spin = R::kTwoPi * R::random() - R::kPi;
  // Drawn before its first tick where it starts and as large as it starts.
  position = simPosition;
  scale = V3(size, size, 1.0f);
  updateXform();
}

CrystalPiece::~CrystalPiece() = default;

void CrystalPiece::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double dt = timeScale * delta;
  velocity.y = R::fallSpeed(velocity.y, delta, timeScale);
  simPosition += velocity * float(dt);
  const float k = float(std::clamp(R::age(*this) * timeScale, 0.0, 1.0));
  const float s = size * (1.0f - k * k);
  rotation.z += spin * float(delta);
  position = simPosition;
  scale = V3(s, s, 1.0f);
  updateXform();
  if (!bVisible || s == 0.0f) R::end(*this);
}
