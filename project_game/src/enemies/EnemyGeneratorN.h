#pragma once
// A group that keeps its enemies in a reserve and, on the server, releases
// one whenever fewer than numberN of its enemies are in play (dead members
// count until they leave the child list). While the reserve holds enemies it
// keeps the wave running, unless every place is taken and nothing in play
// counts for the wave: then the next member can only come out once the
// optional enemies in play are gone, so the generator counts as optional and
// lets them vanish instead of waiting on them for ever.

#include <cstdint>

#include "enemies/EnemyGenerator.h"

class EnemyGeneratorN : public EnemyGroup {
  QEL_DECLARE_CLASS(EnemyGeneratorN)

 public:
  // No in-order bonus.
  EnemyGeneratorN();

  // The completion count while enemies wait; on the server the top-up to
  // numberN; then the group's tick.
  void tick(double time, double delta) override;
  // Enemies wait, all numberN places are taken, and no member in play (nor
  // anything below it) keeps the wave running.
  bool waitsOnOptionalOnly();
  // As EnemyGenerator's.
  void netSerializeState(Packet& packet) override;
  void setHarmless(bool harmless) override;
  bool isEmpty() override;
  void local_addMember(Enemy* enemy) override;
  // Enemy's construction, numberN, then the reserve.
  virtual void local_construct(int32_t newNumberN);

  // The senders: each runs its call on every side.
  void construct(int32_t newNumberN);
  void addMember(Enemy* enemy);

  EnemyReserve reserveContainer{this};
  int32_t numberN = 0;
};

// The body of the add-member call: the member must be an enemy.
void local_EnemyGeneratorN_addMember(EnemyGeneratorN* target, QelBase* enemy);
