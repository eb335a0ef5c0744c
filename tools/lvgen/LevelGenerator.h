#pragma once
// The level generator: builds the level documents of the four scenery
// planets out of the game's own level item classes (no current level, no
// editor screen; every field set directly), checks them and writes each as a
// level file (a persistent pointer packet of the whole tree) into the level
// archive beside the main archive:
//   ZK5.dat.levels     the levels played
//   ZK5.dat.levels.o1  (quick) the same levels, every navigation list only a
//                      5 s wait and the removal and no rock thrown, for tests
//                      that fly through whole planets without input
//
// Every level: the four layers and six lists of a new document; a pass node
// 1000 units before eleven wave-start nodes (waves 0 to 10) 2000 to 3000
// apart along +x, the camera at speed and acceleration 100. Water, cave and
// storm: in waves 0 to 8 a trigger 100 to 300 past the wave's node spawns a
// generator of morblings that cross the view on a path (through the ships'
// line of fire, never through the ships' place in its middle) and are
// removed at its end; a collision circle in wave 1. Water adds its ocean floor along the view's lowest 40
// units and, in waves 2 to 4, a jellyfish that crosses the view on a path of
// its own, over the ships, and is removed at its end, and in waves 3 and 6 a
// submarine that crosses its upper part (mirrored, from the left, in 6); storm an ice-rock thrower per wave (thrown from low enough in the
// view that every rock turns in it; none in the quick files) and a speech
// bubble in wave 0. In wave 4 (not in the quick files) the trigger also
// spawns a 4 x 3 formation grid held high on the screen for 16 s and then
// removed with what is glued to it, then twelve
// morblets in a generator that fly in and glue to its knots (water in a
// spiral, cave in mirrored pairs, storm in a zigzag); a glue without its
// grid, or whose grid the trigger does not spawn before it, a divider below
// 1 and a grid outside the misc list are refused.
// Every planet, earth too, in the played files: a trigger 300 past wave 9's
// node spawns the planet's boss placeholder (water the jellyfish boss, cave
// the cave boss, storm the ice boss, earth the coop boss, which its list
// flies in from above the view and sways high in its middle); the quick
// files leave wave 9 empty. The path-bound hazards (water's tentacles,
// storm's thunder) come from HazardPlacements; every planet's terrain
// decorations and rotators from TerrainDecorations. Earth has nothing else
// but the rail.

#include <cstdint>
#include <string>
#include <vector>

#include "base/UString.h"

class EditorLevel;
class ResourceManifest;

class LevelGenerator {
 public:
  static constexpr int32_t kPlanets[4] = {3, 5, 7, 10};
  static constexpr int32_t kWaveStarts = 11;
  static constexpr const char* kLevelArchive = "ZK5.dat.levels";
  static constexpr const char* kQuickSuffix = ".o1";
  static constexpr const char* kManifestFile = "resources.manifest";
  // The rail runs along y = 0; the first wave-start node lies here.
  static constexpr float kFirstWaveStart = 1000.0f;
  static constexpr float kCameraSpeed = 100.0f;
  // The view at zoom 1: half width 400, half height 400 x 480 / 800.
  static constexpr float kViewHalfWidth = 400.0f;
  static constexpr float kViewHalfHeight = kViewHalfWidth * 480.0f / 800.0f;
  // The floor's upper edge keeps within this much of the view's bottom.
  static constexpr float kFloorBand = 40.0f;
  static constexpr double kQuickDelay = 5.0;
  static constexpr int32_t kMorblingsPerWave = 4;
  // Water's waves whose trigger also sends a jellyfish across the view.
  static constexpr int32_t kFirstJellyfishWave = 2;
  static constexpr int32_t kLastJellyfishWave = 4;
  // Water's waves whose trigger also sends a submarine across the view's
  // upper part, mirrored in the second.
  static constexpr int32_t kSubmarineWave = 3;
  static constexpr int32_t kMirroredSubmarineWave = 6;
  static constexpr float kSubmarineSeconds = 14.0f;
  // Storm's wave whose morblings each fly a path of their own between the
  // crossing and a deeper dive: an offsetter at a random fraction per
  // spawn, from a seed the session draws once (not in the quick files).
  static constexpr int32_t kOffsetterWave = 2;
  static constexpr int32_t kOffsetterMode = 3;
  static constexpr float kOffsetterStep = 0.25f;
  // The wave whose trigger also makes a formation of morblets on a grid
  // (water, cave and storm; not in the quick files).
  static constexpr int32_t kFormationWave = 4;
  static constexpr int32_t kFormationColumns = 4;
  static constexpr int32_t kFormationRows = 3;
  // How long a formation's grid holds before it is removed with the
  // morblets still glued to it.
  static constexpr double kFormationSeconds = 16.0;

  // The level document of the planet (3, 5, 7 or 10), which the caller
  // owns; none for another planet. The items need an engine state (qelCore;
  // a BareCore will do).
  static EditorLevel* build(int32_t planet, bool bQuick);
  // Empty when the document may be written; else why it is refused.
  static std::string check(const EditorLevel& level);
  // The level file's bytes.
  static std::vector<uint8_t> write(EditorLevel* level);
  // The document those bytes hold, numbered as a loaded level is (the
  // caller owns it); none, with the problem, when they do not read.
  static EditorLevel* read(const std::vector<uint8_t>& bytes, std::string& problem);
  // The rail distance at which wave k's node lies.
  static float waveStart(int32_t planet, int32_t wave);
  // Where the camera comes to rest before the node that follows wave k's:
  // that node less the braking distance.
  static float holdPoint(int32_t planet, int32_t wave);
  // The same for a rail distance of a document: before the first wave-start
  // node beyond it (the rail runs along +x); infinite when none follows.
  static float holdPointAfter(const EditorLevel& level, float railDistance);

  // Builds, checks and writes every planet's level into the archive (the
  // quick one with bQuick) in the output folder, the skins checked against
  // the manifest of the data folder. False, with the problem.
  static bool run(const std::string& dataFolder, const std::string& outputFolder, bool bQuick, std::string& problem);
  // The same with the manifest already read: the archive's entries by name,
  // built under a BareCore when there is no engine state.
  static bool buildAll(const ResourceManifest& manifest, bool bQuick,
                       std::vector<std::pair<std::string, std::vector<uint8_t>>>& files, std::string& problem);
};
