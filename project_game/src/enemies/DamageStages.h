#pragma once
// The damage stages of an enemy (Base Enemy) or of a group hurt as a whole
// (Base EnemyGroup): maxHealth is split into classprop_numDamageStages equal
// integer steps, and damageStage (0 unhurt, up to the last stage) follows the
// health after every hit that does not kill and after every replication. A
// hit that changes the stage, however many stages it jumps, calls
// onChangingHit and onDamageStageChanged once, before updateDamageStageSkin.
//
// A subclass sets classprop_numDamageStages in its constructor, maxHealth and
// the health in its local_construct, and shows the stage in
// updateDamageStageSkin, which must be idempotent: it runs after every
// non-killing hit and every replication, changed stage or not. A stage count
// that is not above 0 is fatal at the first hit or replication.

#include <cstdint>

#include "base/V3.h"
#include "object/Packet.h"

class GameObject;

// The last stage i in 0..stages-1 whose threshold maxHealth - i * step the
// health does not exceed, where step = maxHealth / stages (truncated); 0 when
// none does. stages must be above 0.
int32_t damageStageOf(int32_t health, int32_t maxHealth, int32_t stages);

template <class Base>
class DamageStages : public Base {
 public:
  // The enemy's state, then maxHealth as a signed varint.
  void netSerializeState(Packet& packet) override {
    Base::netSerializeState(packet);
    packet.doVarInt(&maxHealth);
  }
  // The base's (hit spheres among the crash targets), the stage, the skin.
  void netPostReplicate() override {
    Base::netPostReplicate();
    calcDamageStage();
    updateDamageStageSkin();
  }
  // Nothing on the killing hit; otherwise the stage anew, the reactions to a
  // new stage, then the skin.
  void local_onDamaged(GameObject* attacker, V3, bool killed) override {
    if (killed) return;
    const int32_t before = damageStage;
    calcDamageStage();
    if (damageStage != before) {
      onChangingHit(attacker);
      onDamageStageChanged();
    }
    updateDamageStageSkin();
  }

  // damageStage from the health and maxHealth.
  void calcDamageStage() {
    if (!(classprop_numDamageStages > 0)) failNoStages();
    damageStage = damageStageOf(this->health, maxHealth, classprop_numDamageStages);
  }
  virtual void updateDamageStageSkin() {}
  virtual void onDamageStageChanged() {}

  int32_t classprop_numDamageStages = 0;
  int32_t maxHealth = 0;
  int32_t damageStage = 0;

 protected:
  // What a hit that changes the stage does before onDamageStageChanged.
  virtual void onChangingHit(GameObject*) {}
  // The failed check of the stage count, in the class's own words.
  [[noreturn]] virtual void failNoStages() = 0;
};
