/*
 * Builds an in-game mover for each spawn from the linked path item and this item's route settings.
 * createInGameMover supplies the mover, so a derived item can change its class and preset values
 * while the order of the remaining steps stays in spawnInGameNavCommandPartial. The path is looked
 * up through the link at each spawn, so the link must be set before then.
 */
#include "editor/EditorNavGotoBezier.h"

#include "base/ErrorManager.h"
#include "editor/EditorBezierPath.h"
#include "input/QelInput.h"
#include "nav/NavGotoBezier.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorNavGotoBezier, EditorNavGoto, QEL_FACTORY(EditorNavGotoBezier));

namespace editor_nav_goto_bezier {

// DirectInput code.
constexpr int kKeyL = 0x26;

}  // namespace editor_nav_goto_bezier

EditorNavGotoBezier::EditorNavGotoBezier() {
  pBezier.pOwner = this;
  editorSkin = findEditorSkin(u"editor_icons:7");
}

EditorNavGotoBezier::~EditorNavGotoBezier() {
  // Clearing the owner first keeps the link from naming a half-destroyed item while it is emptied.
  pBezier.pOwner = nullptr;
  pBezier.set(nullptr);
}

void EditorNavGotoBezier::addPropertiesTo(PropertyContainer& container) {
  EditorNavGoto::addPropertiesTo(container);
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier", PROPERTY_LINK, &pBezier));
  container.add(new PropertyBool(u"bUseLocalCoordinates", 0, &bUseLocalCoordinates));
  container.add(new PropertyFloat(u"startCurveA", 0, &startCurveA));
  container.add(new PropertyFloat(u"stopCurveA", 0, &stopCurveA));
}

NavGotoBezier* EditorNavGotoBezier::createInGameMover() { return new NavGotoBezier(); }

NavCommand* EditorNavGotoBezier::spawnInGameNavCommandPartial(int32_t& sequence) {
  auto* path = dynamic_cast<EditorBezierPath*>(pBezier.get());
  if (!path) ErrorManager::failedStatement("pBezier!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  // The mover is created before makeInGame takes it, so the values a derived createInGameMover
  // writes are in place by then. The speed goes in through the callback, and the remaining
  // settings follow on the mover it returns.
  NavGotoBezier* mover = makeInGame(createInGameMover(), [&](NavGotoBezier& m) { m.setSpeed(speed, bTimeBased); });
  mover->setPathStyle(path->style);
  mover->setRange(startCurveA, stopCurveA);
  mover->setCurve(curveEasing);
  // The sequence goes along because the path item builds the vertices for this one spawn, straight
  // into the mover's own path.
  path->buildBezierPath(sequence, &mover->path, bUseLocalCoordinates);
  runtime_addSpawnedObject(sequence, mover);
  return mover;
}

bool EditorNavGotoBezier::handleEvent(const Event& event) {
  if (isEditorActive() && event.type == EVENT_KEY &&
      keyPressedWith(editor_nav_goto_bezier::kKeyL, QelInput::MODIFIERS_CTRL)) {
    if (auto* path = dynamic_cast<EditorBezierPath*>(objectUnderMouse())) {
      pBezier.set(path);
      sendEditEvent(EVENT_VALUE_CHANGED);
      return true;
    }
  }
  return EditorObject::handleEvent(event);
}

void EditorNavGotoBezier::render() {
  EditorNavCommand::render();
  auto* path = dynamic_cast<Renderable*>(pBezier.get());
  if (path && isEditorActive()) drawOutline(position, path->position, 0xFF80FF00, 0);
}
