/*
 * Spawns a MorblingScuba through EditorEnemy's spawnEnemy; the class, its construct call and the
 * skin are all that is set here.
 */
#include "editor/EditorMorblingScuba.h"

#include "enemies/MorblingScuba.h"

QEL_REGISTER_CLASS(EditorMorblingScuba, EditorEnemy, QEL_FACTORY(EditorMorblingScuba));

EditorMorblingScuba::EditorMorblingScuba() { showEnemySkin(u"morblingScuba:0"); }

Enemy* EditorMorblingScuba::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<MorblingScuba>(sequence, [](MorblingScuba& e) { e.construct(); });
}
