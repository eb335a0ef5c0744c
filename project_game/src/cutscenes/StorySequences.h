#pragma once
// The overlays of each story stack, in showing order: what a client's
// overlay stack shows for its stack ID.

#include <cstdint>

class QelBase;

struct StorySequences {
  // The stack of the won mission.
  static constexpr int32_t STACK_MISSION_WON = 13;
  // Appends the stack's overlays to the list (none for an ID outside 1 to
  // 13), then with bMissionProgress the mission overview, in its final form
  // for the won mission.
  static void build(int32_t stackID, QelBase& list, bool bMissionProgress);
  // Whether the sequences end on the overview: a solo game (type 0) with
  // the option on.
  static bool showsMissionProgress(int32_t gameType, bool bOption) { return gameType == 0 && bOption; }
};
