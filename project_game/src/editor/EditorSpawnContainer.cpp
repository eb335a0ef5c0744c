/*
 * Supplies what spawn containers share: the stored sequence settings, the guard against endless
 * spawning, and the editor's arrows, label and Ctrl+L link. A container holds a ReentryGuard on
 * its bSpawning flag while its members spawn and goes on only if the guard tests true, since a
 * member's spawn may lead back to the same container.
 */
#include "editor/EditorSpawnContainer.h"

#include "base/Format.h"
#include "base/Logger.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/TargetLink.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(EditorSpawnContainer, EditorEnemy, QEL_FACTORY(EditorSpawnContainer));

namespace editor_spawn_container {

// DirectInput code.
constexpr int kKeyL = 0x26;
constexpr UColor kContainedArrowColour = 0x80ffff00;
constexpr UColor kLabelColour = 0xff808080;
constexpr uint32_t kLabelAlignment = 3;

}  // namespace editor_spawn_container

void EditorSpawnContainer::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  // A negative start means the received sequence, while 0 is a real start. With 5 received, a
  // start of 0 and two members that each advance it once, the members get 0 and 1 and the caller
  // sees 2; with bRevertSpawnSequence both get 0 and the caller sees 0.
  container.add(new PropertyInt(u"startingSpawnSequence", 0, &startingSpawnSequence));
  container.add(new PropertyBool(u"bRevertSpawnSequence", 0, &bRevertSpawnSequence));
}

// bEntered takes the flag's old value before the body sets it, so the outermost guard enters and a
// nested one on the same flag is refused.
EditorSpawnContainer::ReentryGuard::ReentryGuard(const EditorEnemy& item, bool& bSpawning)
    : bFlag(bSpawning), bEntered(!bSpawning) {
  if (bEntered) bFlag = true;
  else warnSpawnsNothing(item, u"is met again in its own spawn");
}

EditorSpawnContainer::ReentryGuard::~ReentryGuard() {
  // Only the guard that set the flag clears it. If a refused one did so too, the outer spawn would
  // still be running unmarked and could be entered again.
  if (bEntered) bFlag = false;
}

void EditorSpawnContainer::warnSpawnsNothing(const EditorEnemy& item, const UString& why) {
  QEL_LOG(u"Warning: %s %d %s; it spawns nothing.", UString(item.getClass()->name), item.editorObjectUID, why);
}

EditorEnemy* EditorSpawnContainer::placeholderOf(const TargetLink& link) { return dynamic_cast<EditorEnemy*>(link.get()); }

bool EditorSpawnContainer::isCtrlL(const Event& event) {
  // The event only tells that some key event came; which key and modifiers count is asked of the
  // input state.
  return event.type == EVENT_KEY && isEditorActive() &&
         keyPressedWith(editor_spawn_container::kKeyL, QelInput::MODIFIERS_CTRL);
}

void EditorSpawnContainer::drawLinkArrows(V3 from, const TargetLink* links, int32_t count, UColor colour) {
  for (int32_t i = 0; i < count; ++i)
    if (const EditorEnemy* target = placeholderOf(links[i])) drawOutline(from, target->position, colour, 0);
}

void EditorSpawnContainer::renderContained(const TargetLink& contained, const UString& label) {
  using namespace editor_spawn_container;
  EditorEnemy::render();
  if (!isEditorActive()) return;
  drawLinkArrows(position, &contained, 1, kContainedArrowColour);
  if (FontQuad* font = GameServices::get().gameFont(u"fontTiny"))
    font->drawTextAt(position.x + 10.0f, position.y + 10.0f, position.z, kLabelColour, kLabelAlignment, label);
}

bool EditorSpawnContainer::handleContainedLink(const Event& event, TargetLink& contained) {
  if (!isCtrlL(event)) return false;
  auto* hovered = dynamic_cast<EditorEnemy*>(objectUnderMouse());
  // With no placeholder under the mouse the old link stays and the event is left to the caller.
  if (!hovered) return false;
  // The link is changed before the edit event goes out, so whoever handles that event finds the
  // new target.
  contained.set(hovered);
  sendEditEvent(EVENT_VALUE_CHANGED);
  return true;
}
