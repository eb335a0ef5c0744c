/*
 * Turns a level item with a link to a bezier path into a Thunder when it is spawned. The link is
 * set by an editor event and shown as an arrow, and both drawing and spawning read it through
 * getPath. The path's shape is copied into the new enemy's bolt path at spawn time.
 */
#include "editor/EditorThunder.h"

#include "base/ErrorManager.h"
#include "editor/EditorBezierPath.h"
#include "enemies/Thunder.h"
#include "object/PropertyContainer.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorThunder, EditorEnemy, QEL_FACTORY(EditorThunder));

namespace editor_thunder_file {
constexpr UColor kPathArrowColour = 0xff80ff00u;
}  // namespace editor_thunder_file

EditorThunder::EditorThunder() { pBezier.pOwner = this; }

EditorThunder::~EditorThunder() {
  // The owner is cleared first, so the link is emptied without an owner that is being destroyed.
  pBezier.pOwner = nullptr;
  pBezier.set(nullptr);
}

void EditorThunder::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier", PROPERTY_LINK, &pBezier));
}

// Null for an empty link and also for a linked object of another type.
EditorBezierPath* EditorThunder::getPath() const { return dynamic_cast<EditorBezierPath*>(pBezier.get()); }

void EditorThunder::render() {
  EditorEnemy::render();
  if (const EditorBezierPath* path = getPath(); path && isEditorActive())
    drawOutline(position, path->position, editor_thunder_file::kPathArrowColour, 0);
}

bool EditorThunder::handleEvent(const Event& event) {
  if (linkPathUnderMouse(event, pBezier)) return true;
  return EditorEnemy::handleEvent(event);
}

Enemy* EditorThunder::spawnInGameObject(int32_t& sequence) {
  EditorBezierPath* path = getPath();
  if (!path || path->getSegmentCount() < 1)
    ErrorManager::failedStatement("pBezier!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  // The callback fills the bolt path before construct() runs; activate follows only once
  // makeInGame has returned.
  auto* thunder = makeInGame(new Thunder(), [&](Thunder& t) {
    path->buildBezierPath(sequence, &t.boltPath, false);
    t.construct();
  });
  thunder->activate(editorObjectUID);
  runtime_addSpawnedObject(sequence, thunder);
  return thunder;
}
