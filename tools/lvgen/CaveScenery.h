#pragma once
// The level generator's cave scenery (not in the quick files): in every wave
// two "vasePolyp:0" bend quads of the front layer above and below the play
// band, ahead of the view when the wave's trigger fires, each made to
// convulse three times by a scenery-convulsion item of the misc list that
// the trigger spawns; in waves 1, 4 and 7 a cave plant
// of the front layer rising from the view's bottom on a path of its own
// (with a fixed seed); in waves 2, 5 and 8 two crystals of the misc list.
// Plants and crystals stand in the view when their trigger fires and have
// left it before the wave's hold point; check refuses the items a level
// could not play.

#include <cstddef>
#include <cstdint>
#include <string>

class EditorLevel;
class EditorTrigger;
class QelBase;

class CaveScenery {
 public:
  static constexpr int32_t kPlantWaves[3] = {1, 4, 7};
  static constexpr int32_t kCrystalWaves[3] = {2, 5, 8};
  static constexpr int32_t kQuadsPerWave = 2;
  static constexpr int32_t kCrystalsPerWave = 2;
  static constexpr int32_t kConvulsions = 3;
  // The plants' seeds: this plus the wave.
  static constexpr int32_t kSeedBase = 4100;
  // How far an item reaches from its position, for the view tests.
  static constexpr float kPlantReach = 160.0f;
  static constexpr float kCrystalReach = 200.0f;

  // Adds the wave's cave scenery to the trigger at rail distance
  // `triggerAt` from slot `slot` on (moved past what it used); UIDs from
  // nextUID on. Nothing for other planets.
  static void add(EditorLevel& level, int32_t& nextUID, int32_t planet, int32_t wave, EditorTrigger& trigger,
                  size_t& slot, float triggerAt);
  // Empty when the item, spawned by a trigger at `triggerAt` whose wave
  // holds at `holdAt`, may be played; else why not. Other classes pass.
  static std::string check(const EditorLevel& level, const QelBase* item, float triggerAt, float holdAt);
  // Whether the item is a plant, a crystal or a convulsion item.
  static bool isCaveScenery(const QelBase* item);
};
