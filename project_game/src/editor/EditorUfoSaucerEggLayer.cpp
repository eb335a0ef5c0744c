/*
 * Shows a skin as the placeholder and spawns a UfoSaucerEggLayer, whose construct() runs in the
 * callback given to spawnEnemy.
 */
#include "editor/EditorUfoSaucerEggLayer.h"

#include "enemies/UfoSaucerEggLayer.h"

QEL_REGISTER_CLASS(EditorUfoSaucerEggLayer, EditorEnemy, QEL_FACTORY(EditorUfoSaucerEggLayer));

EditorUfoSaucerEggLayer::EditorUfoSaucerEggLayer() { showEnemySkin(u"ufoPilot:4"); }

Enemy* EditorUfoSaucerEggLayer::spawnInGameEnemyPartial(int32_t& sequence) {
  return spawnEnemy<UfoSaucerEggLayer>(sequence, [](UfoSaucerEggLayer& e) { e.construct(); });
}
