#pragma once
// A falling crystal shard showing one skin in a colour.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "base/UString.h"
#include "fx/EffectPiece.h"

class Skin;

class CrystalPiece : public EffectPiece {
 public:
  CrystalPiece(Skin* skin, V3 position, float speed, float size, UColor colour, double timeScale, double preAdvance,
               float angle);
  ~CrystalPiece() override;

  Skin* skin = nullptr;
  float speed = 0.0f;
  float size = 0.0f;
  UColor colour = 0;
  double timeScale = 0.0;
  double preAdvance = 0.0;
  float angle = 0.0f;
};
