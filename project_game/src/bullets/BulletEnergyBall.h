#pragma once
// A boss's energy ball: flies straight and on through the ships it hits,
// hitting a sphere in every frame in which its position lies within 50 x its
// x scale of it, and ends only off screen. Its own skin "sun:0" gives its
// bounds; what is drawn is its glow.

#include <cstdint>

#include "bullets/Bullet.h"

class Sun;

class BulletEnergyBall : public Bullet {
  QEL_DECLARE_CLASS(BulletEnergyBall)

 public:
  static constexpr float kReachPerScale = 50.0f;
  static constexpr float kInitialScale = 1.25f;

  // Survives its impacts; the skin at scale 1.25; the glow as its child.
  BulletEnergyBall();

  // The straight flight and the hit walk; the glow follows the ball and
  // runs sixteen times as fast.
  void tick(double time, double delta) override;
  // The glow alone.
  void render() override;
  // GameObject's, then speed and size as 16-bit floats and the colour's raw
  // 32 bits.
  void netSerializeState(Packet& packet) override;
  // The scale takes the size.
  void netPostReplicate() override;

  // The straight launch; speed, size and colour stored (the scale waits for
  // the post-spawn notification).
  virtual void local_launch(float x, float y, float angle, float newSpeed, float newSize, uint32_t colour);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(float x, float y, float z, float angle, float newSpeed, float newSize, uint32_t colour);

  Sun* glow = nullptr;
  float speed = 0.0f;
  float size = 1.0f;
};
