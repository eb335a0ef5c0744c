#pragma once
// A submarine's torpedo: flies straight, hits a ship's sphere within 8 of its
// position; its hull is the last skin of the sheet "torpedo", its propeller
// turns through the others, and at high detail it leaves air bubbles behind
// in the underlay layer.

#include "bullets/Bullet.h"
#include "gfx/Renderable.h"
#include "world/FiredBolt.h"

class Texture;

class BulletTorpedo : public Bullet, public FiredBolt {
  QEL_DECLARE_CLASS(BulletTorpedo)

 public:
  static constexpr float kReach = 8.0f;
  static constexpr float kPropellerRate = 8.0f;

  // The sheet, which needs a propeller frame and the hull (fatal otherwise),
  // the hull's skin, and the phase from the game random generator.
  BulletTorpedo();

  void tick(double time, double delta) override;
  // GameObject's drawing, then the propeller.
  void render() override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  // The straight launch, then speed.
  virtual void local_launch(float x, float y, float angle, float newSpeed);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(float x, float y, float z, float angle, float newSpeed);
  // The same launch for an enemy that fires it by class; a torpedo has no
  // scale nor colour of its own.
  void launch(V3 position, float angle, float newSpeed, float, UColor) override {
    launch(position.x, position.y, 0.0f, angle, newSpeed);
  }

  // One step of the propeller and of the bubbles (detail 1 or more; at most
  // one bubble a step).
  void animate(double dt);

  Texture* frameSheet = nullptr;
  double bubbleTimer = 0.0;
  double bubbleInterval = 0.1;
  Renderable propeller;
  float framePhase = 0.0f;
  float speed = 0.0f;
};
