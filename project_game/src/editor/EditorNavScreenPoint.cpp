/*
 * Works like EditorNavPoint, with the same icon, property and conversion to play coordinates, but
 * hands the point to a NavScreenPoint. The two items look alike in the level, so the class name
 * drawn below the icon tells them apart.
 */
#include "editor/EditorNavScreenPoint.h"

#include "nav/NavScreenPoint.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(EditorNavScreenPoint, EditorNavCommand, QEL_FACTORY(EditorNavScreenPoint));

EditorNavScreenPoint::EditorNavScreenPoint() { editorSkin = findEditorSkin(u"editor_icons:2"); }

void EditorNavScreenPoint::addPropertiesTo(PropertyContainer& container) {
  EditorNavCommand::addPropertiesTo(container);
  container.add(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavScreenPoint::spawnInGameNavCommandPartial(int32_t& sequence) {
  const V3 point = toPlayCoordinates(position);
  return spawnRecorded<NavScreenPoint>(sequence, [&](NavScreenPoint& c) { c.setup(point, orientation); });
}
