#pragma once
// An enemy's dropping: flies straight, hits a ship's sphere within 8 of its
// position, and shows the skins of the sheet "bulletDroppings" in turn, one
// cycle a second, where the game is shown.

#include "bullets/Bullet.h"

class Texture;

class BulletDroppings : public Bullet {
  QEL_DECLARE_CLASS(BulletDroppings)

 public:
  static constexpr float kReach = 8.0f;

  // The sheet (fatal when it is missing or has no skin) and the skin
  // "debugGroup:0" until the first frame; the phase from the game random
  // generator.
  BulletDroppings();

  void tick(double time, double delta) override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  // The straight launch, then speed and the x and y scale.
  virtual void local_launch(float x, float y, float angle, float newSpeed, float newScale);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(float x, float y, float z, float angle, float newSpeed, float newScale);

  // A new dropping, registered and launched from the point (an enemy's attack
  // runs this on every side, so that every side makes it under one UID); its
  // first step comes in the next frame.
  static QelBase* createLaunched(V3 point, float angle, float newSpeed, float newScale);

  // One step of the animation: the phase on by dt, and the frame's skin.
  void animate(double dt);

  Texture* frameSheet = nullptr;
  float speed = 0.0f;
  float framePhase = 0.0f;
};
