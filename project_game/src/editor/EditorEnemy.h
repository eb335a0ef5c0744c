#pragma once
// The base of the enemy placeholders of a level document: an item that
// stands for one in-game enemy, shows its skin in the editor and, when a
// trigger or a spawn container asks it to, makes the enemy with its set-up
// calls so that every peer builds the same object. The base adds the
// automatic-fire settings and the navigation list that every spawned enemy
// receives; each concrete placeholder makes its own class in
// spawnInGameEnemyPartial.
//
// In the editor it draws an arrow to its navigation list; Ctrl+N gives it a
// new list (or selects the one it has).

#include <cstdint>

#include "editor/A99Object.h"
#include "enemies/Enemy.h"
#include "object/TargetLink.h"

class EditorNavCommandList;
struct Event;

class EditorEnemy : public A99Object {
  QEL_DECLARE_CLASS(EditorEnemy)

 public:
  EditorEnemy();
  // Clears and unlinks the navigation list's link; spawned enemies live on.
  ~EditorEnemy() override;

  void render() override;
  // Ctrl+N while the editor is active: a navigation list made behind the
  // placeholder at its position + (32, -32, 0) when it has none, then the
  // property panel and the focus on the list; handled. Every other event
  // goes to EditorObject's.
  bool handleEvent(const Event& event) override;
  // EditorObject's, then "bAffectsSpawnSequence", the six "autofire_"
  // values and "pNavigator".
  void addPropertiesTo(PropertyContainer& container) override;

  // The partial spawn; with autofire_minFireSeparation > 0 the six values
  // written into the enemy's attack timer (no call: every peer builds its
  // own copy); the navigation list's build with the same sequence. None
  // when the partial spawn made nothing.
  Enemy* spawnInGameObject(int32_t& sequence) override;
  // The game controller's enemy layer.
  QelBase* getSpawnedObjectList() override;
  // The enemy made with its class's set-up calls and recorded under the
  // sequence, which it leaves unchanged. Fatal in the base: "Cannot create
  // abstract in-game object.".
  virtual Enemy* spawnInGameEnemyPartial(int32_t& sequence);

  // The navigation list made by Ctrl+N, or the one the placeholder has.
  EditorNavCommandList* giveNavigationList();

  bool bAffectsSpawnSequence = true;
  // An EditorNavCommandList.
  TargetLink pNavigator;
  double autofire_minFireSeparation = 0.0;
  double autofire_maxFireSeparation = 0.0;
  double autofire_firstFireSeparation = 0.0;
  int32_t autofire_burstCount = 1;
  double autofire_burstSeparation = 0.0;
  int32_t autofire_autoAttackType = 0;

 protected:
  // The placeholder's editor skin, as a required resource, becomes its own
  // skin, so that the editor shows the enemy.
  void showEnemySkin(const char16_t* name);
  // The usual partial spawn: a new T with its construct call, recorded.
  template <class T, class Construct>
  T* spawnEnemy(int32_t sequence, Construct&& construct) {
    return spawnRecorded<T>(sequence, construct);
  }
};
