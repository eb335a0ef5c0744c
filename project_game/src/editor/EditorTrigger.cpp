/*
 * Holds a distance along the level's camera rail and ten links to items, and spawns the linked
 * items when it is fired. The distance is derived from a position, either the trigger's own after
 * a move or the mouse's on a key press, by asking the level for the nearest rail point. Drawing
 * goes the other way and turns the distance back into a rail position. The fired flag is set by
 * runtime_trigger and colours the marker outside the editor.
 */
#include "editor/EditorTrigger.h"

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/Context.h"
#include "fonts/FontQuad.h"
#include "gfx/VertexBuffer.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyLink.h"
#include "object/QelCore.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorTrigger, A99Object, QEL_FACTORY(EditorTrigger));

namespace editor_trigger {

// DirectInput codes.
constexpr int kKeyA = 0x1E, kKeyL = 0x26;

}  // namespace editor_trigger

EditorTrigger::EditorTrigger() {
  // Each link needs its owner set here, and the destructor clears it again before emptying the
  // link.
  for (TargetLink& link : pSpawned) link.pOwner = this;
  editorSkin = findEditorSkin(u"editor_icons:1");
}

EditorTrigger::~EditorTrigger() {
  for (int slot = SLOTS - 1; slot >= 0; --slot) {
    pSpawned[size_t(slot)].pOwner = nullptr;
    pSpawned[size_t(slot)].set(nullptr);
  }
}

void EditorTrigger::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyFloat(u"railActivationLength", 0, &railActivationLength));
  // The slot number is part of the property name, pSpawned0 to pSpawned9, so changing SLOTS
  // changes the set of properties.
  for (int slot = 0; slot < SLOTS; ++slot)
    container.add(new PropertyLink<A99Object>(formatString(u"pSpawned%d", slot), PROPERTY_LINK, &pSpawned[size_t(slot)]));
  container.add(new PropertyBool(u"bAlwaysShowRedArea", 0, &bAlwaysShowRedArea));
}

void EditorTrigger::netPostReplicate() {
  A99Object::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->triggerList;
}

void EditorTrigger::moveBy(float dx, float dy, float dz) {
  // The base move comes first because the rail lookup reads the new position. Without a level the
  // old distance stays.
  EditorObject::moveBy(dx, dy, dz);
  if (EditorLevel* level = theLevel()) railActivationLength = level->findNearestRailDistance(position.x, position.y, position.z);
}

void EditorTrigger::runtime_trigger() {
  // Set before anything spawns, so code running during a spawn already sees the trigger as fired.
  // The flag is not tested here: a second call spawns the items again.
  fired = true;
  for (TargetLink& link : pSpawned)
    if (auto* item = dynamic_cast<A99Object*>(link.get())) spawnIntoList(*item);
}

void EditorTrigger::toggleLink(A99Object* item) { toggleInSlots(pSpawned, item); }

bool EditorTrigger::onEvent(const Event& event) {
  using namespace editor_trigger;
  if (isEditorActive() && event.type == EVENT_KEY) {
    auto* screen = dynamic_cast<Context*>(findContext());
    if (screen && keyPressedWith(kKeyA, QelInput::MODIFIERS_NONE)) {
      const V3 mouse = screen->getMousePosition();
      railActivationLength = theLevel()->findNearestRailDistance(mouse.x, mouse.y, mouse.z);
      return true;
    }
    if (screen && keyPressedWith(kKeyL, QelInput::MODIFIERS_CTRL)) {
      if (auto* item = dynamic_cast<A99Object*>(objectUnderMouse())) {
        toggleLink(item);
        sendEditEvent(EVENT_VALUE_CHANGED);
      }
      // Ctrl+L is consumed even with no item under the mouse, so it does not reach EditorObject.
      return true;
    }
  }
  return EditorObject::onEvent(event);
}

void EditorTrigger::render() {
  EditorObject::render();
  // With an active editor only the editing view is drawn; the marker below is for play.
  if (ContextEditor* editor = activeEditor()) {
    renderEditing(*theLevel(), editor->selection.get() == this);
    return;
  }
  // In play (the debug view): the marker of the rail point, red until fired.
  GameWorld* gc = currentGameController();
  auto* level = gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr;
  if (level && level->getCameraRailNodeCount() > 0)
    drawCrossMarker(level->getCameraRailPosition(railActivationLength), fired ? 0xff000000 : 0xffff0000);
}

void EditorTrigger::renderEditing(EditorLevel& level, bool bSelected) {
  // Without rail nodes there is no rail point to draw to, and the links are left out as well.
  if (level.getCameraRailNodeCount() == 0) return;
  const V3 r = level.getCameraRailPosition(railActivationLength);
  drawLine(position.x, position.y, r.x, r.y, 0xffff0000, 0xffff0000);
  if (bSelected || bAlwaysShowRedArea) {
    // Half sizes, as the rail point is the centre of the area: it spans r.x - w to r.x + w and r.y
    // - h to r.y + h.
    const float w = float(kLogicalScreenWidth / 2), h = float(kLogicalScreenHeight / 2);
    drawFilledRect(r.x - w, r.y + h, r.x + w, r.y - h, 0x80ff0000);
  }
  FontQuad* font = GameServices::get().gameFont(u"fontTiny");
  for (int slot = 0; slot < SLOTS; ++slot) {
    auto* item = dynamic_cast<Renderable*>(pSpawned[size_t(slot)].get());
    if (!item) continue;
    drawOutline(position, item->position, 0xffffff00, 0);
    // The slot number sits halfway along the arrow: from (100, 40) to (300, 80) it is drawn at
    // (200, 60).
    const V3 mid = (position + item->position) * 0.5f;
    if (font) font->drawTextAt(mid.x, mid.y, mid.z, 0xff000000, 0x24, formatString(u"%d", slot));
  }
}
