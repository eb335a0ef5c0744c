#pragma once
// The golden coin that killed enemies drop: it falls and bounces, spins, and
// gives 100, 1000 or 10000 points. Its value look, frame animation and
// collecting serve the floating coin too.

#include <cstdint>

#include "base/V3.h"
#include "pickups/CollectibleGravityBounce.h"

class Texture;

class CollectibleCoin : public CollectibleGravityBounce {
  QEL_DECLARE_CLASS(CollectibleCoin)

 public:
  // The three values of a coin, smallest first.
  static constexpr int32_t VALUE_COUNT = 3;
  static constexpr uint32_t kCoinColour = 0xFFFAD156u;

  // The sheet "coin" (required), a local frame phase, the first frame.
  CollectibleCoin();

  // On the server, on a registered coin: the spawn call on every side.
  void spawn(int32_t type, V3 point);
  // Leaves in a random direction at 100 to 300 units a second (the session's
  // generator), of that value (0, 1, 2), at the point.
  void local_spawn(int32_t type, V3 point);
  // The value's points and size. Another value is fatal in the program's own
  // code.
  void netPostReplicate() override;
  // The fall, then the frames.
  void tick(double time, double delta) override;
  // The falling pick-up's state, then the value; one outside 0 .. 2 puts the
  // packet into its error state.
  void netSerializeState(Packet& packet) override;
  void local_collect(HitSphere* sphere) override;

  static QelBase* createSpawned(int32_t type, V3 point);

  // The coin colour, and the points and size of the value index (0 .. 2:
  // 100 at 0.6, 1000 at 0.8, 10000 at full size); false for another index.
  static bool showValue(Collectible& coin, int32_t valueIndex);
  // Off the server: the frame phase moves on by delta within [0, 1) and the
  // coin shows frame trunc((n - 1) x phase) of the sheet.
  static void animateFrames(Collectible& coin, const Texture& sheet, float& phase, double delta);
  // Collectible's collecting, "coinSound", and the statistic on every side.
  static void collectCoin(Collectible& coin, HitSphere* sphere);

  int32_t coinType = VALUE_COUNT;
  Texture* coinSheet;
  float animPhase;
};
