#pragma once
// The level generator's path-bound hazards: water's tentacles (waves 2, 5
// and 7) that rise out of the ocean floor under the view into it, and
// storm's thunder (waves 3 and 6), three strikes from above the view's top
// to its bottom. None in the quick files. Each item goes into a free slot of
// the wave's trigger; check refuses the items a trigger could not play.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/V3.h"

class EditorLevel;
class EditorTrigger;
class QelBase;

class HazardPlacements {
 public:
  static constexpr int32_t kTentacleWaves[3] = {2, 5, 7};
  static constexpr int32_t kThunderWaves[2] = {3, 6};
  static constexpr int32_t kThundersPerWave = 3;
  // The tentacle appears this far past its trigger and goes this far
  // before its wave's hold point.
  static constexpr float kAppearAfterTrigger = 300.0f;
  static constexpr float kDisappearBeforeHold = 100.0f;
  // The shortest and the longest arm.
  static constexpr float kShortestArm = 350.0f;
  static constexpr float kLongestArm = 500.0f;

  // Adds the wave's hazards of the planet to the trigger at rail distance
  // `triggerAt`, whose wave holds at `holdAt`, from slot `slot` on (moved
  // past what it used); UIDs from nextUID on.
  static void add(EditorLevel& level, int32_t& nextUID, int32_t planet, int32_t wave, EditorTrigger& trigger,
                  size_t& slot, float triggerAt, float holdAt);
  // Empty when the trigger at `triggerAt`, whose wave holds at `holdAt`, may
  // spawn the item; else why not. Items of other classes are not judged.
  static std::string check(const EditorLevel& level, const QelBase* item, float holdAt);
  // Whether the item is a tentacle or a thunder.
  static bool isHazard(const QelBase* item);
};
