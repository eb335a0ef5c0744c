#pragma once
// A tumbling piece of debris whose frames come from a picture sheet, flying off
// at an angle and falling, optionally fading.
//
// For now it keeps what it was made with and ends one second after it was made.

#include "fx/EffectPiece.h"

class Texture;

class DebrisPiece : public EffectPiece {
 public:
  DebrisPiece(Texture* sheet, V3 position, float speed, float size, bool fade, double timeScale, double preAdvance,
              float angle);
  ~DebrisPiece() override;

  Texture* sheet = nullptr;
  float speed = 0.0f;
  float size = 0.0f;
  bool fade = false;
  double timeScale = 0.0;
  double preAdvance = 0.0;
  float angle = 0.0f;
};
