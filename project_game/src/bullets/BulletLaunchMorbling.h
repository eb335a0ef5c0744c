#pragma once
// A young creature thrown at the ships: flies straight at a constant speed,
// hits the first ship sphere within 10 of its path and ends there or off
// screen. Where it is shown it spins by its own random rate, screams once
// at the launch and now and then sheds feathers into the underlay layer.
// BulletLaunchMorblet is the grown one: the same code with other values.

#include <cstdint>

#include "bullets/Bullet.h"

class BulletLaunchMorbling : public Bullet {
  QEL_DECLARE_CLASS(BulletLaunchMorbling)

 public:
  struct Values {
    const char16_t* skin;
    const char16_t* scream;
    float reach;
    // A feather burst when the generator's value is a multiple of this.
    uint32_t featherChance;
    int32_t featherKind;
  };
  static const Values kMorbling;
  static constexpr double kFeatherInterval = 0.05;

  // The skin (fatal when missing) and the spin from two steps of the game
  // random generator: one to two turns a second, the sign from the first.
  BulletLaunchMorbling();

  // The straight flight and, on the server, the hit walk and the visibility
  // end; elsewhere the spin and, from detail 1, the feather steps.
  void tick(double time, double delta) override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  // The construct step, the position, heading and speed (the drawn angle is
  // left alone); off the server the scream.
  virtual void local_launch(V3 at, float angle, float newSpeed);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(V3 at, float angle, float newSpeed);

  // One spin rate from two steps of the game random generator.
  static float randomSpin();

  const Values& values;
  double featherTimer = 0.0;
  double featherInterval = kFeatherInterval;
  float speed = 0.0f;
  float spin = 0.0f;

 protected:
  explicit BulletLaunchMorbling(const Values& classValues);
  // The step of the feathers: a burst tried once per interval.
  void featherStep(double dt);
};
