/*
 * Hands the stored attackType to a new NavAttack at each spawn. EditorNavCommand's
 * spawnInGameObject calls the spawn method here and then adds the target, duration and influence
 * to the result.
 */
#include "editor/EditorNavAttack.h"

#include "nav/NavAttack.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"

QEL_REGISTER_CLASS(EditorNavAttack, EditorNavCommand, QEL_FACTORY(EditorNavAttack));

EditorNavAttack::EditorNavAttack() { editorSkin = findEditorSkin(u"editor_icons:26"); }

void EditorNavAttack::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyInt(u"attackType", 0, &attackType));
}

NavCommand* EditorNavAttack::spawnInGameNavCommandPartial(int32_t& sequence) {
  return spawnRecorded<NavAttack>(sequence, [&](NavAttack& c) { c.setup(attackType); });
}
