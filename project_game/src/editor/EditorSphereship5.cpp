/*
 * Shows the sphere ship's skin in the level and, when spawned, makes one Sphereship5 and runs its
 * construct.
 */
#include "editor/EditorSphereship5.h"

#include "enemies/Sphereship5.h"

QEL_REGISTER_CLASS(EditorSphereship5, EditorEnemy, QEL_FACTORY(EditorSphereship5));

EditorSphereship5::EditorSphereship5() { showEnemySkin(u"sphereship5:0"); }

Enemy* EditorSphereship5::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<Sphereship5>(sequence, [](Sphereship5& e) { e.construct(); });
}
