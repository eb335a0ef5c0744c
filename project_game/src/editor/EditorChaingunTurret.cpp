/*
 * Exposes the turret's five settings as properties bound to this object's own fields, and passes
 * those fields to the in-game turret when it spawns. An edit made in between therefore reaches the
 * next turret spawned.
 */
#include "editor/EditorChaingunTurret.h"

#include "enemies/ChaingunTurret.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"

QEL_REGISTER_CLASS(EditorChaingunTurret, EditorEnemy, QEL_FACTORY(EditorChaingunTurret));

EditorChaingunTurret::EditorChaingunTurret() { showEnemySkin(u"chaingunBase:0"); }

void EditorChaingunTurret::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  container.add(new PropertyDouble(u"initialDelay", 0, &initialDelay));
  container.add(new PropertyDouble(u"acquireTargetDelay", 0, &acquireTargetDelay));
  container.add(new PropertyDouble(u"interBurstDelay", 0, &interBurstDelay));
  container.add(new PropertyInt(u"burstCount", 0, &burstCount));
  container.add(new PropertyFloat(u"initialHeading", 0, &initialHeading));
}

Enemy* EditorChaingunTurret::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<ChaingunTurret>(sequence, [&](ChaingunTurret& e) {
    // This order differs from the property order: burst count and heading come first. The three
    // delays share one type, so two swapped here would still compile.
    e.construct(burstCount, initialHeading, initialDelay, acquireTargetDelay, interBurstDelay);
  });
}
