#pragma once
// One ice cube of the ice boss: an enemy of its own that swirls in from afar
// for 8 s while it fades in, then sits on its place in a part of the boss's
// figure (the anchor that the boss writes every frame) and can be shot away
// from then on. Its frame animation and turn are each drawing machine's own.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "object/TargetLink.h"

class Texture;

class IceCube : public Enemy {
  QEL_DECLARE_CLASS(IceCube)

 public:
  static constexpr int32_t kPoints = 1000;
  static constexpr int32_t kHealth = 1000;
  static constexpr float kSphereRadius = 15.0f;
  static constexpr double kFlyInSeconds = 8.0;
  static constexpr float kFlyInReach = 500.0f;
  static constexpr int32_t kParts = 5;
  enum State : int32_t { STATE_FLY_IN = 1, STATE_SETTLED = 2 };

  // 1000 points, hits capped at 100, resisting type 0x40 and weak to 0x02,
  // a rare atom, the first frame of "bossIceCube", a random turn.
  IceCube();
  ~IceCube() override;

  // The place by state, the frames away from the server, then the rules.
  void tick(double time, double delta) override;
  // Enemy's, the state machine, partIndex, anchorOffset, the anchor's x and y
  // and the swirl phases.
  void netSerializeState(Packet& packet) override;
  // Settling turns the sphere on.
  void local_onStateChange() override;
  // Enemy's kill; where it is drawn a small spark and "impactRockSmall".
  void local_onKilled(GameObject* killer) override;
  // The cube's place, size and swirl from the boss. A part outside 0..4 is
  // refused; a non-finite offset or size counts as 0.
  virtual void local_setup(int32_t newPartIndex, float offsetX, float offsetY, float size);
  // The sender: runs on every side.
  void setup(int32_t newPartIndex, float offsetX, float offsetY, float size);

  // Where the cube is in state 1 at time t (0..1) of the fly-in.
  V3 flyInPosition(float t) const;

  float anchorOffset[2] = {0.0f, 0.0f};
  int32_t partIndex = 0;
  V3 anchor;
  Texture* cubeFrames = nullptr;
  float framePhase = 0.0f;
  float frameRate = 0.0f;
  float swirlX = 0.0f;
  double swirlPhase = 0.0;
  TargetLink sphere{this};
};
