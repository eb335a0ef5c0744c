/*
 * Spawns a MorblingEnemy through EditorEnemy's spawnEnemy, passing the construct call as a lambda
 * along with the sequence.
 */
#include "editor/EditorMorbling.h"

#include "enemies/MorblingEnemy.h"

QEL_REGISTER_CLASS(EditorMorbling, EditorEnemy, QEL_FACTORY(EditorMorbling));

EditorMorbling::EditorMorbling() { showEnemySkin(u"morbling:0"); }

Enemy* EditorMorbling::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<MorblingEnemy>(sequence, [](MorblingEnemy& e) { e.construct(); });
}
