#pragma once
// The rocket satellite's rocket: flies straight with an exhaust trail, hits
// the first enemy sphere within 20 of its position and there clears the
// screen of enemy shots on every machine, releases a large shockwave of its
// player's (reach 1000, 1000 falling to 100, kind 2, in two seconds) and,
// where shown, three rings and a screen shake. Its frames run four cycles a
// second.

#include <cstdint>

#include "bullets/Bullet.h"
#include "world/PlayerShot.h"
#include "fx/ExhaustParticles.h"

class PlayerInfo;
class Texture;

class BulletRocket : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletRocket)

 public:
  static constexpr float kReach = 20.0f;
  static constexpr float kFrameRate = 4.0f;
  // The trail starts this far behind the rocket's position.
  static constexpr float kTailOffset = 20.0f;
  static constexpr int kExhaustParticles = 20;
  static constexpr float kBlastRadius = 1000.0f;
  static constexpr int32_t kBlastStartDamage = 1000;
  static constexpr int32_t kBlastEndDamage = 100;
  static constexpr int32_t kBlastDamageTypes = 2;
  static constexpr float kBlastRate = 0.5f;
  struct Ring {
    UColor colour;
    double rate;
  };
  static constexpr Ring kRings[3] = {{0xFFFFFF00u, 0.5}, {0xFFFF8000u, 0.375}, {0xFFFF0000u, 0.25}};

  // The sheet "satelliteRocket" (fatal when it is missing or has no skin),
  // its first frame, the phase from the game random generator, the trail
  // (width 16, speed 256, orange); damage 5000 of kind 2.
  BulletRocket();

  // The flight; on the server the hit walk and the visibility end; where
  // shown the frames and the trail. Nothing in the frame of the launch
  // (waitsForNextFrame).
  void tick(double time, double delta) override;
  // Its steps' steady speed.
  float straightSpeed() const override;
  // The trail first, then GameObject's drawing.
  void render() override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // Bullet's impact; every enemy shot released; where the rules run, the
  // owner's shockwave; where shown the rings, the shake and
  // "explosionMissile".
  void local_impact(HitSphere* sphere, V3 at) override;

  // The straight launch for the parent, then speed.
  virtual void local_launch(QelBase* parent, float x, float y, float angle, float newSpeed);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(PlayerInfo* parent, float x, float y, float z, float angle, float newSpeed);
  // The launch sender for a satellite's fire.
  void launchShot(PlayerInfo* owner, V3 start, float heading, float newSpeed) override;

  Texture* frameSheet = nullptr;
  ExhaustParticles exhaust{kExhaustParticles};
  float speed = 0.0f;
  float framePhase = 0.0f;

 private:
  void animate(double time, double dt);
};
