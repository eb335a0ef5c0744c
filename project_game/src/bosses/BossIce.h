#pragma once
// The body of the ice boss: a figure of ice cubes, one for every second
// pixel of five small pictures (a trunk, two bendable limbs and two swinging
// ones). The parts are drawn only under the enemies' debug bit; they are the
// frames the cubes sit in and the pictures they are made from. The boss has
// no sphere and no health to lose: it goes when its last cube is gone.

#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "gfx/Renderable.h"
#include "object/TargetLink.h"

class MemoryImageFile;
struct IntRect;

class BossIce : public Enemy {
  QEL_DECLARE_CLASS(BossIce)

 public:
  static constexpr float kPartScale = 20.0f;
  static constexpr int32_t kFineSegments = 16;
  static constexpr int32_t kCoarseSegments = 8;
  static constexpr float kWobbleRate = 0.25f;
  static constexpr float kBob = 16.0f;
  static constexpr int32_t kAlphaFloor = 64;

  // One cube of a part's picture: its offset in the part's frame and size.
  struct CubePlace {
    float x, y, size;
  };
  // The cubes of the rectangle of the picture shown at w x h: every pixel
  // off the checkerboard (x mod 2 != y mod 2) with alpha above 64, rows
  // outer. The rectangle is clamped to the picture first.
  static std::vector<CubePlace> cubesOf(const MemoryImageFile& picture, const IntRect& rect, float w, float h);

  // No kill of its own; the parts from "bossIceLUT" (bent limbs as strips).
  BossIce();
  ~BossIce() override;

  // The bob, squash and limbs; the cubes' anchors; the server removes the
  // boss once the container is empty.
  void tick(double time, double delta) override;
  // The parts under the debug bit, then Enemy's.
  void render() override;
  // Enemy's, the container, wobblePhase.
  void netSerializeState(Packet& packet) override;
  // The parts take the boss's transform.
  void updateXform() override;
  // Enemy's, the container, health, orientation, the breath and every cube.
  void local_construct() override;

  QelBase* cubes() const { return cubeContainer.get(); }

  float sizeFactor = 1.5f;
  int32_t startHealth = 0;
  Renderable body;
  Renderable bentLimbs[2];
  Renderable swingLimbs[2];
  float wobblePhase = 0.0f;
  TargetLink cubeContainer{this};
  Renderable* partList[5] = {};

 protected:
  // The boss's transform and limbs of the breath (no navigator step).
  void placeOnBreath();
};
