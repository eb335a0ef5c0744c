/*
 * Spawns a group whose members come from separate linked placeholders, one for each slot. The slot
 * array is shared by the properties, the spawn, the drawing and the Ctrl+L edit, and a slot's
 * index is both its property number and the label drawn on its arrow. The group exists before its
 * members, because each is added to it once made.
 */
#include "editor/EditorEnemyGroup.h"

#include "base/Format.h"
#include "enemies/EnemyGroup.h"
#include "fonts/FontQuad.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyLink.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(EditorEnemyGroup, EditorSpawnContainer, QEL_FACTORY(EditorEnemyGroup));

namespace editor_enemy_group {

constexpr UColor kMemberArrowColour = 0x80ff00ff;
constexpr UColor kIndexColour = 0xff000000;
constexpr uint32_t kIndexAlignment = 0x24;

}  // namespace editor_enemy_group

EditorEnemyGroup::EditorEnemyGroup() {
  for (TargetLink& link : pMember) link.pOwner = this;
  showEnemySkin(u"editor_icons:25");
  bAffectsSpawnSequence = false;
}

EditorEnemyGroup::~EditorEnemyGroup() {
  for (int32_t i = MEMBERS - 1; i >= 0; --i) {
    pMember[size_t(i)].pOwner = nullptr;
    pMember[size_t(i)].set(nullptr);
  }
}

void EditorEnemyGroup::addPropertiesTo(PropertyContainer& container) {
  EditorSpawnContainer::addPropertiesTo(container);
  // The property name is built from the index, so slot 3 is stored as "pMember3"; reordering the
  // slots would change what each name refers to.
  for (int32_t i = 0; i < MEMBERS; ++i)
    container.add(new PropertyLink<EditorEnemy>(formatString(u"pMember%d", i), PROPERTY_LINK, &pMember[size_t(i)]));
}

Enemy* EditorEnemyGroup::spawnInGameEnemyPartial(int32_t& sequence) {
  ReentryGuard guard(*this, bSpawning);
  if (!guard) return nullptr;
  // No check for empty slots comes first, so a group without members is still spawned.
  auto* group = spawnRecorded<EnemyGroup>(sequence, [](EnemyGroup& g) { g.construct(); });
  spawnMembers(sequence, MEMBERS, [&](int32_t i) { return placeholderOf(pMember[size_t(i)]); },
               [&](Enemy* member) { group->addMember(member); });
  return group;
}

void EditorEnemyGroup::toggleMember(EditorEnemy* item) { toggleInSlots(pMember, item); }

void EditorEnemyGroup::render() {
  using namespace editor_enemy_group;
  EditorEnemy::render();
  if (!isEditorActive()) return;
  // Fetched once for all the slots. Without a font the arrows are still drawn, just without their
  // numbers.
  FontQuad* font = GameServices::get().gameFont(u"fontTiny");
  for (int32_t i = 0; i < MEMBERS; ++i) {
    const EditorEnemy* member = placeholderOf(pMember[size_t(i)]);
    if (!member) continue;
    drawOutline(position, member->position, kMemberArrowColour, 0);
    // For a group at (100, 0, 0) and a member at (300, 40, 0) the index is drawn at (200, 20, 0).
    const V3 middle = (position + member->position) * 0.5f;
    if (font) font->drawTextAt(middle.x, middle.y, middle.z, kIndexColour, kIndexAlignment, formatString(u"%d", i));
  }
}

// Ctrl+L with no enemy placeholder under the mouse is not used here and goes on to the base
// handler.
bool EditorEnemyGroup::handleEvent(const Event& event) {
  if (isCtrlL(event))
    if (auto* hovered = dynamic_cast<EditorEnemy*>(objectUnderMouse())) {
      toggleMember(hovered);
      sendEditEvent(EVENT_VALUE_CHANGED);
      return true;
    }
  return EditorEnemy::handleEvent(event);
}
