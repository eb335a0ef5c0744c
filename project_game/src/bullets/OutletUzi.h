#pragma once
// An outlet of the riddler: at every shot one instant ray in a random
// direction inside a fan about its heading, squared toward the fan's middle,
// reaching the play field's width plus height. The server draws the ray from
// the game's own generator, damages the first enemy sphere on it (80, damage
// kind 64) and has the clients draw a tracer to where it ends and a spark
// there.

#include "bullets/BulletOutlet.h"
#include "world/ShipOutlet.h"

class OutletUzi : public BulletOutlet, public ShipOutlet {
  QEL_DECLARE_CLASS(OutletUzi)

 public:
  OutletUzi();

  // The children, then the heading follows the ship's.
  void tick(double time, double delta) override;
  // GameObject's, then angleOffset and spread as 16-bit floats.
  void netSerializeState(Packet& packet) override;

  // ShipOutlet: the set-up call, and one ray. On a machine that does not
  // decide hits, or while the owner has no ship, the ray traces nothing.
  void setupOutlet(PlayerInfo* owner, V3 mount, float angleOffset, float spread) override;
  void server_onFire() override;

  // The senders: each runs its call on every side it is for.
  void setup(PlayerInfo* owner, V3 mount, float angleOffset, float spread);
  void showImpact(V3 from, V3 to);
  // The set-up's body: a peer's owner that is no player record, or values
  // that are not finite, are refused.
  void local_setup(QelBase* owner, V3 mount, float angleOffset, float spread);
  // On the clients: the tracer from the muzzle to the end in the beam layer
  // and, from detail 1, a spark at the end back toward the gun in the effect
  // layer. Points that are not finite, or farther apart than four reaches,
  // are dropped.
  void local_showImpact(V3 from, V3 to);

  float angleOffset = 0.0f;
  float spread = 0.0f;
};
