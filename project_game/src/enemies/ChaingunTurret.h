#pragma once
// A gun emplacement that swings its barrel onto a randomly chosen player and
// fires bursts of eggs. Its state machine, run alike on every side: 0 waits
// for the start delay, 1 draws a target from the session's synchronised
// generator and swings onto it over acquireTargetDelay, 2 fires one shot (the
// server sends it), 3 waits interBurstDelay for the next shot of the burst;
// after the burst it acquires again. The barrel spins, recoils and flashes,
// and an overlay on the base shows the damage taken; the looks are computed
// only where the game is shown.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
// The body of its own hit report.
#include "enemies/EnemyDamageStage.h"
#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"

class Quad;
class Texture;

class ChaingunTurret : public Enemy {
  QEL_DECLARE_CLASS(ChaingunTurret)

 public:
  enum State : int32_t { STATE_WAIT = 0, STATE_ACQUIRE = 1, STATE_FIRE = 2, STATE_NEXT_SHOT = 3 };
  static constexpr float kSphereRadius = 30.0f;
  static constexpr int32_t kHealthPerPlanet = 1000;
  static constexpr int32_t kBaseHealthPlanets = 10;
  static constexpr float kEggSpeed = 200.0f;
  static constexpr float kMuzzle = 70.0f;
  static constexpr float kFlashOffset = 50.0f;
  static constexpr float kBarrelTurns = 3.0f;
  // The pause before a burst when acquireTargetDelay is not above 0: the
  // burst comes in the next tick instead of at once, which would acquire and
  // fire again within the same change of state without end.
  static constexpr double kShortestPause = 1.0 / 1024.0;

  // A key carrier (corona 300) worth 13000 points, at most 3500 damage a
  // hit, dropping a power-up and a gift at even chances; the base, barrel,
  // flash and damage overlay of the sheets "chaingunBase" and
  // "chaingunAnim" (fatal when a skin is missing).
  ChaingunTurret();
  ~ChaingunTurret() override;

  // The enemy's rules with the state machine; the navigator's step; the aim
  // at the target's ship, unwrapped within pi of the aim's target; the pose;
  // off the server the overlay, the barrel's spin and recoil and the flash.
  // The state machine goes first so that the server changes the state before
  // the aim's step, as a client does, which takes the change before its tick.
  void tick(double time, double delta) override;
  // The base, the damage overlay, the barrel, the flash while it shows.
  void render() override;
  // Enemy's state, the state machine, the target (a player record, checked),
  // the aim, the two delays and the burst counts with maxHealth.
  void netSerializeState(Packet& packet) override;
  // Enemy's crash targets, then the aim's rate: one swing takes
  // acquireTargetDelay (none when it is not above 0: the aim snaps).
  void netPostReplicate() override;
  // The state machine's entries (above).
  void local_onStateChange() override;
  // Off the server a sound of "impactIrons".
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, then off the server the debris, sparks at detail 1 or
  // more, "explosionMedium" and a short screen shake.
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step; the delays and burst, the start aim, health
  // (planet + 10) x 1000, the hit sphere and state 1 after initialDelay.
  virtual void local_construct(double initialDelay, double newAcquireTargetDelay, double newInterBurstDelay,
                               int32_t burstCount, float initialHeading);
  // One egg from the point along the angle at 200, on every side; the sound
  // "tubePop" off the server.
  void local_fire(V3 at, float angle);

  // The senders: each runs on every side with the values the clients read.
  void construct(int32_t burstCount, float initialHeading, double initialDelay, double newAcquireTargetDelay,
                 double newInterBurstDelay);
  void fire(V3 at, float angle);

  // a brought within pi of reference by whole turns.
  static float unwrapNear(float a, float reference);
  // The pixels the overlay cuts from its top for a health of maxHealth:
  // (1 - d) h with d the share of health lost; all of them (nothing shown)
  // while maxHealth is not above 0.
  static float overlayCut(int32_t health, int32_t maxHealth, float h);

  Texture* animSheet = nullptr;
  Renderable barrel;
  Renderable damageOverlay;
  Renderable muzzleFlash;
  InterpolatedValue flashFade{10.0f, 2};
  InterpolatedValue recoil{2.0f, 2};
  float barrelPhase = 0.0f;
  TargetLink target;
  InterpolatedValue aimAngle{999.0f, 6, true};
  double acquireTargetDelay = 0.0;
  double interBurstDelay = 0.0;
  int32_t shotsPerBurst = 0;
  int32_t shotsFired = 0;
  int32_t maxHealth = 0;

 private:
  // The overlay's own clip quad of "chaingunBase:1".
  Quad* overlayQuad = nullptr;
  // The state's steps of a shot.
  void fireShot();
};
