#pragma once
// The placeholder of a fixed group (EnemyGroup) of up to ten members, each
// spawned from its own placeholder in index order; an empty slot is skipped
// and takes no sequence. The members become the group's children.
//
// In the editor: an arrow to each member with its index at the arrow's
// midpoint; Ctrl+L on a member takes it out (the later ones move down), on
// another placeholder puts it into the first empty slot (the last slot's
// when all are taken).

#include <array>
#include <cstdint>

#include "editor/EditorSpawnContainer.h"
#include "object/TargetLink.h"

class EditorEnemyGroup : public EditorSpawnContainer {
  QEL_DECLARE_CLASS(EditorEnemyGroup)

 public:
  static constexpr int32_t MEMBERS = 10;

  // The skin "editor_icons:25"; the container affects no sequence itself.
  EditorEnemyGroup();
  // Releases the member links, the last first.
  ~EditorEnemyGroup() override;

  void render() override;
  bool handleEvent(const Event& event) override;
  // EditorSpawnContainer's, then "pMember0" to "pMember9".
  void addPropertiesTo(PropertyContainer& container) override;

  // The group with its construct call, recorded under the sequence, then the
  // member loop over the set slots, each member handed over by the
  // add-member call.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  // Ctrl+L's edit of the slots.
  void toggleMember(EditorEnemy* item);

  // pMember0 .. pMember9, each an EditorEnemy.
  std::array<TargetLink, MEMBERS> pMember;
};
