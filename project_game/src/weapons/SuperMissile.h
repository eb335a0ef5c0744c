#pragma once
// The special missile: from the launch point it heads for the centre of the
// play field, speeding up, with a smoke trail behind it, and explodes when
// the server sees it within kBlastRadius of the centre or past it.

#include "fx/ExhaustParticles.h"
#include "world/GameObject.h"

class Texture;

class SuperMissile : public GameObject {
  QEL_DECLARE_CLASS(SuperMissile)

 public:
  static constexpr float kBlastRadius = 64.0f;
  static constexpr int kTrailParticles = 20;
  // The trail starts this far behind the nose's centre.
  static constexpr float kTrailOffset = 13.0f;
  static constexpr float kAnimationRate = 3.0f;
  static constexpr float kStartSpeed = 25.0f;

  // The sheet "superMissile" (fatal when missing), its first frame.
  SuperMissile();

  // Every side flies; the server decides the explosion; off the server the
  // animation and the trail; then the children.
  void tick(double time, double delta) override;
  // The trail first, then the missile and its children.
  void render() override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  // The owner (a player record), the place, the course for the centre, the
  // trail at the launch point, one missile used.
  virtual void local_construct(QelBase* owner, V3 at);
  // The explosion, on every side.
  void local_explode();

  // The senders: each runs its call on every side. z is not sent.
  void construct(PlayerInfo* owner, V3 at);
  void explode();

  // Inside the blast radius, or past the centre along the course (a long
  // frame may carry it across the blast circle).
  bool hasReachedCentre() const;

  float acceleration = 150.0f;
  ExhaustParticles exhaust{kTrailParticles};
  Texture* sheet = nullptr;
  float animPhase = 0.0f;
  float speed = kStartSpeed;
  // The engine frame of a launch from the ship (-1 none). The server
  // launches from the ship's tick, after its shot layer ticked, while a
  // client runs the launch call before its own tick: a missile launched in
  // this frame does not move yet, so that every copy makes its first step
  // in the next one.
  int32_t launchFrame = -1;

 private:
  void animate(double time, double delta);
};
