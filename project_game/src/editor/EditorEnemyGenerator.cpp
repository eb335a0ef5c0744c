/*
 * Spawns a generator and fills it with enemies made from one linked placeholder. The generator is
 * created and recorded first, because each member is handed to it as soon as it is made. Failing
 * conditions are tested before that, so a refused spawn records nothing. Drawing and link editing
 * go through helpers that take the same link.
 */
#include "editor/EditorEnemyGenerator.h"

#include "base/Format.h"
#include "enemies/EnemyGenerator.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"

QEL_REGISTER_CLASS(EditorEnemyGenerator, EditorSpawnContainer, QEL_FACTORY(EditorEnemyGenerator));

EditorEnemyGenerator::EditorEnemyGenerator() : pContainedEnemy(this) {
  showEnemySkin(u"editor_icons:11");
  bAffectsSpawnSequence = false;
}

EditorEnemyGenerator::~EditorEnemyGenerator() {
  pContainedEnemy.pOwner = nullptr;
  pContainedEnemy.set(nullptr);
}

void EditorEnemyGenerator::addPropertiesTo(PropertyContainer& container) {
  EditorSpawnContainer::addPropertiesTo(container);
  container.add(new PropertyLink<EditorEnemy>(u"pContainedEnemy", PROPERTY_LINK, &pContainedEnemy));
  container.add(new PropertyInt(u"instancesToSpawn", 0, &instancesToSpawn));
  container.add(new PropertyDouble(u"initialDelay", 0, &initialDelay));
  container.add(new PropertyDouble(u"separationDelayMin", 0, &separationDelayMin));
  container.add(new PropertyDouble(u"separationDelayMax", 0, &separationDelayMax));
  container.add(new PropertyInt(u"batchCount", 0, &batchCount));
  container.add(new PropertyBool(u"bForceSpawnIfEmpty", 0, &bForceSpawnIfEmpty));
}

Enemy* EditorEnemyGenerator::spawnInGameEnemyPartial(int32_t& sequence) {
  ReentryGuard guard(*this, bSpawning);
  // A chain of container links can lead back to this one; the nested call ends here instead of
  // recursing without end.
  if (!guard) return nullptr;
  EditorEnemy* contained = placeholderOf(pContainedEnemy);
  // A missing placeholder matters only if members are wanted. With instancesToSpawn at 0 an empty
  // generator is still spawned.
  if (!contained && instancesToSpawn > 0) {
    warnSpawnsNothing(*this, u"has no contained enemy");
    return nullptr;
  }
  auto* generator = spawnRecorded<EnemyGenerator>(sequence, [&](EnemyGenerator& g) {
    // Naming the fields keeps the three delays from being mixed up. Designated initialisers must
    // follow the order in which the struct declares them.
    g.construct({.initialDelay = initialDelay,
                 .separationDelayMin = separationDelayMin,
                 .separationDelayMax = separationDelayMax,
                 .batchCount = batchCount,
                 .bForceSpawnIfEmpty = bForceSpawnIfEmpty});
  });
  // The index is ignored, since every member comes from the same placeholder.
  spawnMembers(sequence, instancesToSpawn, [&](int32_t) { return contained; },
               [&](Enemy* member) { generator->addMember(member); });
  return generator;
}

void EditorEnemyGenerator::render() {
  renderContained(pContainedEnemy, formatString(u"instances=%d", instancesToSpawn));
}

bool EditorEnemyGenerator::handleEvent(const Event& event) {
  return handleContainedLink(event, pContainedEnemy) || EditorEnemy::handleEvent(event);
}
