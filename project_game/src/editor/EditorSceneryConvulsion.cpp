/*
 * Links a bend quad of the scenery to the numbers that describe its convulsions. Spawning hands a
 * PolypSpawner nothing but this item's UID; count and delays are then available through the
 * ConvulsionItem methods, and a call of convulseScenery starts a single convulsion. In the editor
 * the same link is drawn by render and changed through handleEvent.
 */
#include "editor/EditorSceneryConvulsion.h"

#include "editor/SceneryBendQuad.h"
#include "enemies/PolypSpawner.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorSceneryConvulsion, A99Object, QEL_FACTORY(EditorSceneryConvulsion));

namespace editor_scenery_convulsion_file {
constexpr UColor kLinkColour = 0x80ffff00u;
}  // namespace editor_scenery_convulsion_file

EditorSceneryConvulsion::EditorSceneryConvulsion() {
  editorSkin = findEditorSkin(u"editor_icons:22");
  scenery.pOwner = this;
}

EditorSceneryConvulsion::~EditorSceneryConvulsion() {
  // The owner is taken off first, so the link no longer names this half-destroyed item while it is
  // being emptied.
  scenery.pOwner = nullptr;
  scenery.set(nullptr);
}

void EditorSceneryConvulsion::addPropertiesTo(PropertyContainer& container) {
  A99Object::addPropertiesTo(container);
  container.add(new PropertyLink<SceneryBendQuad>(u"pScenery", PROPERTY_LINK, &scenery));
  container.add(new PropertyInt(u"numConvulsions", 0, &numConvulsions));
  container.add(new PropertyFloat(u"convulsionIntensity", 0, &convulsionIntensity));
  container.add(new PropertyDouble(u"convulsionTimeFactor", 0, &convulsionTimeFactor));
  container.add(new PropertyDouble(u"initialDelay", 0, &initialDelay));
  container.add(new PropertyDouble(u"separationDelay", 0, &separationDelay));
}

// The link can hold other kinds of object; the cast turns those, like an empty link, into none.
SceneryBendQuad* EditorSceneryConvulsion::getScenery() const { return dynamic_cast<SceneryBendQuad*>(scenery.get()); }

// Starts one convulsion with the item's present intensity and time factor; repeating it is left to
// the caller. False means that no quad is linked and nothing was started.
bool EditorSceneryConvulsion::convulseScenery() {
  SceneryBendQuad* quad = getScenery();
  if (!quad) return false;
  quad->addConvulsion(convulsionIntensity, convulsionTimeFactor);
  return true;
}

void EditorSceneryConvulsion::render() {
  EditorObject::render();
  if (const SceneryBendQuad* quad = getScenery(); quad && isEditorActive())
    drawOutline(position, quad->position, editor_scenery_convulsion_file::kLinkColour, 0);
}

bool EditorSceneryConvulsion::handleEvent(const Event& event) {
  // The link gesture is tried first, and an event it takes does not reach the base class.
  if (linkUnderMouse(event, scenery, SceneryBendQuad::staticClass())) return true;
  return A99Object::handleEvent(event);
}

QelBase* EditorSceneryConvulsion::spawnInGameObject(int32_t& sequence) {
  return spawnRecorded<PolypSpawner>(sequence, [&](PolypSpawner& s) { s.setSourceObject(editorObjectUID); });
}

QelBase* EditorSceneryConvulsion::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  // Without a current game controller there is no list, so the caller has to expect none.
  return gc ? gc->pendingObjects.get() : nullptr;
}
