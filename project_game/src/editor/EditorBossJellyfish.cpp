/*
 * Stands in for the jellyfish boss in a level; spawnEnemy gets a callback that passes no level
 * settings on to construct.
 */
#include "editor/EditorBossJellyfish.h"

#include "bosses/BossJellyfish2.h"

QEL_REGISTER_CLASS(EditorBossJellyfish, EditorEnemy, QEL_FACTORY(EditorBossJellyfish));

EditorBossJellyfish::EditorBossJellyfish() { showEnemySkin(u"bossJellyfish:0"); }

Enemy* EditorBossJellyfish::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<BossJellyfish2>(sequence, [](BossJellyfish2& e) { e.construct(); });
}
