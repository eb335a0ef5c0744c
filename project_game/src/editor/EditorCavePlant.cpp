#include "editor/EditorCavePlant.h"

#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "editor/EditorBezierPath.h"
#include "enemies/CavePlant.h"
#include "gfx/Quad.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/PropertyPointer.h"
#include "object/PropertyUColor.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorCavePlant, A99Object, QEL_FACTORY(EditorCavePlant));

EditorCavePlant::EditorCavePlant() {
  pRefQuad = dynamic_cast<Quad*>(findEditorSkin(u"cavePlant:0"));
  randomSeed = int32_t(gameRandomNext());
}

void EditorCavePlant::addPropertiesTo(PropertyContainer& container) {
  A99Object::addPropertiesTo(container);
  container.add(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad));
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier", PROPERTY_LINK, &pBezier));
  container.add(new PropertyFloat(u"overallScaling", 0, &overallScaling));
  container.add(new PropertyUColor(u"fruitColor", 0, &fruitColor));
  container.add(new PropertyInt(u"randomSeed", 0, &randomSeed));
}

EditorBezierPath* EditorCavePlant::getPath() const { return dynamic_cast<EditorBezierPath*>(pBezier.get()); }

V3 EditorCavePlant::getBezierPoint() {
  if (!getPath()) return V3();
  const float w = pRefQuad ? pRefQuad->width : 0.0f;
  return local2world(V3(0.5f * w, 0.0f, 0.0f));
}

float EditorCavePlant::getEndHeading() {
  const EditorBezierPath* path = getPath();
  if (!path) return 0.0f;
  float heading = 0.0f;
  path->evaluate(path->totalLength, &heading);
  return heading;
}

QelBase* EditorCavePlant::spawnInGameObject(int32_t& sequence) {
  if (!getPath()) ErrorManager::failedStatement("pBezier!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  return spawnRecorded<CavePlant>(sequence, [&](CavePlant& p) { p.construct(editorObjectUID); });
}

QelBase* EditorCavePlant::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  return gc ? gc->enemyLayer : nullptr;
}
