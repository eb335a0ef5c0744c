#pragma once
// The level generator's terrain decorations and rotators, all in the front
// layer and in every file (the quick ones too):
//   water  along the ocean floor's upper edge, stretches of swaying
//          "seaweed:0" that rise and fall at their ends, and two stretches of
//          "underwaterRockTrims:0" whose texture runs on from one to the next,
//          and a bed of kelp, "seaweed:0" laid along a path skin over the
//          floor in wave 1's stretch, standing on the path and thinned to
//          its ends;
//   cave   a ceiling strip and a floor strip outside the play band (no
//          collisions), "caveTrims:0" hanging from the ceiling and standing
//          on the floor;
//   storm  "iceTrims:0" on a low strip;
//   earth  swaying "grass:0" on a hill strip below the rail;
//   every planet two "fan:0" rotators turning at 1 rad/s.
// Each decoration is written fresh: its starting point, its anchor and its
// position are set here as a read-back's refresh works them out. check
// refuses a decoration without a terrain or skin, with fewer than 4 columns
// or 2 rows, on a terrain of fewer than 2 points, a path skin without a
// picture or a segment, and scenery outside a layer.

#include <cstdint>
#include <string>

class EditorLevel;
class EditorTerrain;
class QelBase;
class SceneryTerrainDeco;

class TerrainDecorations {
 public:
  static constexpr int32_t kLeastColumns = 4;
  static constexpr int32_t kLeastRows = 2;
  static constexpr int32_t kSeaweedColumns = 24;
  // A seaweed stretch every this many floor points.
  static constexpr int32_t kSeaweedSpacing = 40;
  static constexpr int32_t kTrimColumns = 40;
  static constexpr int32_t kFansPerPlanet = 2;
  static constexpr int32_t kKelpColumns = 32;
  static constexpr float kFanRate = 1.0f;

  // Adds the planet's decorations and rotators (UIDs from nextUID on); the
  // strips they stand on go to the terrain list, water's on its floor, the
  // first terrain of the list.
  static void add(EditorLevel& level, int32_t& nextUID, int32_t planet);
  // Empty when the level's decorations and rotators may be written; else why
  // not.
  static std::string check(const EditorLevel& level);
  // A decoration on the terrain from its point `start`, as a read-back
  // would anchor it.
  static void anchorAt(SceneryTerrainDeco& deco, const EditorTerrain& terrain, int32_t start);
};
