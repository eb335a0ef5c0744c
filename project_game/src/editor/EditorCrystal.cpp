#include "editor/EditorCrystal.h"

#include "enemies/Crystal2.h"
#include "object/PropertyContainer.h"
#include "object/PropertySubObject.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorCrystal, A99Object, QEL_FACTORY(EditorCrystal));

EditorCrystal::EditorCrystal() { setSkin(findEditorSkin(u"crystal:0")); }

void EditorCrystal::addPropertiesTo(PropertyContainer& container) {
  A99Object::addPropertiesTo(container);
  container.add(new PropertySubObject(u"disappearRail", 0, &disappearRail));
}

QelBase* EditorCrystal::spawnInGameObject(int32_t& sequence) {
  return spawnRecorded<Crystal2>(sequence, [&](Crystal2& c) { c.construct(editorObjectUID); });
}

QelBase* EditorCrystal::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  return gc ? gc->enemyLayer : nullptr;
}
