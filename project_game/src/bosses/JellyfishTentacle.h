#pragma once
// One tentacle of the jellyfish boss: a 16 x 3 mesh laid along a cubic curve
// from its root to a tip point that glides to the targets its boss gives,
// with a slow root sway and a tip that circles. It cannot be hit; it fires
// bolts from its emission point.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "object/InterpolatedValue.h"
#include "object/InterpolatedVector.h"

class MeshSkin;
class Packet;

class JellyfishTentacle : public Enemy {
  QEL_DECLARE_CLASS(JellyfishTentacle)

 public:
  static constexpr int kColumns = 16;
  static constexpr int kRows = 3;
  static constexpr int32_t kEasing = 6;
  static constexpr float kWiggleRate = 2.0f;
  static constexpr float kSway = 0.5f;
  static constexpr float kTipCircle = 20.0f;
  static constexpr float kBoltSpeed = 256.0f;
  static constexpr UColor kBoltColour = 0xFFFF0000u;
  enum FireMode : int32_t { FIRE_STRAIGHT, FIRE_SPREAD };

  // The mesh over "bossJellyfishTentacle:0"; the tip at (-w, 0), angle pi,
  // length w / 3; health 0, no kill, not for the wave.
  JellyfishTentacle();

  // The navigator, the tip's glide, the wiggle, the curve, the pose, then
  // the enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's state, tip point, tip angle, tip length, root angle, wiggle.
  void netSerializeState(Packet& packet) override;
  // Enemy's construct step, the root angle, a wiggle phase from the
  // synchronised generator, the place in the boss's frame.
  virtual void local_setup(V3 at, float newRootAngle);
  // The tip point, angle and length glide from where they are to the
  // targets at the rate.
  void local_setSegment(V3 tipTarget, float angle, float length, float rate);
  // A bolt from the point along the angle (spread up to pi/8 either way in
  // mode 1; any other mode fires unspread); where drawn a flash and "zap5".
  void local_fire(V3 at, float angle, int32_t mode);

  // The senders: each runs its call on every side.
  void setup(V3 at, float newRootAngle);
  void setSegment(V3 tipTarget, float angle, float length, float rate);
  void fire(V3 at, float angle, int32_t mode);

  // The curve's layout from the current values.
  void layoutCurve();
  // The world point of the tentacle's (w / 2, 0).
  V3 getEmissionPoint();
  MeshSkin* mesh() const;

  // The picture's width: the tentacle's scale of lengths.
  float w = 64.0f;
  InterpolatedVector tipPoint{kEasing, 0.5f};
  InterpolatedValue tipAngle{0.5f, kEasing, false};
  InterpolatedValue tipLength{0.5f, kEasing, false};
  float rootAngle = 0.0f;
  float wigglePhase = 0.0f;
  // The time of the tentacle's last tick.
  double lastTickTime = 0.0;
};
