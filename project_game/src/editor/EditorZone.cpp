/*
 * Draws a circle in the editor and, when spawned, adds a warning strip of the same radius to the
 * play field's underlay. The strip is only a display, so spawning hands no object back to the
 * caller.
 */
#include "editor/EditorZone.h"

#include <cmath>

#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "engine/ContextBlender.h"
#include "ingame/WarningStrip.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorZone, A99Object, QEL_FACTORY(EditorZone));

void EditorZone::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyFloat(u"zoneRadius", 0, &zoneRadius));
  container.add(new PropertyBool(u"bIsSafeZone", 0, &bIsSafeZone));
}

void EditorZone::render() {
  EditorObject::render();
  drawCircleMarker(position, zoneRadius, bIsSafeZone ? 0xff00ff00 : 0xffff8000);
}

bool EditorZone::onEvent(const Event& event) {
  // The drag gets the event first and may change zoneRadius directly; EditorObject sees only what
  // it leaves.
  if (EditorCollisionCircle::dragRadius(*this, event, zoneRadius)) return true;
  return EditorObject::onEvent(event);
}

QelBase* EditorZone::spawnInGameObject(int32_t& /*sequence*/) {
  // The firing call runs with both sides' flags set, so the side is the role's.
  if (ReplicationRole::current && ReplicationRole::current->isServer()) return nullptr;
  GameWorld* gc = currentGameController();
  auto* level = gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr;
  if (!level || !gc->underlayLayer) return nullptr;
  V3 p = level->convertToPlayfield(gc->contextPlayfield, position);
  // Cuts toward zero, so 12.7 becomes 12 and -3.7 becomes -3. The depth is the zone's own z, not
  // the converted one.
  p = V3(std::trunc(p.x), std::trunc(p.y), position.z);
  gc->underlayLayer->addChild(bIsSafeZone ? WarningStrip::makeSafeZone(p, zoneRadius)
                                          : WarningStrip::makeDangerZone(p, zoneRadius));
  return nullptr;
}
