/*
 * Shows a skin as the placeholder and spawns a UfoSaucerZapper, calling its construct() from the
 * callback given to spawnEnemy.
 */
#include "editor/EditorUfoSaucerZapper.h"

#include "enemies/UfoSaucerZapper.h"

QEL_REGISTER_CLASS(EditorUfoSaucerZapper, EditorEnemy, QEL_FACTORY(EditorUfoSaucerZapper));

EditorUfoSaucerZapper::EditorUfoSaucerZapper() { showEnemySkin(u"ufoPilot:2"); }

Enemy* EditorUfoSaucerZapper::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<UfoSaucerZapper>(sequence, [](UfoSaucerZapper& e) { e.construct(); });
}
