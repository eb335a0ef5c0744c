#pragma once
// The flame jet behind a rocket, a missile or a round ship: a fixed array of
// elements that start across the nozzle, fly along the direction and fade out,
// those at the jet's edge smaller and shorter-lived than those in its middle.
// A spent element starts again at the nozzle as it is then, so moving the
// nozzle leaves the elements in flight on their course. The owner embeds it,
// sets its nozzle, direction, width, speed, size and colour between ticks,
// ticks and draws it; it never ends by itself.

#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class ExhaustParticle;

class ExhaustParticles : public QelBase {
 public:
  // Two draws an element: its first respawn's, then its starting age. Every
  // element starts hidden and shows from its first respawn, so the jet starts
  // up over a fraction of a second.
  explicit ExhaustParticles(int count);
  ~ExhaustParticles() override;

  // Moves and fades every element; a spent one is respawned. No age, no children.
  void tick(double time, double delta) override;
  // The elements in array order; hidden ones draw nothing.
  void render() override;

  // One draw: where across the nozzle the element starts (u in [-1, 1]).
  void respawn(ExhaustParticle& element);

  V3 nozzle;
  float size = 1.0f;
  // Radians, the direction the jet blows.
  float direction = 0.0f;
  float width = 8.0f;
  // Units per second.
  float speed = 100.0f;
  // Given to respawned elements.
  UColor colour = 0xFFFFFFFFu;
  std::unique_ptr<ExhaustParticle[]> elements;
  int count = 0;
};
