/*
 * Shows the submarine's skin in the level, stores the flip setting and spawns a Submarine that
 * knows its placeholder.
 */
#include "editor/EditorSubmarine.h"

#include "enemies/Submarine.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"

QEL_REGISTER_CLASS(EditorSubmarine, EditorEnemy, QEL_FACTORY(EditorSubmarine));

EditorSubmarine::EditorSubmarine() { showEnemySkin(u"submarine:0"); }

void EditorSubmarine::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  container.add(new PropertyBool(u"bFlipHorizonal", 0, &bFlipHorizonal));
}

Enemy* EditorSubmarine::spawnInGameEnemyPartial(int32_t& sequence) {
  // Only the UID is handed over, not the flag's value at spawn time.
  return spawnEnemy<Submarine>(sequence, [&](Submarine& e) { e.construct(editorObjectUID); });
}
