/*
 * Spawns one enemy for each call, picking which linked placeholder makes it from the sequence
 * number alone, the links and the stored offsets and frequencies. The same settings and sequence
 * thus give the same choice. spawnInGameEnemyPartial rules out bad settings, asks chooseType for a
 * slot, then delegates to the placeholder in that slot.
 */
#include "editor/EditorEnemyMixer.h"

#include "base/Format.h"
#include "editor/EditorSpawnContainer.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorEnemyMixer, EditorEnemy, QEL_FACTORY(EditorEnemyMixer));

namespace editor_enemy_mixer {

constexpr UColor kTypeArrowColour = 0x80ff0000;

// Whether offset + sequence is a multiple of the frequency (not 0); the sum
// is taken wide, so that no value overflows.
bool isMultiple(int32_t offset, int32_t sequence, int32_t frequency) {
  // Offset 1 and frequency 3 match sequence 5 (6 % 3 is 0) but not sequence 6 (7 % 3 is 1). The
  // caller must rule out frequency 0, since the remainder would be undefined.
  return (int64_t(offset) + int64_t(sequence)) % int64_t(frequency) == 0;
}

}  // namespace editor_enemy_mixer

EditorEnemyMixer::EditorEnemyMixer() {
  for (TargetLink& link : pEnemyType) link.pOwner = this;
  showEnemySkin(u"editor_icons:10");
}

EditorEnemyMixer::~EditorEnemyMixer() {
  for (int32_t i = TYPES - 1; i >= 0; --i) {
    pEnemyType[size_t(i)].pOwner = nullptr;
    pEnemyType[size_t(i)].set(nullptr);
  }
}

void EditorEnemyMixer::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  for (int32_t i = 0; i < TYPES; ++i)
    container.add(
        new PropertyLink<EditorEnemy>(formatString(u"pEnemyType%d", i), PROPERTY_LINK, &pEnemyType[size_t(i)]));
  container.add(new PropertyInt(u"spawnOffset1", 0, &spawnOffset1));
  container.add(new PropertyInt(u"spawnOffset2", 0, &spawnOffset2));
  container.add(new PropertyInt(u"spawnFrequency1", 0, &spawnFrequency1));
  container.add(new PropertyInt(u"spawnFrequency2", 0, &spawnFrequency2));
}

int32_t EditorEnemyMixer::chooseType(int32_t sequence) const {
  using editor_enemy_mixer::isMultiple;
  // Must precede the remainder tests below. A zero frequency on an empty slot passes this check,
  // but the slot test then keeps it from being used.
  if (hasZeroFrequency()) return NO_TYPE;
  const bool bType1 = EditorSpawnContainer::placeholderOf(pEnemyType[1]) != nullptr;
  const bool bType2 = EditorSpawnContainer::placeholderOf(pEnemyType[2]) != nullptr;
  // Type 2 wins when both match, and type 0 is the fallback. With all slots set, offsets 0 and
  // frequencies 2 and 4 for types 1 and 2, sequence 4 gives type 2, 6 gives type 1 and 5 gives
  // type 0.
  if (bType2 && isMultiple(spawnOffset2, sequence, spawnFrequency2)) return 2;
  if (bType1 && isMultiple(spawnOffset1, sequence, spawnFrequency1)) return 1;
  return EditorSpawnContainer::placeholderOf(pEnemyType[0]) ? 0 : NO_TYPE;
}

bool EditorEnemyMixer::hasZeroFrequency() const {
  return (EditorSpawnContainer::placeholderOf(pEnemyType[1]) && spawnFrequency1 == 0) ||
         (EditorSpawnContainer::placeholderOf(pEnemyType[2]) && spawnFrequency2 == 0);
}

Enemy* EditorEnemyMixer::spawnInGameEnemyPartial(int32_t& sequence) {
  EditorSpawnContainer::ReentryGuard guard(*this, bSpawning);
  if (!guard) return nullptr;
  // chooseType would also refuse this case, but testing it here lets the warning name the cause.
  if (hasZeroFrequency()) {
    EditorSpawnContainer::warnSpawnsNothing(*this, u"has a set type of frequency 0");
    return nullptr;
  }
  const int32_t type = chooseType(sequence);
  if (type == NO_TYPE) {
    EditorSpawnContainer::warnSpawnsNothing(
        *this, formatString(u"has no type to spawn for sequence %d", sequence));
    return nullptr;
  }
  // chooseType returned a slot whose placeholder is set, so the result is not null. Only the
  // partial spawn is called: the chosen placeholder's fire settings and navigation list are not
  // applied, while the mixer's own are when the spawn came through spawnInGameObject.
  Enemy* enemy = EditorSpawnContainer::placeholderOf(pEnemyType[size_t(type)])->spawnInGameEnemyPartial(sequence);
  // Records the enemy with the mixer itself, in addition to what the chosen placeholder's spawn
  // does.
  if (enemy) runtime_addSpawnedObject(sequence, enemy);
  return enemy;
}

void EditorEnemyMixer::linkType(EditorEnemy* item) {
  if (!item) return;
  for (int32_t i = 0; i < TYPES - 1; ++i)
    if (!pEnemyType[size_t(i)].get()) {
      pEnemyType[size_t(i)].set(item);
      return;
    }
  // The last slot is not tested: empty or taken, it receives the item.
  pEnemyType[TYPES - 1].set(item);
}

void EditorEnemyMixer::render() {
  EditorEnemy::render();
  if (isEditorActive())
    EditorSpawnContainer::drawLinkArrows(position, pEnemyType.data(), TYPES, editor_enemy_mixer::kTypeArrowColour);
}

bool EditorEnemyMixer::handleEvent(const Event& event) {
  if (EditorSpawnContainer::isCtrlL(event))
    if (auto* hovered = dynamic_cast<EditorEnemy*>(objectUnderMouse())) {
      linkType(hovered);
      // Sent after the link has changed, so listeners find the new value.
      sendEditEvent(EVENT_VALUE_CHANGED);
      return true;
    }
  return EditorEnemy::handleEvent(event);
}
