#pragma once
// A pan that circles its owner's ship at a fixed radius, swings through the
// frames of its picture sheet once a second and is removed when it crashes
// into an enemy. Without an owner, or while the owner has no ship, its tick
// does nothing: a pan can arrive by replication before its owner.

#include "world/GameObjectShell.h"

class Texture;

class FryingPan : public GameObjectShell {
  QEL_DECLARE_CLASS(FryingPan)

 public:
  // Shows the first frame of the sheet "fryingPan"; the animation starts at
  // a random phase of its own on every machine.
  FryingPan();

  // The orbit on every side; on the rules side the angle correction every
  // 100th sending frame and the crash test; elsewhere the animation. Nothing
  // without the owner's ship.
  void tick(double time, double delta) override;
  // The object's state; spinSpeed, spinAngle, spinOffset, orbitRadius as
  // 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // Lists the pan's sphere among the players' spheres.
  void netPostReplicate() override;
  // On the rules side the pan is marked dead.
  void local_onCrash(HitSphere* ownSphere, HitSphere* otherSphere) override;

  // The owner, the orbit and a hit sphere of its own (on every side).
  virtual void local_setup(PlayerInfo* owner, float radius, float speed, float offset);
  void local_setSpin(float angle);

  // The senders: each runs its call where it runs.
  void setup(PlayerInfo* owner, float radius, float speed, float offset);
  void setSpin(float angle);

  // The frame shown at an animation phase in [0, 1): from the first frame to
  // the last and back.
  static int32_t frameAtPhase(int32_t frames, float phase);

  Texture* animSheet = nullptr;
  float animPhase = 0.0f;
  float orbitRadius = 0.0f;
  float spinSpeed = 0.0f;
  float spinOffset = 0.0f;
  float spinAngle = 0.0f;
};

// The body of the set-up call: the owner must be a player record.
void local_FryingPan_setup(FryingPan* target, QelBase* owner, float radius, float speed, float offset);
