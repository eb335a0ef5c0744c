/*
 * Fills a spawned enemy's navigator from ten link slots, and lets the editor change and draw those
 * slots. Slot order is command order. The sequence passed to buildNavigation goes on to each
 * item's spawnInGameObject, which ties the commands and their targets to the same spawn.
 */
#include "editor/EditorNavCommandList.h"

#include "base/Format.h"
#include "editor/EditorEnemy.h"
#include "editor/EditorNavCommand.h"
#include "enemies/Enemy.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"
#include "nav/NavKill.h"
#include "nav/Navigator.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyLink.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(EditorNavCommandList, A99Object, QEL_FACTORY(EditorNavCommandList));

namespace editor_nav_command_list {

// DirectInput code.
constexpr int kKeyL = 0x26;

}  // namespace editor_nav_command_list

EditorNavCommandList::EditorNavCommandList() {
  for (TargetLink& link : pCommand) link.pOwner = this;
  editorSkin = findEditorSkin(u"editor_icons:6");
}

EditorNavCommandList::~EditorNavCommandList() {
  // Each slot loses its owner before its link is emptied, the same order as in EditorNavCommand's
  // destructor.
  for (int slot = SLOTS - 1; slot >= 0; --slot) {
    pCommand[size_t(slot)].pOwner = nullptr;
    pCommand[size_t(slot)].set(nullptr);
  }
}

void EditorNavCommandList::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyEnum(u"orientation", 0, &orientation, ORIENTATION_MODES, nullptr));
  container.add(new PropertyEnum(u"loopMode", 0, &loopMode, LOOP_MODES, nullptr));
  container.add(new PropertyBool(u"bAddKillCommandAtEnd", 0, &bAddKillCommandAtEnd));
  for (int slot = 0; slot < SLOTS; ++slot)
    container.add(
        new PropertyLink<EditorNavCommand>(formatString(u"pCommand%d", slot), PROPERTY_LINK, &pCommand[size_t(slot)]));
}

void EditorNavCommandList::buildNavigation(int32_t& sequence, EditorEnemy* placeholder, Enemy* enemy) {
  // For a null enemy, or one without a navigator, no item is asked for a command, so the list
  // leaves no records for that spawn.
  Navigator* nav = enemy ? enemy->getNavigator() : nullptr;
  if (!nav) return;
  nav->setOrientationMode(orientation);
  nav->setLoopMode(loopMode);
  // The start point is set before any command is started; without a placeholder it is a default
  // V3.
  nav->setPosition(placeholder ? placeholder->toPlayCoordinates(placeholder->position) : V3(), 0.0f, nullptr);
  // Empty slots leave no gap: with items in slots 0, 3 and 7 the navigator gets three commands in
  // that order.
  for (TargetLink& link : pCommand)
    if (auto* item = dynamic_cast<EditorNavCommand*>(link.get())) nav->startCommand(item->spawnInGameObject(sequence));
  // A repeating list has no end at which to remove the enemy, so the flag counts only in loop mode
  // 0.
  if (bAddKillCommandAtEnd && loopMode == 0) {
    auto* kill = new NavKill();
    // No item makes this command, so it is registered here directly, and it gets no target,
    // duration or influence.
    registerInGame(kill);
    nav->startCommand(kill);
  }
}

void EditorNavCommandList::toggleCommand(EditorNavCommand* command) { toggleInSlots(pCommand, command); }

bool EditorNavCommandList::handleEvent(const Event& event) {
  if (isEditorActive() && event.type == EVENT_KEY &&
      keyPressedWith(editor_nav_command_list::kKeyL, QelInput::MODIFIERS_CTRL)) {
    // When no command item is under the mouse, the key press is not consumed and falls through to
    // the base handler.
    if (auto* command = dynamic_cast<EditorNavCommand*>(objectUnderMouse())) {
      toggleCommand(command);
      sendEditEvent(EVENT_VALUE_CHANGED);
      return true;
    }
  }
  return EditorObject::handleEvent(event);
}

void EditorNavCommandList::render() {
  EditorObject::render();
  // Drawn ahead of the editor check, so the loop mark does not depend on the editor being active,
  // while the lines and slot numbers below do.
  if (loopMode != 0) drawSymbol(u"editor_icons:8", position + V3(16.0f, -16.0f, 0.0f), 0xffffffff);
  if (!isEditorActive()) return;
  FontQuad* font = GameServices::get().gameFont(u"fontTiny");
  for (int slot = 0; slot < SLOTS; ++slot) {
    auto* command = dynamic_cast<Renderable*>(pCommand[size_t(slot)].get());
    if (!command) continue;
    drawOutline(position, command->position, 0x80ff00ff, 0);
    // The slot number sits halfway along the line: for items at x 100 and 300 it is drawn at x
    // 200.
    const V3 mid = (position + command->position) * 0.5f;
    if (font) font->drawTextAt(mid.x, mid.y, mid.z, 0xff000000, 0x24, formatString(u"%d", slot));
  }
}
