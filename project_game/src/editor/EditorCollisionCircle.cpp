/*
 * Draws a level circle whose colour depends on its follower link, and lets a held key resize it.
 * The resize lives in a static function that takes any editor object and a radius by reference, so
 * other round items can share it. handleEvent tries it first and passes on the events it did not
 * use.
 */
#include "editor/EditorCollisionCircle.h"

#include "editor/EditorLevel.h"
#include "engine/Context.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(EditorCollisionCircle, A99Object, QEL_FACTORY(EditorCollisionCircle));

namespace editor_collision_circle {
// The T key (DirectInput code).
constexpr int kKeyT = 0x14;
}  // namespace editor_collision_circle

EditorCollisionCircle::EditorCollisionCircle() : follower(this) { editorSkin = findEditorSkin(u"editor_icons:19"); }

EditorCollisionCircle::~EditorCollisionCircle() {
  // Clearing the owner first means that set runs on a link that no longer names the object being
  // destroyed.
  follower.pOwner = nullptr;
  follower.set(nullptr);
}

void EditorCollisionCircle::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyFloat(u"circleRadius", 0, &circleRadius));
}

void EditorCollisionCircle::render() {
  EditorObject::render();
  drawCircleMarker(position, circleRadius, follower.get() ? 0x80ffff00 : 0xffff0000);
}

bool EditorCollisionCircle::handleEvent(const Event& event) {
  if (dragRadius(*this, event, circleRadius)) return true;
  return EditorObject::handleEvent(event);
}

void EditorCollisionCircle::netPostReplicate() {
  EditorObject::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->collisionList;
}

bool EditorCollisionCircle::dragRadius(EditorObject& item, const Event& event, float& radius) {
  // The event only gives the moment; the key itself is read from the input object, whose pointers
  // must be tested first.
  if (event.type != EVENT_KEY || !qelCore || !qelCore->pQelInput ||
      !qelCore->pQelInput->isKeyDownWithModifiers(editor_collision_circle::kKeyT, QelInput::MODIFIERS_NONE))
    return false;
  auto* screen = dynamic_cast<Context*>(item.findContext());
  if (!screen) return false;
  // An item at (100, 100) with the mouse at (130, 140), at equal depth, gets radius 50.
  radius = (item.position - screen->getMousePosition()).length();
  return true;
}
