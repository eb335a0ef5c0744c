/*
 * Spawns a MorblingSpinning, but shows the same skin as EditorMorbling, so the picture alone does
 * not tell the two placeholders apart.
 */
#include "editor/EditorMorblingSpinning.h"

#include "enemies/MorblingSpinning.h"

QEL_REGISTER_CLASS(EditorMorblingSpinning, EditorEnemy, QEL_FACTORY(EditorMorblingSpinning));

EditorMorblingSpinning::EditorMorblingSpinning() { showEnemySkin(u"morbling:0"); }

Enemy* EditorMorblingSpinning::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<MorblingSpinning>(sequence, [](MorblingSpinning& e) { e.construct(); });
}
