#pragma once
// The fruit that a destroyed cave plant throws out: it flies out along a
// short eased curve, sinks, sways and shrinks away within one to three
// seconds, and is worth 5000 points.

#include "base/V3.h"
#include "pickups/Collectible.h"
#include "world/SpawnedPlant.h"

class CollectiblePlant : public Collectible, public SpawnedPlant {
  QEL_DECLARE_CLASS(CollectiblePlant)

 public:
  static constexpr int32_t kPoints = 5000;

  // "cavePlant:5", a local turn, the sensitivity 0.25.
  CollectiblePlant();

  // On every side: the curve from the point along the angle for the
  // distance, the colour; then duration, sway frequency and sway phase from
  // the session's generator, in that order. The next tick places it.
  void local_spawn(V3 point, float angle, float distance, UColor colour);
  // The sender: runs the spawn on every side.
  void spawn(V3 point, float angle, float distance, UColor colour) override;
  // Age; the server removes it once older than its duration (no collect
  // test in that frame); the eased curve, the sinking, the sway, the
  // shrinking over the last 15 %; then the collect test.
  void tick(double time, double delta) override;
  // GameObject's, the link, both ends' x and y and the four times as 16-bit
  // floats (the writer keeps the values it sent), the colour's 32 bits.
  void netSerializeState(Packet& packet) override;
  // The points, then "plantCollect" at the fruit.
  void local_collect(HitSphere* sphere) override;

  V3 startPosition;
  V3 endPosition;
  double duration = 0.0;
  double swayFrequency = 0.0;
  double swayPhase = 0.0;
  double age = 0.0;
};
