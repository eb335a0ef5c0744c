#pragma once
// A particle showing one skin, thrown off at an angle; rate is 1 / its lifetime.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "fx/EffectPiece.h"

class Skin;

class SkinParticle : public EffectPiece {
 public:
  SkinParticle(Skin* skin, V3 position, float speed, float size, double rate, float angle);
  ~SkinParticle() override;

  Skin* skin = nullptr;
  float speed = 0.0f;
  float size = 0.0f;
  double rate = 0.0;
  float angle = 0.0f;
};
