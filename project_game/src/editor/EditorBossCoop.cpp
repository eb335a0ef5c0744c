/*
 * Stands in for the coop boss in a level; spawnEnemy gets a callback that calls construct without
 * arguments.
 */
#include "editor/EditorBossCoop.h"

#include "bosses/BossCoop2.h"

QEL_REGISTER_CLASS(EditorBossCoop, EditorEnemy, QEL_FACTORY(EditorBossCoop));

EditorBossCoop::EditorBossCoop() { showEnemySkin(u"bossCoop:0"); }

Enemy* EditorBossCoop::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<BossCoop2>(sequence, [](BossCoop2& e) { e.construct(); });
}
