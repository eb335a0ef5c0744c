#pragma once
// A plant's pollen: thrown along an eased path, growing to full size over its
// first second while it sways sideways, and sinking by 64 a second without
// end. It can hit a ship only after its first second, within a quarter of
// its bounding radius.

#include "bullets/Bullet.h"

class BulletPollen : public Bullet {
  QEL_DECLARE_CLASS(BulletPollen)

 public:
  static constexpr float kSway = 16.0f;
  static constexpr float kSinkRate = 64.0f;

  // The skin "bulletPollen:0", collision sensitivity 0.25; the spin, then
  // the drawn angle, from the game random generator.
  BulletPollen();

  void tick(double time, double delta) override;
  // GameObject's; startPos and endPos x and y as 16-bit floats; growTime,
  // wobbleRate, wobblePhase and age through single precision as 16-bit
  // floats (writing keeps the single-precision value).
  void netSerializeState(Packet& packet) override;

  // No construct step and no position: the first tick places the pollen. The
  // throw's end lies the distance along the angle; the wobble's rate and
  // phase come from the session's synchronised generator.
  virtual void local_launch(float x, float y, float angle, float distance);
  // The sender (firers build the launch call through it): z is not sent.
  void launch(float x, float y, float angle, float distance);

  V3 startPos;
  V3 endPos;
  double growTime = 0.0;
  double wobbleRate = 0.0;
  double wobblePhase = 0.0;
  double age = 0.0;
  float spin;
};
