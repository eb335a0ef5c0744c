#pragma once
// The special weapon that every ship carries: a launch lays a mine bomb when
// the session's mine-bombs option is on, else fires a special missile for
// the centre of the play field. Every side runs the launch itself from the
// launch call, so every side makes its own copy under the same UID; the
// angle plays no part.
//
// The special weapon's button and missile count sit in its base, which hands
// each launch to local_launch with the ship's position and heading.

#include "weapons/SpecialWeapon.h"

class GameWorld;

class MissileLauncher : public SpecialWeapon {
  QEL_DECLARE_CLASS(MissileLauncher)

 public:
  // The controller's option that lays mine bombs in place of missiles.
  static constexpr int32_t kMineBombsUnlockable = 18;

  // A mine or a missile at the point (z 0), owned by the launcher's player,
  // registered, constructed, post-replicated and put into the player bullet
  // layer; the missile with "missileLaunch". Also the body of the launcher's
  // own launch call, which is registered and never sent.
  void local_launch(V3 at, float angle) override;

  // Whether the controller's session lays mine bombs.
  static bool laysMines(const GameWorld& gc);

  // From a peer, a launch only while the launcher has its player.
  bool acceptsCall(const RPC& call, UString& why) const override;
};
