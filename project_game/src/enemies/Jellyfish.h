#pragma once
// The jellyfish of the water levels: a soft body and a trail of tentacles,
// both deformable grids. It goes where its navigator's commands take it and
// has no attack; it takes 2000 hit points, may carry a key, squelches when
// hit and bursts in air bubbles when it dies. Off the server the body pulses
// (two bulges travel along it, half a cycle apart) and a wave runs down the
// tentacles, each machine in its own rhythm: the pulse is not replicated and
// nothing the server decides depends on it.

#include "enemies/Enemy.h"
#include "gfx/Renderable.h"

class MeshSkin;

class Jellyfish : public Enemy {
  QEL_DECLARE_CLASS(Jellyfish)

 public:
  static constexpr int32_t kHealth = 2000;
  static constexpr int32_t kPoints = 7000;
  static constexpr float kHitRadius = 25.0f;
  static constexpr float kCoronaSize = 200.0f;

  // The body (6 x 3) and the frozen tentacles (6 x 6) built at their frames'
  // sizes; points, key, corona and drop chances; off the server a random
  // pulse phase; the first shape.
  Jellyfish();
  ~Jellyfish() override;

  // The navigator's pose; off the server the pulse moves on a quarter of a
  // cycle a second and the shape follows; then Enemy's rules.
  void tick(double time, double delta) override;
  // The tentacles first, then the body.
  void render() override;
  // Enemy's construct step, the health and one hit sphere.
  void local_construct() override;
  // Off the server a squelch, unless the hit killed.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's; off the server the air bubbles and the underwater explosion.
  void local_onKilled(GameObject* killer) override;

  // The sender of the construction: runs on every side.
  void construct();

  // The body's bulges and the tentacles' wave for the current pulse phase;
  // the tentacles trail behind the body.
  void updateShape();

  MeshSkin* body() const;
  MeshSkin* tentacleSkin() const;

  Renderable tentacles;
  float pulsePhase = 0.0f;
};

#include "rpc/JellyfishRPCTable.h"
