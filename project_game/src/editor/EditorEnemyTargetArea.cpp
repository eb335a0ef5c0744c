/*
 * Shows the target area's skin in the level; each partial spawn makes and constructs an
 * EnemyTargetArea through spawnEnemy.
 */
#include "editor/EditorEnemyTargetArea.h"

#include "enemies/EnemyTargetArea.h"

QEL_REGISTER_CLASS(EditorEnemyTargetArea, EditorEnemy, QEL_FACTORY(EditorEnemyTargetArea));

EditorEnemyTargetArea::EditorEnemyTargetArea() { showEnemySkin(u"editor_icons:23"); }

Enemy* EditorEnemyTargetArea::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<EnemyTargetArea>(sequence, [](EnemyTargetArea& e) { e.construct(); });
}
