#pragma once
// The invisible ring of damage that a player's explosion leaves behind. It
// grows from its centre to its full radius over 1 / rate seconds while the
// damage of a hit falls from startDamage to endDamage, and it hits each hit
// sphere that was a target at its making at most once, when the ring reaches
// it. Hits go through the enemies' damage rule with the shockwave as the
// attacker, for the player who owns it. The targets are the server's: only
// the server grows the ring, and each hit reaches every side as a call.

#include <cstdint>

#include "object/QelBase.h"
#include "world/GameObject.h"
#include "world/ReleasedShockwave.h"

class HitSphere;

class Shockwave : public GameObject, public ReleasedShockwave {
  QEL_DECLARE_CLASS(Shockwave)

 public:
  Shockwave();
  ~Shockwave() override;

  // The growth; on the server the death at full radius (that frame's hits
  // still happen) and the hits of the targets the ring reaches. A client's
  // copy only grows. No children tick.
  void tick(double time, double delta) override;
  // GameObject's state; radius as a 16-bit float; startDamage, endDamage and
  // damageTypes as signed varints; rate and progress as 16-bit floats.
  void netSerializeState(Packet& packet) override;

  // The owner, the position (z 0) and the values; on the server the targets:
  // every enabled, on-screen sphere of the crash targets whose owner is not
  // harmless and which is no obstacle. Without a role there are none.
  virtual void local_construct(QelBase* player, V3 at, float newRadius, int32_t newStartDamage,
                               int32_t newEndDamage, int32_t newDamageTypes, float newRate);
  // The capped hit on the sphere's owner, the heading toward the hit point,
  // and the damage done counted for the owning player.
  void local_hitObject(HitSphere* sphere, int32_t amount, V3 at);

  // The senders: each runs its call on every side.
  void construct(PlayerInfo* player, V3 at, float newRadius, int32_t newStartDamage, int32_t newEndDamage,
                 int32_t newDamageTypes, float newRate) override;
  void hitObject(HitSphere* sphere, int32_t amount, V3 at);
  // The tick now; a later tick in the same engine frame is skipped.
  void stepInThisFrame(double step) override;

  // The damage of a hit at a progress: startDamage to endDamage in single
  // precision, truncated toward zero.
  int32_t damageAt(float atProgress) const;
  // Where a ring of radius r around p meets the sphere of centre c and
  // radius sphereRadius: p + u max(0, |c - p| - sphereRadius), u the unit
  // vector toward c (p itself when c = p).
  static V3 meetingPoint(V3 p, V3 c, float sphereRadius);

  QelBase targets;
  int32_t damageTypes = 0;
  float radius = 0.0f;
  int32_t startDamage = 0;
  int32_t endDamage = 0;
  double rate = 0.0;
  float progress = 0.0f;
  // The engine frame whose step was made at once (-1 none).
  int32_t steppedFrame = -1;

 private:
  void collectTargets();
};

// The body of the hit call: a sphere that is no hit sphere is refused.
void local_Shockwave_hitObject(Shockwave* target, QelBase* sphere, int32_t amount, V3 at);
