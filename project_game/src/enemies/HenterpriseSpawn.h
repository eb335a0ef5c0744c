#pragma once
// The small craft that the Henterprise launches: it flies straight on while
// it slowly turns, is knocked about but not hurt by typed shots (only hits of
// no type or of bit 5 alone, such as a bomb's shockwave, do damage), may shed
// a floating coin at the first shot that bounces off it, and leaves the game
// once it has flown out of the visible play field, without a kill.
//
// Knocks are the server's and reach the clients as a new pose; between them
// every side moves the craft itself.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"

class HenterpriseSpawn : public Enemy {
  QEL_DECLARE_CLASS(HenterpriseSpawn)

 public:
  static constexpr uint32_t kImmuneDamageTypes = 0xFFFFFFDFu;
  static constexpr int32_t kHealth = 10;
  static constexpr float kKnockSpeed = 150.0f;
  static constexpr float kMinimumSpeed = 75.0f;
  static constexpr float kMaxSpin = 6.2831855f;

  // Immune to every type bit but bit 5, worth 999 points, with the skin
  // "henterpriseCutscene:1".
  HenterpriseSpawn();
  ~HenterpriseSpawn() override;

  // The straight flight and the turn; on the server the end beyond an edge
  // of the play field while invisible and not moving back in; then the
  // enemy's rules (the craft places itself: its navigator is not followed).
  void tick(double time, double delta) override;
  // Enemy's state, then velocity x and y and spin as 16-bit floats and
  // coinType as a signed varint.
  void netSerializeState(Packet& packet) override;
  // On the server the coin once, the knock (spin and velocity, at least 75
  // units a second) and the new pose to the clients; on display sides the
  // sound "impactFeather".
  void local_onImmuneHit(GameObject* attacker, V3 hitPosition) override;
  // Enemy's kill, then on display sides a grey flash.
  void local_onKilled(GameObject* killer) override;

  // Health 10; heading, velocity and place; a rotation and a spin from the
  // synchronised generator; scale and coin; the three hit spheres.
  virtual void local_construct(V3 at, float speed, float angle, float newScale, int32_t newCoinType);
  // The server's knock on a client: place, velocity, angle and spin.
  void local_setPose(V3 at, V3 newVelocity, float angle, float newSpin);

  // The senders: the construct runs on every side, the pose on the clients.
  void construct(V3 at, float speed, float angle, float newScale, int32_t newCoinType);
  void setPose(V3 at, V3 newVelocity, float angle, float newSpin);

  // Whether a craft at p moving at v is beyond an edge of the rectangle and
  // not moving back in (y grows upward).
  static bool isLeaving(V3 p, V3 v, float left, float top, float right, float bottom);
  // The knock of a shot along heading a that hits at n (a unit vector from
  // the centre, or 0): the new spin and velocity.
  static void knock(V3 n, float a, float& spin, V3& velocity);

  V3 velocity;
  float spin = 0.0f;
  int32_t coinType = 0;

 private:
  void shedCoin();
  // One step of the straight flight and the turn.
  void flyStep(double delta);
  // The engine frame and the step of the last tick (-1 none).
  int32_t lastStepFrame = -1;
  double lastStepDelta = 0.0;
};
