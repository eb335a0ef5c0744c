/*
 * Hands its orientation to a new NavOrientation for each spawn. The number is passed on without
 * conversion, so the property has to be entered in the unit that the command's setup takes.
 */
#include "editor/EditorNavOrientation.h"

#include "nav/NavOrientation.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(EditorNavOrientation, EditorNavCommand, QEL_FACTORY(EditorNavOrientation));

EditorNavOrientation::EditorNavOrientation() { editorSkin = findEditorSkin(u"editor_icons:20"); }

void EditorNavOrientation::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavOrientation::spawnInGameNavCommandPartial(int32_t& sequence) {
  return spawnRecorded<NavOrientation>(sequence, [&](NavOrientation& c) { c.setup(orientation); });
}
