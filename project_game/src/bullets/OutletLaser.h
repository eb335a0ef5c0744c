#pragma once
// An outlet of the laser cannon: a mount on the ship with a heading offset
// whose every shot is an instant laser along it, the length of the play
// field's height. The server damages the nearest enemy sphere the laser
// touches within its beam width and has the clients draw the shot up to
// there. OutletLaser (100, look 0, half width 4) is the weakest; OutletLaser1
// to OutletLaser3 (200, 300, 400; looks 1 to 3; half widths 6, 8, 10) its
// variants. Every laser deals damage of kind 2.

#include <cstdint>

#include "bullets/BulletOutlet.h"
#include "bullets/BulletVariant.h"
#include "world/ShipOutlet.h"

class OutletLaser : public BulletOutlet, public ShipOutlet {
  QEL_DECLARE_CLASS(OutletLaser)

 public:
  struct Variant {
    const char* className;
    int32_t damage;
    int32_t laserKind;
    float beamWidth;
  };
  static const Variant variants[4];

  OutletLaser();
  void applyVariant(const Variant& variant);

  // The children, then the heading follows the ship's.
  void tick(double time, double delta) override;
  // GameObject's, then angleOffset as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  // ShipOutlet: setup with the offset (the spread is not the laser's), and
  // one laser shot. On a machine that does not decide hits, or while the
  // owner has no ship, the shot traces nothing.
  void setupOutlet(PlayerInfo* owner, V3 mount, float angleOffset, float spread) override;
  void server_onFire() override;

  // The senders: each runs its call on every side it is for.
  void setup(PlayerInfo* owner, V3 mount, float angleOffset);
  void showShot(bool bHit, float length, float surfaceAngle);
  // The set-up's body: a peer's owner that is no player record, or values
  // that are not finite, are refused.
  void local_setup(QelBase* owner, V3 mount, float angleOffset);
  // On the clients: a laser shot of the outlet's look and the length from
  // the muzzle along its heading, in the beam layer. A length that is not
  // finite, negative or longer than four field heights is dropped.
  void local_showShot(bool bHit, float length, float surfaceAngle);

  int32_t laserKind = 0;
  float beamWidth = 4.0f;
  float angleOffset = 0.0f;
};

using OutletLaser1 = BulletVariant<OutletLaser, 1>;
using OutletLaser2 = BulletVariant<OutletLaser, 2>;
using OutletLaser3 = BulletVariant<OutletLaser, 3>;
