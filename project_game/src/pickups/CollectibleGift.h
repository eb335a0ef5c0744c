#pragma once
// The wrapped gift that switches the collector's weapon: each gift stands for
// one of the thirteen weapon types, shown by the colours of its box and bow.
// It drifts backward, against the way the heading turns, and leaves the
// screen if nobody takes it. A gift of the weapon in use raises its level by
// one; any other changes the weapon at the current level.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"
#include "pickups/Collectible.h"

class Texture;

class CollectibleGift : public Collectible {
  QEL_DECLARE_CLASS(CollectibleGift)

 public:
  static constexpr int32_t KIND_COUNT = 13;
  // The level at which a further power-up is the max-power bonus.
  static constexpr int32_t MAX_POWER_LEVEL = 20;
  struct Colours {
    uint32_t box, bow;
  };
  static const Colours kColours[KIND_COUNT];

  // The sheets "giftbox" and "giftbow" (required), a local frame phase, the
  // first box frame.
  CollectibleGift();

  // On the server, on a registered gift: the spawn call on every side.
  void spawn(int32_t kind, V3 point);
  // Of that weapon type at the point, with its backward drift; a peer's kind
  // outside 0 .. 12 is dropped.
  void local_spawn(int32_t kind, V3 point);
  // The box and bow colours of the kind; another kind is fatal in the
  // program's own code.
  void netPostReplicate() override;
  // The collect test and the drift (removed beyond an edge away from the
  // clients); off the server the box and bow frames, index for index.
  void tick(double time, double delta) override;
  // The drift.
  void stepMotion(double delta) override { drift(velocity, delta); }
  // The box, then the bow over it.
  void render() override;
  // Collectible's, the kind, then the drift.
  void netSerializeState(Packet& packet) override;
  // The collector's ship gets a weapon of the gift's type (one level up when
  // it is the type in use) and the weapon-switch bonus.
  void local_collect(HitSphere* sphere) override;

  // Creates, registers and spawns a gift; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(int32_t kind, V3 point);

  Texture* boxSheet;
  Texture* bowSheet;
  Renderable bow;
  float animPhase;
  int32_t giftKind = KIND_COUNT;
  V3 velocity;  // units per second

 private:
  static bool isKnown(int32_t kind) { return kind >= 0 && kind < KIND_COUNT; }
};
