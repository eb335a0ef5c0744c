#pragma once
// The claw at the end of a launch arm: a joint that holds a cargo (an energy
// ball) meant for one player and throws it when that player's ship crosses
// the launch sector beside the claw, or at once when the arm forces the
// throw. Its hit sphere and the cargo's picture take their size from the
// claw's size.

#include <cstdint>

#include "bosses/CrabSegment5.h"
#include "gfx/Renderable.h"
#include "object/TargetLink.h"

class CrabSegment5Launch : public CrabSegment5 {
  QEL_DECLARE_CLASS(CrabSegment5Launch)

 public:
  enum Cargo : int32_t { CARGO_NONE, CARGO_ENERGY_BALL };
  static constexpr float kSphereRadius = 24.0f;
  static constexpr float kCargoScaleDivisor = 1.25f;
  static constexpr float kBallSpeed = 256.0f;
  static constexpr float kBallSize = 0.35f;
  static constexpr uint32_t kBallColour = 0xFFFFFFFFu;
  static constexpr float kSectorLength = 1024.0f;
  static constexpr uint32_t kSectorApexColour = 0x2000FFFFu;
  static constexpr uint32_t kSectorFarColour = 0x40FFFFFFu;

  CrabSegment5Launch();

  // The joint's tick, the cargo in the claw's frame; on the server the
  // sector test and the throw of a loaded claw; the forced throw is cleared
  // on every side.
  void tick(double time, double delta) override;
  // The claw, then the cargo; under the enemies' debug bit the sector.
  void render() override;
  // The joint's state, then target, cargo type and the forced throw.
  void netSerializeState(Packet& packet) override;
  // The spheres among the crash targets, the cargo's scale and its skin.
  void netPostReplicate() override;
  // The joint's place step, then the hit sphere (radius 24 x size).
  void local_place(V3 at, float newScale, float newSize, bool mirrored) override;
  // No skin for no cargo, "energyBallLaunch:0" for the ball.
  virtual void updateCargoSkin();

  // Stores a cargo type (0 or 1; another from a peer is dropped and logged)
  // and shows it.
  void local_setCargo(int32_t type);
  void local_setLinkedObject(QelBase* object);
  // A ball from the point along the angle when one is loaded; the claw is
  // empty afterwards in every case.
  void local_launch(V3 at, float angle);
  void local_setFlag(bool flag);

  // The senders: each runs its call on every side.
  void place(V3 at, float newScale, float newSize, bool mirrored);
  void setCargo(int32_t type);
  void setLinkedObject(QelBase* object);
  void launch(V3 at, float angle);
  void setFlag(bool flag);

  // The heading of the claw in the world (its local x axis), the throw's
  // angle (a quarter turn from it, to the arm's outer side) and the sector's
  // middle direction.
  float heading();
  float launchAngle();
  float sectorDirection();
  V3 launchPoint();

  float sectorWidth;
  Renderable cargo;
  int32_t cargoType = CARGO_NONE;
  TargetLink target;
  bool bForceLaunch = false;

 private:
  // On the server: whether the target's ship has an active sphere in the sector.
  bool targetInSector();
  // The launch sector as a triangle from the launch point, kSectorLength long.
  void drawSector();
  float side() const { return bMirrored ? -1.0f : 1.0f; }
};
