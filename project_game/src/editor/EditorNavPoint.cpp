/*
 * Spawns a NavPoint at the item's own position. The position goes through toPlayCoordinates first,
 * because the item is placed in level coordinates; the orientation is passed on unconverted.
 */
#include "editor/EditorNavPoint.h"

#include "nav/NavPoint.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(EditorNavPoint, EditorNavCommand, QEL_FACTORY(EditorNavPoint));

EditorNavPoint::EditorNavPoint() { editorSkin = findEditorSkin(u"editor_icons:2"); }

void EditorNavPoint::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavPoint::spawnInGameNavCommandPartial(int32_t& sequence) {
  const V3 point = toPlayCoordinates(position);
  return spawnRecorded<NavPoint>(sequence, [&](NavPoint& c) { c.setup(point, orientation); });
}
