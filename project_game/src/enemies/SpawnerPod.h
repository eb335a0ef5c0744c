#pragma once
// A visible group that flies its path with a reserve of enemies and lets
// them out from its own position in bursts: membersPerSpawn at a time, a
// spawnDelay apart, and after spawnsPerCycle bursts a longer cycleDelay.
// With a refill rule (setSpawnParameters) it stops once it has let out
// refillTarget enemies and waits until no more than refillThreshold of them
// are left in play. Clients see a green flash at each burst and a rippling
// second layer under the pod. While the reserve holds enemies the pod keeps
// the wave running; it is no enemy kill itself.
//
// A builder creates and registers it, sends its construct (which makes the
// reserve and the pod's hit sphere), then adds each constructed enemy with
// addMember. The server decides the bursts; the clients follow them through
// the navigator, remove-child, harmless and add-child calls.

#include <cstdint>

#include "enemies/EnemyGenerator.h"

class MeshSkin;

class SpawnerPod : public EnemyGroup {
  QEL_DECLARE_CLASS(SpawnerPod)

 public:
  // The pod's modes (its state number).
  static constexpr int32_t STATE_RELEASING = 1;
  static constexpr int32_t STATE_WAITING = 2;
  static constexpr float kSphereRadius = 35.0f;
  // Knots per side of the overlay's grid.
  static constexpr int32_t kOverlayKnots = 7;

  // The skin "spawner:0" and the overlay of "spawner:1"; counts for the
  // wave, not as an enemy.
  SpawnerPod();
  ~SpawnerPod() override;

  // The completion count while enemies wait; on the server the bursts and
  // the refill rule; off the server the overlay's ripple; then the group's tick.
  void tick(double time, double delta) override;
  // Off the server the overlay first; then the pod and its members.
  void render() override;
  // Enemy's state, then the reserve as an object reference.
  void netSerializeState(Packet& packet) override;
  // The object's transform; off the server the overlay follows it.
  void updateXform() override;
  // The group's, then the same flag to every waiting enemy.
  void setHarmless(bool harmless) override;
  // Off the server: green smoke and the sound "vanish".
  void local_vanish() override;
  // No member in play, none waiting, no path command queued, not optional.
  bool isEmpty() override;
  // Into the reserve, always harmless.
  void local_addMember(Enemy* enemy) override;
  // A peer's construct with a delay that is negative or no number is refused.
  bool acceptsCall(const RPC& call, UString& why) const override;

  // Enemy's construction, the timing, the reserve, the hit sphere (outside
  // the members), then the releasing mode.
  virtual void local_construct(double firstDelay, double newCycleDelay, double newSpawnDelay,
                               int32_t newSpawnsPerCycle, int32_t newMembersPerSpawn);
  // The refill rule: wait at threshold members, aim at target.
  virtual void local_setSpawnParameters(int32_t threshold, int32_t target);
  // Clients: the flash of a burst and the sound "spawnerSpawn".
  virtual void local_spawn();

  // The senders: each runs its call on every side it is for.
  void construct(int32_t newSpawnsPerCycle, int32_t newMembersPerSpawn, double firstDelay, double newCycleDelay,
                 double newSpawnDelay);
  void addMember(Enemy* enemy);
  void setSpawnParameters(int32_t threshold, int32_t target);

  // The flash of a burst into the layer, at the navigator's position.
  void addBurstFlash(QelBase& layer) const;
  MeshSkin* overlayMesh() const;

  EnemyReserve reserveContainer{this};
  double spawnTimer = 0.0;
  double cycleDelay = 0.0;
  double spawnDelay = 0.0;
  int32_t spawnsPerCycle = 0;
  int32_t membersPerSpawn = 0;
  int32_t spawnCount = 0;
  int32_t refillThreshold = 0;
  int32_t refillTarget = 999;
  int32_t remainingToSpawn = 999;
  Renderable meshOverlay;

 private:
  // On the server: the releasing or the waiting mode's step.
  void tickReleasing(double delta);
  void tickWaiting();
  // Up to membersPerSpawn enemies at the navigator's pose; how many came out.
  int32_t burst();
  // Off the server: the ripple over the frozen grid.
  void animateOverlay(double time);
};

// The body of the add-member call: the member must be an enemy.
void local_SpawnerPod_addMember(SpawnerPod* target, QelBase* enemy);
