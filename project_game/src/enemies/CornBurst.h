#pragma once
// What the corn enemies share: their four hit spheres along the cob and the
// burst into popcorn. The burst runs on every side in the same order, so
// that every side makes the same pieces under the same UIDs and no spawn
// command is sent: 8 passes over the cob's four points, one piece from each.

#include <cstdint>

#include "base/V3.h"
#include "classes/ClassIds.h"

class Enemy;
class QelBase;
class Renderable;

class CornBurst {
 public:
  static constexpr int32_t kPoints = 4;
  static constexpr int32_t kPasses = 8;
  static constexpr float kSphereRadius = 22.0f;
  // The points along the cob's own x axis: i / 3 x 126 - 68.
  static constexpr float kPointX[kPoints] = {-68.0f, -26.0f, 16.0f, 58.0f};

  // The four spheres at the points, made and attached on every side.
  static void addSpheres(Enemy& cob);
  // The pieces of the kind, each made, registered, spawned at its point of
  // the cob's frame at scale 1, post-replicated and handed to the drop
  // layer.
  static void spawnPopcorn(Renderable& cob, const GameClass::Id& kind);
  // Off the server: the flash, the ring "ringC:0" of the radius and the two
  // pops, into the effect layer.
  static void showEffects(V3 flashAt, float flashSize, V3 ringAt, float ringRadius);
  // The flash and the ring of a burst, into the layer.
  static void addFlashAndRing(QelBase& layer, V3 flashAt, float flashSize, V3 ringAt, float ringRadius);
};
