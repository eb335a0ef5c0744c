#pragma once
// The common part of the pieces that particle groups create: a Renderable at
// the burst's position that ends one second after it was made. It draws
// nothing from the random generator, so the order of the group's draws is the
// group's own.

#include "gfx/Renderable.h"

class EffectPiece : public Renderable {
 public:
  // How long a piece lives, in seconds.
  static constexpr double kLifetime = 1.0;

  // At the position (no transform is computed until the piece moves).
  explicit EffectPiece(V3 position);
  ~EffectPiece() override;

  // QelBase's tick (the age grows), then the end once the age exceeds the lifetime.
  void tick(double time, double delta) override;
};
