#pragma once
// A group that keeps its enemies in a reserve and, on the server, releases
// them into play in timed batches: the first after initialDelay, each further
// one after a delay drawn between the two separations, and with
// bForceSpawnIfEmpty also whenever no released member is left. While the
// reserve holds enemies the generator keeps the wave running.
//
// A builder creates and registers it, sends its construct (which makes the
// reserve), then adds each constructed enemy with addMember. The clients
// follow the releases through the remove-child, harmless and add-child calls.

#include <cstdint>

#include "enemies/EnemyGroup.h"
#include "object/TargetLink.h"

class Packet;

// The reserve of the two generators: a plain object outside the object tree,
// so that its enemies are neither ticked, drawn nor hit; its children are the
// waiting enemies in the order they were added. Owned by the generator, and
// held under a parent of its own (as the hit spheres are), so that a role
// that ends deletes it with the generator, after the objects without a parent
// that its enemies own.
class EnemyReserve {
 public:
  explicit EnemyReserve(EnemyGroup* owner) : generator(owner), link(owner) {}
  // Released on every side with the generator.
  ~EnemyReserve();

  QelBase* get() const { return link.get(); }
  bool hasMember() const { return get() && get()->pFirstChild; }
  // Makes and registers the container.
  void create();
  // Appends the enemy, links it to the generator and makes it harmless. A call
  // that arrives before the reserve exists is dropped with a warning; an
  // enemy that already has a parent is refused.
  void add(Enemy* enemy);
  // Moves the first waiting enemy into play: out of the reserve, harmful, a
  // child of the generator. False when none waits.
  bool releaseOne();
  // The flag to every waiting enemy.
  void setHarmless(bool harmless);
  // The container as an object reference; a read container without a parent
  // (a late peer's copy) goes under the holder.
  void serialize(Packet& packet);
  // While enemies wait, one more enemy that keeps the wave running (every
  // side); with bAsOptional one more optional enemy instead: the wave stays
  // open, but the optional enemies in play may still vanish.
  void countForWave(bool bAsOptional = false) const;
  // Warns once that a tick came before the reserve; true while there is none.
  bool missing(const char16_t* className);
  // The member of an add-member call: an enemy or none; another object
  // refuses the call.
  static bool memberOfCall(QelBase* object, Enemy*& member);

 private:
  EnemyGroup* generator;
  QelBase holder;
  TargetLink link;
  bool bMissingLogged = false;
};

class EnemyGenerator : public EnemyGroup {
  QEL_DECLARE_CLASS(EnemyGenerator)

 public:
  // What construct sends, in the order the call carries it.
  struct Construction {
    double initialDelay = 0.0;
    double separationDelayMin = 0.0;
    double separationDelayMax = 0.0;
    int32_t batchCount = 0;
    bool bForceSpawnIfEmpty = false;
  };

  EnemyGenerator() = default;

  // The completion count while enemies wait; on the server the timer and the
  // releases; then the group's tick.
  void tick(double time, double delta) override;
  // Enemy's state, then the reserve as an object reference.
  void netSerializeState(Packet& packet) override;
  // The group's, then the same flag to every waiting enemy.
  void setHarmless(bool harmless) override;
  // No member in play and none waiting.
  bool isEmpty() override;
  // Into the reserve, always harmless.
  void local_addMember(Enemy* enemy) override;
  // Enemy's construction, the timing, then the reserve.
  virtual void local_construct(double initialDelay, double separationDelayMin, double separationDelayMax,
                               int32_t batchCount, bool bForceSpawnIfEmpty);

  // The senders: each runs its call on every side.
  void construct(const Construction& values);
  void addMember(Enemy* enemy);

  EnemyReserve reserveContainer{this};
  double spawnTimer = 0.0;
  double separationDelayMin = 0.0;
  double separationDelayMax = 0.0;
  int32_t batchCount = 0;
  bool bForceSpawnIfEmpty = false;

 private:
  // Up to batchCount enemies, then a new separation from the game random generator.
  void releaseBatch();
};

// The body of the add-member calls of both generators: the member must be an enemy.
void local_EnemyGenerator_addMember(EnemyGenerator* target, QelBase* enemy);
