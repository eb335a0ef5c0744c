/*
 * Stands in for the ice boss in a level; spawnEnemy gets a callback that calls the boss's
 * construct without arguments.
 */
#include "editor/EditorBossIceCube.h"

#include "bosses/BossIce2.h"

QEL_REGISTER_CLASS(EditorBossIceCube, EditorEnemy, QEL_FACTORY(EditorBossIceCube));

EditorBossIceCube::EditorBossIceCube() { showEnemySkin(u"bossIceCube:0"); }

Enemy* EditorBossIceCube::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<BossIce2>(sequence, [](BossIce2& e) { e.construct(); });
}
