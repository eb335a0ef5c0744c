#pragma once
// The weapon power-up: a pulsing atom that raises the collector's weapon one
// power level. Reserved for one player, it carries that player's colour in a
// soft glow, only that player may collect it and it counts in no statistic.
// It drifts backward, against the way the heading turns, and leaves the
// screen if nobody takes it.

#include "base/V3.h"
#include "gfx/Renderable.h"
#include "pickups/Collectible.h"

class PlayerInfo;
class Texture;

class CollectibleAtom : public Collectible {
  QEL_DECLARE_CLASS(CollectibleAtom)

 public:
  // The level at which a further power-up is the max-power bonus.
  static constexpr int32_t MAX_POWER_LEVEL = 20;

  // The sheet "atom" (required), a local frame phase, the glow's skin.
  CollectibleAtom();

  // On the server, on a registered atom: the spawn call on every side.
  void spawn(V3 point, PlayerInfo* player);
  // Places the atom, reserves it for the player record (or for nobody) and
  // gives it its backward drift.
  void local_spawn(V3 point, QelBase* player);

  // The collect test and the drift (removed beyond an edge away from the
  // clients); off the server the frames and the reserved glow.
  void tick(double time, double delta) override;
  // The drift.
  void stepMotion(double delta) override { drift(velocity, delta); }
  // The glow of a reserved atom under the atom.
  void render() override;
  // Collectible's, then the drift.
  void netSerializeState(Packet& packet) override;
  // The collector's weapon one level up, the power-up bonus (and the
  // max-power bonus at level 20).
  void local_collect(HitSphere* sphere) override;

  // Creates, registers and spawns an atom; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(V3 point, PlayerInfo* player);

  Texture* atomSheet;
  float animPhase;
  Renderable glow;
  V3 velocity;  // units per second
};
