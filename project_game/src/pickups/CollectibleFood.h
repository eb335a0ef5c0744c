#pragma once
// The food that killed enemies drop: one of ten kinds, each with its picture,
// its food amount and its points. It falls and bounces, spins as it falls,
// and feeds the player whose ship touches it.

#include <cstdint>

#include "base/V3.h"
#include "pickups/CollectibleGravityBounce.h"

class CollectibleFood : public CollectibleGravityBounce {
  QEL_DECLARE_CLASS(CollectibleFood)

 public:
  static constexpr int32_t KIND_COUNT = 10;
  // The biggest kind, which also gives the super-size bonus.
  static constexpr int32_t BIGGEST_KIND = 9;
  struct Kind {
    int32_t foodAmount;
    int32_t points;
  };
  static const Kind kKinds[KIND_COUNT];

  // Spin rate and phase from the game's generator, local to each side.
  CollectibleFood();

  // On the server, on a registered food: the spawn call on every side.
  void spawn(int32_t type, V3 point);
  // Leaves in a random direction at 100 to 300 units a second (the session's
  // generator: every side alike), of that kind, at the point. A peer's kind
  // outside the table is dropped.
  void local_spawn(int32_t type, V3 point);
  // The kind's amount, points and picture. Another kind is fatal in the
  // program's own code.
  void netPostReplicate() override;
  // The fall, then the spin.
  void tick(double time, double delta) override;
  // The falling pick-up's state, then the kind; a kind outside the table
  // puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // The points, the food amount (and the bonus of the biggest kind) for the
  // collector, the eating sound off the server, the statistics everywhere.
  void local_collect(HitSphere* sphere) override;

  // Creates, registers and spawns a food; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(int32_t type, V3 point);

  int32_t foodAmount = 0;
  int32_t foodType = KIND_COUNT;
  float spinSpeed;  // radians per second
  float spinAngle;  // radians

 private:
  static bool isKnown(int32_t type) { return type >= 0 && type < KIND_COUNT; }
};
