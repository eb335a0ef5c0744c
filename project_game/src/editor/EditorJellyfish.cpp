/*
 * Shows the jellyfish's skin in the level; each partial spawn makes and constructs a Jellyfish
 * through spawnEnemy.
 */
#include "editor/EditorJellyfish.h"

#include "enemies/Jellyfish.h"

QEL_REGISTER_CLASS(EditorJellyfish, EditorEnemy, QEL_FACTORY(EditorJellyfish));

EditorJellyfish::EditorJellyfish() { showEnemySkin(u"jellyfish:0"); }

Enemy* EditorJellyfish::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<Jellyfish>(sequence, [](Jellyfish& e) { e.construct(); });
}
