#pragma once
// A rising air bubble with a lifetime in seconds.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "base/UString.h"
#include "fx/EffectPiece.h"

class AirBubble : public EffectPiece {
 public:
  AirBubble(V3 position, float size, UColor colour, double life, float angle, float speed);
  ~AirBubble() override;

  float size = 0.0f;
  UColor colour = 0;
  double life = 0.0;
  float angle = 0.0f;
  float speed = 0.0f;
};
