/*
 * Shows and edits a crystal placeholder in the editor and spawns its in-game crystal, whose
 * construct call gets the placeholder's UID and no copied values.
 */
#include "editor/EditorCrystal.h"

#include "enemies/Crystal2.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertySubObject.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorCrystal, A99Object, QEL_FACTORY(EditorCrystal));

EditorCrystal::EditorCrystal() { setSkin(findEditorSkin(u"crystal:0")); }

void EditorCrystal::addPropertiesTo(PropertyContainer& container) {
  A99Object::addPropertiesTo(container);
  container.add(new PropertySubObject(u"disappearRail", 0, &disappearRail));
}

void EditorCrystal::render() {
  // Outside the editor neither the skin nor the rail span is drawn.
  if (!isEditorActive()) return;
  EditorObject::render();
  disappearRail.renderForOwner(this);
}

bool EditorCrystal::handleEvent(const Event& event) {
  constexpr int kKeyA = 0x1E;
  // setToRailNearMouse comes last because it changes the rail. When it returns false, the key
  // event still goes to the base handler.
  if (isEditorActive() && event.type == EVENT_KEY && keyPressedWith(kKeyA, 0) && disappearRail.setToRailNearMouse(this))
    return true;
  return A99Object::handleEvent(event);
}

QelBase* EditorCrystal::spawnInGameObject(int32_t& sequence) {
  return spawnRecorded<Crystal2>(sequence, [&](Crystal2& c) { c.construct(editorObjectUID); });
}

QelBase* EditorCrystal::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  // Null when there is no game controller.
  return gc ? gc->enemyLayer : nullptr;
}
