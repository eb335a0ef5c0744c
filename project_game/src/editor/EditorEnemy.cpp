/*
 * Turns a placeholder into an in-game enemy in two stages: the overridable spawnInGameEnemyPartial
 * makes the object, then spawnInGameObject applies the fire settings and the navigation list. Code
 * that calls only the first stage gets an enemy without this placeholder's settings. The
 * pNavigator link serves the spawn, the key shortcut and the arrow drawn in the editor.
 */
#include "editor/EditorEnemy.h"

#include "base/ErrorManager.h"
#include "editor/ContextEditor.h"
#include "editor/EditorNavCommandList.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "object/EngineHooks.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorEnemy, A99Object, QEL_FACTORY(EditorEnemy));

namespace editor_enemy {

// DirectInput code.
constexpr int kKeyN = 0x31;

}  // namespace editor_enemy

EditorEnemy::EditorEnemy() { pNavigator.pOwner = this; }

EditorEnemy::~EditorEnemy() {
  pNavigator.pOwner = nullptr;
  pNavigator.set(nullptr);
}

void EditorEnemy::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  container.add(new PropertyBool(u"bAffectsSpawnSequence", 0, &bAffectsSpawnSequence));
  container.add(new PropertyDouble(u"autofire_minFireSeparation", 0, &autofire_minFireSeparation));
  container.add(new PropertyDouble(u"autofire_maxFireSeparation", 0, &autofire_maxFireSeparation));
  container.add(new PropertyDouble(u"autofire_firstFireSeparation", 0, &autofire_firstFireSeparation));
  container.add(new PropertyInt(u"autofire_burstCount", 0, &autofire_burstCount));
  container.add(new PropertyDouble(u"autofire_burstSeparation", 0, &autofire_burstSeparation));
  container.add(new PropertyInt(u"autofire_autoAttackType", 0, &autofire_autoAttackType));
  container.add(new PropertyLink<EditorNavCommandList>(u"pNavigator", PROPERTY_LINK, &pNavigator));
}

void EditorEnemy::showEnemySkin(const char16_t* name) { setSkin(findEditorSkin(name)); }

Enemy* EditorEnemy::spawnInGameEnemyPartial(int32_t& /*sequence*/) {
  // No return statement follows, so this relies on the fatal error not coming back. An override
  // must not call the base version.
  QEL_FATAL(u"Cannot create abstract in-game object.");
}

Enemy* EditorEnemy::spawnInGameObject(int32_t& sequence) {
  Enemy* enemy = spawnInGameEnemyPartial(sequence);
  // A placeholder that could make nothing (it said why) gets nothing applied.
  if (!enemy) return nullptr;
  // The minimum separation switches all six values at once. At 0 the enemy keeps its own timer
  // settings, even if the burst count here is 5; above 0 all six are overwritten, including those
  // still at their defaults.
  if (autofire_minFireSeparation > 0.0) {
    enemy->minFireSeparation = autofire_minFireSeparation;
    enemy->maxFireSeparation = autofire_maxFireSeparation;
    enemy->firstFireSeparation = autofire_firstFireSeparation;
    enemy->burstCount = autofire_burstCount;
    enemy->burstSeparation = autofire_burstSeparation;
    enemy->autoAttackType = autofire_autoAttackType;
  }
  // The cast gives null for an empty link, and the enemy then simply gets no list. This step needs
  // the finished enemy, so it follows the partial spawn.
  if (auto* list = dynamic_cast<EditorNavCommandList*>(pNavigator.get())) list->buildNavigation(sequence, this, enemy);
  return enemy;
}

QelBase* EditorEnemy::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  return gc ? gc->enemyLayer : nullptr;
}

EditorNavCommandList* EditorEnemy::giveNavigationList() {
  if (auto* list = dynamic_cast<EditorNavCommandList*>(pNavigator.get())) return list;
  QelBase* parent = getParent();
  // Tested before the list is allocated, so nothing is left without a parent to hold it.
  if (!parent) return nullptr;
  auto* list = new EditorNavCommandList();
  // The list is created directly here, so both post-replication steps are called by hand before it
  // is inserted.
  list->netPostReplicate();
  list->netPostReplicateLate();
  parent->insertChildAfter(list, this);
  // A placeholder at (100, 200, 0) moves the list by (132, 168, 0).
  list->moveBy(position.x + 32.0f, position.y - 32.0f, position.z);
  pNavigator.set(list);
  return list;
}

bool EditorEnemy::handleEvent(const Event& event) {
  ContextEditor* editor = activeEditor();
  if (editor && event.type == EVENT_KEY && keyPressedWith(editor_enemy::kKeyN, QelInput::MODIFIERS_CTRL)) {
    if (EditorNavCommandList* list = giveNavigationList()) {
      editor->refreshPropertyPanel(list);
      if (EngineHooks::eventDispatcher) EngineHooks::eventDispatcher->setFocus(list);
    }
    // Also reached when no list could be made, so Ctrl+N never falls through to the base while the
    // editor is active.
    return true;
  }
  return EditorObject::handleEvent(event);
}

void EditorEnemy::render() {
  EditorObject::render();
  // Only a position is needed for the arrow, hence the cast to Renderable and not to the list
  // class.
  auto* list = dynamic_cast<Renderable*>(pNavigator.get());
  if (list && isEditorActive()) drawOutline(position, list->position, 0xffff00ff, 0);
}
