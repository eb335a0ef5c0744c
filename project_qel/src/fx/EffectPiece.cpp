/*
 * Ends a piece by its age, checked after the base tick so that this tick's delta already counts.
 */
#include "fx/EffectPiece.h"

#include "fx/EffectRules.h"

EffectPiece::EffectPiece(V3 at) { position = at; }

EffectPiece::~EffectPiece() = default;

void EffectPiece::tick(double time, double delta) {
  Renderable::tick(time, delta);
  if (EffectRules::age(*this) > kLifetime) EffectRules::end(*this);
}
