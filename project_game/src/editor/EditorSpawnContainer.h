#pragma once
// The base of the spawn containers of a level document: placeholders that
// make one in-game container enemy and fill it with members spawned from
// other placeholders. It fixes which spawn sequences the members receive, so
// that items that look spawned objects up by sequence find each member:
// - the container is recorded under the sequence s it receives;
// - the first member gets startingSpawnSequence when that is 0 or more,
//   else s;
// - after each member the sequence goes back to the start with
//   bRevertSpawnSequence, else on by one when the member's placeholder
//   affects the sequence;
// - the caller sees the sequence as the members left it.
// A bare container makes nothing (the base's fatal partial spawn).
//
// A placeholder met again in its own spawn (a container that contains
// itself, directly or through its members) spawns nothing and says so, on
// every side alike, instead of spawning without end.

#include <cstdint>

#include "base/UString.h"
#include "editor/EditorEnemy.h"

class TargetLink;

class EditorSpawnContainer : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorSpawnContainer)

 public:
  EditorSpawnContainer() = default;

  // EditorEnemy's, then "startingSpawnSequence" and "bRevertSpawnSequence".
  void addPropertiesTo(PropertyContainer& container) override;

  // Marks a placeholder as spawning for the guard's life; one that is
  // spawning already is refused with the warning and stays marked.
  class ReentryGuard {
   public:
    ReentryGuard(const EditorEnemy& item, bool& bSpawning);
    ~ReentryGuard();
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    // False when the placeholder was met again in its own spawn.
    explicit operator bool() const { return bEntered; }

   private:
    bool& bFlag;
    bool bEntered;
  };

  // "Warning: %s %d <why>; it spawns nothing." with the item's class and UID.
  static void warnSpawnsNothing(const EditorEnemy& item, const UString& why);
  // The placeholder a link names, or none (empty, or another kind of item).
  static EditorEnemy* placeholderOf(const TargetLink& link);
  // While the editor is active: a key event with L pressed this frame and
  // exactly Ctrl held.
  static bool isCtrlL(const Event& event);
  // In the editor: an arrow from the point to each placeholder of the links,
  // in one colour.
  static void drawLinkArrows(V3 from, const TargetLink* links, int32_t count, UColor colour);

  int32_t startingSpawnSequence = -1;
  bool bRevertSpawnSequence = false;

 protected:
  // The member loop after the container was recorded under `sequence`: the
  // sequence set to the start; for each index below count the placeholder
  // memberAt(i) gives (none: skipped, the sequence unchanged) spawns in full
  // with the sequence, its enemy (when it made one) goes to add, and the
  // sequence moves on by the rule.
  template <class MemberAt, class Add>
  void spawnMembers(int32_t& sequence, int32_t count, MemberAt&& memberAt, Add&& add) {
    const int32_t start = startingSpawnSequence >= 0 ? startingSpawnSequence : sequence;
    sequence = start;
    for (int32_t i = 0; i < count; ++i) {
      EditorEnemy* member = memberAt(i);
      if (!member) continue;
      if (Enemy* enemy = member->spawnInGameObject(sequence)) add(enemy);
      if (bRevertSpawnSequence) sequence = start;
      else if (member->bAffectsSpawnSequence) ++sequence;
    }
  }

  // The generators' shared parts: the contained placeholder's arrow and the
  // label, and Ctrl+L, which makes the placeholder under the mouse the
  // contained one (then the edited event; handled).
  void renderContained(const TargetLink& contained, const UString& label);
  bool handleContainedLink(const Event& event, TargetLink& contained);

  // Set while the container spawns.
  bool bSpawning = false;
};
