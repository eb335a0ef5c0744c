/*
 * Spawns a generator that receives numberN, then fills it with enemies made from one linked
 * placeholder. The checks run first, the generator is recorded next and the members follow, since
 * each is added to the existing generator.
 */
#include "editor/EditorEnemyGeneratorN.h"

#include "base/Format.h"
#include "enemies/EnemyGeneratorN.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorEnemyGeneratorN, EditorSpawnContainer, QEL_FACTORY(EditorEnemyGeneratorN));

EditorEnemyGeneratorN::EditorEnemyGeneratorN() : pContainedEnemy(this) {
  showEnemySkin(u"editor_icons:24");
  bAffectsSpawnSequence = false;
}

EditorEnemyGeneratorN::~EditorEnemyGeneratorN() {
  // The link gives up its owner before it is emptied, as this object is already being destroyed.
  pContainedEnemy.pOwner = nullptr;
  pContainedEnemy.set(nullptr);
}

void EditorEnemyGeneratorN::addPropertiesTo(PropertyContainer& container) {
  EditorSpawnContainer::addPropertiesTo(container);
  container.add(new PropertyLink<EditorEnemy>(u"pContainedEnemy", PROPERTY_LINK, &pContainedEnemy));
  container.add(new PropertyInt(u"instancesToSpawn", 0, &instancesToSpawn));
  container.add(new PropertyInt(u"numberN", 0, &numberN));
}

Enemy* EditorEnemyGeneratorN::spawnInGameEnemyPartial(int32_t& sequence) {
  ReentryGuard guard(*this, bSpawning);
  // Reached when the linked placeholder leads back to this container while it is still spawning.
  if (!guard) return nullptr;
  EditorEnemy* contained = placeholderOf(pContainedEnemy);
  // With no members wanted the missing link is accepted, and the generator is spawned empty.
  if (!contained && instancesToSpawn > 0) {
    warnSpawnsNothing(*this, u"has no contained enemy");
    return nullptr;
  }
  auto* generator = spawnRecorded<EnemyGeneratorN>(sequence, [&](EnemyGeneratorN& g) { g.construct(numberN); });
  spawnMembers(sequence, instancesToSpawn, [&](int32_t) { return contained; },
               [&](Enemy* member) { generator->addMember(member); });
  return generator;
}

void EditorEnemyGeneratorN::render() {
  renderContained(pContainedEnemy, formatString(u"instances=%d N=%d", instancesToSpawn, numberN));
}

bool EditorEnemyGeneratorN::handleEvent(const Event& event) {
  // The base handler runs only if the link handler did not use the event.
  return handleContainedLink(event, pContainedEnemy) || EditorEnemy::handleEvent(event);
}
