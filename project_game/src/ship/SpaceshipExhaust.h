#pragma once
// The engine flame behind a spaceship: two stacked flame sprites that pulse and
// stretch with the thrust, ten particles streaming backwards from the nozzle,
// and air bubbles instead of a bare stream while the session is under water.
// The owner places it (world position, heading as z rotation), ticks and draws
// it; the particles and bubbles live in world coordinates.

#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "gfx/Renderable.h"
#include "object/QelBase.h"

class Packet;
class SpaceshipExhaustParticle;

class SpaceshipExhaust : public Renderable {
 public:
  SpaceshipExhaust();
  ~SpaceshipExhaust() override;

  // Under water the thrust is an eighth and the width half. A thrust above 1
  // widens the flame too.
  void setThrust(float flameWidth, float thrust);
  // The flame sprites take the colours; the particles take the second one a
  // quarter of the way to white, byte by byte.
  void setColour(UColor colour1, UColor colour2);
  // Hides every particle and gives it a fresh random phase.
  void resetParticles();
  // Starts a new life of the particle at the nozzle.
  void respawnParticle(SpaceshipExhaustParticle& p);

  void tick(double time, double delta) override;
  void render() override;
  void netSerializeState(Packet& packet) override;
  void updateXform() override;

  static constexpr int kParticleCount = 10;

  std::unique_ptr<SpaceshipExhaustParticle[]> particles;
  int32_t particleCount = kParticleCount;
  float lengthScale = 0.0f;
  float widthScale = 0.0f;
  float flameWidth = 0.0f;
  float particleTravel = 0.0f;
  float thrust = 0.0f;
  Renderable flameSprite1;
  Renderable flameSprite2;
  // Holds the air bubbles; ticked, drawn and released with the exhaust.
  QelBase bubbles;
};
