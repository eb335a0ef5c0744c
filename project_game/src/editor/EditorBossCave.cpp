/*
 * Stands in for the cave boss in a level; spawnEnemy gets a callback that calls construct without
 * arguments.
 */
#include "editor/EditorBossCave.h"

#include "bosses/BossCave2.h"

QEL_REGISTER_CLASS(EditorBossCave, EditorEnemy, QEL_FACTORY(EditorBossCave));

EditorBossCave::EditorBossCave() { showEnemySkin(u"bossCave:0"); }

Enemy* EditorBossCave::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<BossCave2>(sequence, [](BossCave2& e) { e.construct(); });
}
