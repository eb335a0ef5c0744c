#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "ArchiveBuilder.h"
#include "BareCore.h"
#include "GeneratorFiles.h"
#include "CaveScenery.h"
#include "HazardPlacements.h"
#include "StubSkins.h"
#include "TerrainDecorations.h"
#include "base/StringUtils.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierOffsetter.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorBossCave.h"
#include "editor/EditorBossCoop.h"
#include "editor/EditorBossIceCube.h"
#include "editor/EditorBossJellyfish.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorEnemyGenerator.h"
#include "editor/EditorFormationGrid.h"
#include "editor/EditorIceRocks.h"
#include "editor/EditorJellyfish.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorblet.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorMorblingScuba.h"
#include "editor/EditorMorblingSpinning.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorNavGlueToGrid.h"
#include "editor/EditorNavGotoBezier.h"
#include "editor/EditorSpeechBubble.h"
#include "editor/EditorSubmarine.h"
#include "editor/EditorTerrain.h"
#include "editor/EditorTrigger.h"
#include "editor/EditorZone.h"
#include "enemies/IceRock.h"
#include "language/ResourceManifest.h"
#include "net/PointerPacket.h"
#include "world/PlanetData.h"

namespace {

constexpr int32_t kWater = 3, kCave = 5, kStorm = 7, kEarth = 10;
// The morblings' paths reach this far to each side of their trigger, beyond
// the view.
constexpr float kPathReach = LevelGenerator::kViewHalfWidth + 100.0f;
// How high a thrown ice rock climbs at most: its fastest throw at the
// steepest angle, against the rocks' gravity.
const float kThrowRise = [] {
  const float up = (EditorIceRocks::kMinSpeed + EditorIceRocks::kSpeedRange) * std::sin(EditorIceRocks::kMaxAngle);
  return up * up / (2.0f * IceRock::kGravity);
}();

// Hands out the UIDs of one document in order.
struct Builder {
  EditorLevel& level;
  int32_t nextUID = 0;

  template <class T>
  T* place(QelBase* list, V3 position) {
    auto* item = new T();
    item->editorObjectUID = nextUID++;
    item->position = position;
    list->addChild(item);
    return item;
  }
};

void addRail(Builder& b, int32_t planet) {
  for (int32_t wave = -1; wave < LevelGenerator::kWaveStarts; ++wave) {
    auto* node = b.level.addCameraRailNode(new EditorCameraRailNode());
    node->editorObjectUID = b.nextUID++;
    node->position = V3(wave < 0 ? 0.0f : LevelGenerator::waveStart(planet, wave), 0.0f, 0.0f);
    node->nodeType = wave < 0 ? EditorCameraRailNode::NODE_PASS : EditorCameraRailNode::NODE_WAVE_START;
    node->cameraSpeed = LevelGenerator::kCameraSpeed;
    node->cameraAcceleration = LevelGenerator::kCameraSpeed;
  }
}

// The kind of morbling of a wave: the three kinds take turns.
EditorEnemy* makeMorbling(int32_t planet, int32_t wave) {
  switch ((planet + wave) % 3) {
    case 0: return new EditorMorblingScuba();
    case 1: return new EditorMorbling();
    default: return new EditorMorblingSpinning();
  }
}

// A curved path through the points, in level coordinates, its length summed
// (the file keeps it; a thrower picks its points by it).
EditorBezierPath* addPath(Builder& b, std::initializer_list<V3> points) {
  auto* path = b.place<EditorBezierPath>(b.level.bezierList, V3());
  path->style = EditorBezierPath::STYLE_CURVED;
  for (V3 p : points) path->appendVertex(p);
  path->refresh();
  return path;
}

// An offsetter between two paths of the same vertex count; its own path,
// which the editor draws, runs midway between them.
EditorBezierOffsetter* addOffsetter(Builder& b, EditorBezierPath* first, EditorBezierPath* second) {
  auto* offsetter = b.place<EditorBezierOffsetter>(b.level.bezierList, V3());
  for (int32_t i = 0; i < first->getVertexCount(); ++i)
    offsetter->appendVertex((first->getVertex(i)->vertex + second->getVertex(i)->vertex) * 0.5f);
  offsetter->refresh();
  offsetter->style = EditorBezierPath::STYLE_CURVED;
  offsetter->pBezier1.set(first);
  offsetter->pBezier2.set(second);
  offsetter->offsetterMode = LevelGenerator::kOffsetterMode;
  offsetter->offsetterStep = LevelGenerator::kOffsetterStep;
  return offsetter;
}

// The navigation of an enemy that crosses the view along the path through
// the points in the given seconds and is removed at its end; with far
// points, along a path between the two that the spawn chooses. In the quick
// files a wait and the removal only.
EditorNavCommandList* addCrossing(Builder& b, std::initializer_list<V3> points, float seconds, bool bQuick,
                                  std::initializer_list<V3> farPoints = {}) {
  const V3 start = *points.begin();
  auto* list = b.place<EditorNavCommandList>(b.level.miscList, start + V3(0.0f, 40.0f, 0.0f));
  list->bAddKillCommandAtEnd = true;
  if (bQuick) {
    auto* wait = b.place<EditorNavDelay>(b.level.miscList, start + V3(0.0f, 80.0f, 0.0f));
    wait->delay = LevelGenerator::kQuickDelay;
    list->pCommand[0].set(wait);
  } else {
    EditorBezierPath* path = addPath(b, points);
    if (farPoints.size() > 0) path = addOffsetter(b, path, addPath(b, farPoints));
    auto* fly = b.place<EditorNavGotoBezier>(b.level.miscList, start - V3(0.0f, 40.0f, 0.0f));
    fly->pBezier.set(path);
    fly->speed = 1.0f / seconds;
    list->pCommand[0].set(fly);
  }
  return list;
}

// An enemy placeholder at the point, flown by the list.
void placeEnemy(Builder& b, EditorEnemy* enemy, V3 at, EditorNavCommandList* list) {
  enemy->editorObjectUID = b.nextUID++;
  enemy->position = at;
  b.level.miscList->addChild(enemy);
  enemy->pNavigator.set(list);
}

// Wave k's generator: a row of morblings entering on the right at the top
// of the view, diving through the ships' line of fire ahead of them, passing
// under the ships' place in the view's middle and climbing out to the left,
// in six seconds. A path through that place would ram a ship that holds it
// at every wave: an idle ship would be out of lives in the fifth wave.
// Storm's offsetter wave spreads them between that crossing and one that
// enters and leaves higher and dives deeper, every path under the ships.
EditorEnemyGenerator* addMorblings(Builder& b, int32_t planet, int32_t wave, float at, bool bQuick) {
  const float h = LevelGenerator::kViewHalfHeight;
  const float high = 0.5f * h, low = -0.5f * h;
  const float x0 = at + kPathReach, x1 = at + 0.3f * kPathReach, x2 = at - 0.3f * kPathReach, x3 = at - kPathReach;
  const float farHigh = 0.7f * h, farLow = -0.8f * h;
  const bool bSpread = planet == kStorm && wave == LevelGenerator::kOffsetterWave;
  EditorNavCommandList* list =
      bSpread ? addCrossing(b, {V3(x0, high, 0.0f), V3(x1, low, 0.0f), V3(x2, low, 0.0f), V3(x3, high, 0.0f)}, 6.0f,
                            bQuick,
                            {V3(x0, farHigh, 0.0f), V3(x1, farLow, 0.0f), V3(x2, farLow, 0.0f), V3(x3, farHigh, 0.0f)})
              : addCrossing(b, {V3(x0, high, 0.0f), V3(x1, low, 0.0f), V3(x2, low, 0.0f), V3(x3, high, 0.0f)}, 6.0f,
                            bQuick);
  EditorEnemy* morbling = makeMorbling(planet, wave);
  placeEnemy(b, morbling, V3(at + kPathReach, high, 0.0f), list);
  morbling->autofire_firstFireSeparation = 2.0;
  morbling->autofire_minFireSeparation = 2.5;
  morbling->autofire_maxFireSeparation = 4.0;

  auto* generator = b.place<EditorEnemyGenerator>(b.level.miscList, V3(at + kPathReach, high + 80.0f, 0.0f));
  generator->pContainedEnemy.set(morbling);
  generator->instancesToSpawn = LevelGenerator::kMorblingsPerWave + wave % 3;
  generator->initialDelay = 0.0;
  generator->separationDelayMin = 0.6;
  generator->separationDelayMax = 0.6;
  generator->batchCount = 1;
  return generator;
}

// Water's jellyfish of a wave: it drifts in low on the right, rises through
// the ships' line of fire ahead of them, passes over their place in the
// view's middle and sinks again beyond the left edge, in eight seconds.
EditorJellyfish* addJellyfish(Builder& b, float at, bool bQuick) {
  const float h = LevelGenerator::kViewHalfHeight;
  const V3 start(at + kPathReach, -0.4f * h, 0.0f);
  EditorNavCommandList* list =
      addCrossing(b,
                  {start, V3(at + 0.3f * kPathReach, 0.5f * h, 0.0f), V3(at - 0.3f * kPathReach, 0.4f * h, 0.0f),
                   V3(at - kPathReach, 0.0f, 0.0f)},
                  8.0f, bQuick);
  auto* jellyfish = new EditorJellyfish();
  placeEnemy(b, jellyfish, start, list);
  return jellyfish;
}

// Water's submarine of a wave: it crosses the upper part of the view, over
// the ships' line of fire and clear of their place in the view's middle and
// of where they come in low on the right, from the right (mirrored: from the
// left) in fourteen seconds, and is removed at the other side; its
// torpedoes run to the left at its height.
EditorSubmarine* addSubmarine(Builder& b, float at, bool bMirrored, bool bQuick) {
  const float y = 0.62f * LevelGenerator::kViewHalfHeight;
  const float side = bMirrored ? -1.0f : 1.0f;
  const V3 start(at + side * kPathReach, y, 0.0f);
  EditorNavCommandList* list = addCrossing(
      b, {start, V3(at + side * 0.3f * kPathReach, y + 10.0f, 0.0f), V3(at - side * 0.3f * kPathReach, y - 10.0f, 0.0f),
          V3(at - side * kPathReach, y, 0.0f)},
      LevelGenerator::kSubmarineSeconds, bQuick);
  auto* submarine = new EditorSubmarine();
  submarine->bFlipHorizonal = bMirrored;
  placeEnemy(b, submarine, start, list);
  return submarine;
}

// The ocean floor: a strip under the whole rail whose upper edge rolls within
// the view's lowest 40 units and whose lower edge lies below the view.
void addFloor(Builder& b, int32_t planet) {
  constexpr int32_t kWidth = 32;
  const float left = -2.0f * LevelGenerator::kViewHalfWidth;
  const float right = LevelGenerator::waveStart(planet, LevelGenerator::kWaveStarts - 1) +
                      2.0f * LevelGenerator::kViewHalfWidth;
  const int32_t points = int32_t(std::ceil((right - left) / float(kWidth))) + 1;
  const float bottom = -LevelGenerator::kViewHalfHeight;
  auto* floor = b.place<EditorTerrain>(b.level.terrainList, V3());
  floor->resizeTerrain(points, kWidth);
  floor->position = V3(left + floor->totalWidth / 2.0f, bottom, 0.0f);
  const float band = LevelGenerator::kFloorBand;
  for (int32_t i = 0; i < points; ++i) {
    const float roll = 0.5f + 0.5f * std::sin(float(i) * 0.21f) * std::cos(float(i) * 0.05f);
    floor->setHeights(i, 0.2f * band + 0.6f * band * roll, -LevelGenerator::kViewHalfHeight);
  }
  floor->totalHeight = band;
  floor->bUseForCollisions = true;
}

// Storm's thrower of a wave: one rock out of a point of a stretch across the
// view, low enough that the fastest, steepest throw turns under the view's
// top (a rock that leaves it while rising is removed at once).
EditorIceRocks* addThrower(Builder& b, float at) {
  const float y = LevelGenerator::kViewHalfHeight - kThrowRise - 20.0f;
  EditorBezierPath* path = addPath(b, {V3(at - 300.0f, y, 0.0f), V3(at + 300.0f, y, 0.0f)});
  auto* thrower = b.place<EditorIceRocks>(b.level.miscList, V3(at, y - 40.0f, 0.0f));
  thrower->pSpawnBezier.set(path);
  return thrower;
}

// Wave 4's formation: a 4 x 3 grid held high on the screen for a while, then twelve
// morblets in a generator that enter from the right and glue to its knots,
// each planet filling it in its own order (water a spiral inwards, cave
// mirrored pairs, storm a zigzag). The generator follows the grid in the
// trigger, so that the grid exists when the first morblet is glued.
void addFormation(Builder& b, int32_t planet, float at, EditorTrigger& trigger, size_t& slot) {
  const float h = LevelGenerator::kViewHalfHeight;
  const V3 place(at, 0.35f * h, 0.0f);
  auto* grid = b.place<EditorFormationGrid>(b.level.miscList, place + V3(0.0f, 60.0f, 0.0f));
  grid->knotsX = LevelGenerator::kFormationColumns;
  grid->knotsY = LevelGenerator::kFormationRows;
  grid->gridWidth = 240.0f;
  grid->gridHeight = 100.0f;
  // Held where it is spawned for a while, then removed: its morblets go
  // with it, so that a formation not shot down leaves and its wave can end.
  auto* held = b.place<EditorNavCommandList>(b.level.miscList, place + V3(40.0f, 100.0f, 0.0f));
  auto* hold = b.place<EditorNavDelay>(b.level.miscList, place);
  hold->delay = LevelGenerator::kFormationSeconds;
  held->pCommand[0].set(hold);
  held->bAddKillCommandAtEnd = true;
  grid->pNavigator.set(held);

  const V3 start(at + kPathReach, 0.5f * h, 0.0f);
  auto* list = b.place<EditorNavCommandList>(b.level.miscList, start + V3(0.0f, 40.0f, 0.0f));
  auto* enter = b.place<EditorNavGotoBezier>(b.level.miscList, start - V3(0.0f, 40.0f, 0.0f));
  enter->pBezier.set(addPath(b, {start, V3(at + 0.5f * kPathReach, 0.0f, 0.0f), place}));
  enter->speed = 1.0f / 3.0f;
  auto* glue = b.place<EditorNavGlueToGrid>(b.level.miscList, start - V3(40.0f, 40.0f, 0.0f));
  glue->pGrid.set(grid);
  if (planet == kWater) glue->spawnPattern = EditorNavGlueToGrid::PATTERN_TURN;
  else if (planet == kCave) glue->bSpawnOppositePairs = true;
  else glue->spawnPattern = EditorNavGlueToGrid::PATTERN_BOUNCE;
  list->pCommand[0].set(enter);
  list->pCommand[1].set(glue);
  auto* morblet = new EditorMorblet();
  placeEnemy(b, morblet, start, list);

  auto* generator = b.place<EditorEnemyGenerator>(b.level.miscList, start + V3(0.0f, 80.0f, 0.0f));
  generator->pContainedEnemy.set(morblet);
  generator->instancesToSpawn = LevelGenerator::kFormationColumns * LevelGenerator::kFormationRows;
  generator->initialDelay = 1.0;
  generator->separationDelayMin = 0.4;
  generator->separationDelayMax = 0.4;
  generator->batchCount = 1;
  trigger.pSpawned[slot++].set(grid);
  trigger.pSpawned[slot++].set(generator);
}

// The coop boss's navigation: in from above the view to its place high in
// the middle in six seconds, then a sway to the right and back and one to the
// left and back, over and over (loop mode 2 drops the entry from the cycle).
// It stays to the end of its fight.
EditorNavCommandList* addCoopBossFlight(Builder& b, float at) {
  const float h = LevelGenerator::kViewHalfHeight;
  const V3 above(at, h + 120.0f, 0.0f), place(at, 0.35f * h, 0.0f);
  auto* list = b.place<EditorNavCommandList>(b.level.miscList, above + V3(40.0f, 40.0f, 0.0f));
  list->bAddKillCommandAtEnd = false;
  list->loopMode = 2;
  const struct {
    std::initializer_list<V3> points;
    float seconds;
  } legs[] = {{{above, V3(at, 0.7f * h, 0.0f), place}, 6.0f},
              {{place, V3(at + 120.0f, 0.3f * h, 0.0f), place}, 5.0f},
              {{place, V3(at - 120.0f, 0.3f * h, 0.0f), place}, 5.0f}};
  size_t slot = 0;
  for (const auto& leg : legs) {
    auto* fly = b.place<EditorNavGotoBezier>(b.level.miscList, above + V3(-40.0f * float(slot + 1), 40.0f, 0.0f));
    fly->pBezier.set(addPath(b, leg.points));
    fly->speed = 1.0f / leg.seconds;
    list->pCommand[slot++].set(fly);
  }
  return list;
}

// The planet's boss placeholder, by the title of its boss wave: water's
// jellyfish boss, cave's vase, storm's ice cubes, earth's coop boss (the one
// that the list places).
EditorEnemy* addBoss(Builder& b, int32_t planet, float at) {
  EditorEnemy* boss = nullptr;
  EditorNavCommandList* list = nullptr;
  V3 where(at, 0.0f, 0.0f);
  switch (planet) {
    case kWater: boss = new EditorBossJellyfish(); break;
    case kCave: boss = new EditorBossCave(); break;
    case kStorm: boss = new EditorBossIceCube(); break;
    default:
      boss = new EditorBossCoop();
      list = addCoopBossFlight(b, at);
      where = V3(at, LevelGenerator::kViewHalfHeight + 120.0f, 0.0f);
      break;
  }
  placeEnemy(b, boss, where, list);
  return boss;
}

// Can a trigger spawn the item? The classes that make an in-game object (or,
// the speech bubble, a line of the ship).
bool canSpawn(const QelBase* item) {
  if (dynamic_cast<const EditorSpeechBubble*>(item) || dynamic_cast<const EditorZone*>(item)) return true;
  // The hazards' own check judges their paths and spans.
  if (HazardPlacements::isHazard(item)) return true;
  if (CaveScenery::isCaveScenery(item)) return true;
  if (auto* thrower = dynamic_cast<const EditorIceRocks*>(item)) {
    auto* path = dynamic_cast<const EditorBezierPath*>(thrower->pSpawnBezier.get());
    return path && path->getSegmentCount() > 0;
  }
  if (auto* generator = dynamic_cast<const EditorEnemyGenerator*>(item))
    return generator->instancesToSpawn <= 0 || canSpawn(generator->pContainedEnemy.get());
  if (auto* enemy = dynamic_cast<const EditorEnemy*>(item)) {
    auto* list = dynamic_cast<const EditorNavCommandList*>(enemy->pNavigator.get());
    // The coop boss is placed by its list alone, and a removal at its end
    // would end the fight.
    if (dynamic_cast<const EditorBossCoop*>(item) && (!list || list->bAddKillCommandAtEnd))
      return false;
    // Every path of its list must be there.
    if (list)
      for (const TargetLink& command : list->pCommand)
        if (auto* fly = dynamic_cast<const EditorNavGotoBezier*>(command.get()); fly && !fly->pBezier.get())
          return false;
    return true;
  }
  return false;
}

// The grid glue of the enemy's list, if any.
std::vector<const EditorNavGlueToGrid*> gluesOf(const QelBase* item) {
  std::vector<const EditorNavGlueToGrid*> glues;
  if (auto* generator = dynamic_cast<const EditorEnemyGenerator*>(item)) item = generator->pContainedEnemy.get();
  auto* enemy = dynamic_cast<const EditorEnemy*>(item);
  auto* list = enemy ? dynamic_cast<const EditorNavCommandList*>(enemy->pNavigator.get()) : nullptr;
  if (list)
    for (const TargetLink& command : list->pCommand)
      if (auto* glue = dynamic_cast<const EditorNavGlueToGrid*>(command.get())) glues.push_back(glue);
  return glues;
}

// A formation grid's item and its glue: a grid spawned by the trigger before
// the item that glues to it, dividers of at least 1, the grid in miscList
// (where the spawned grid looks it up).
std::string checkGridUse(const EditorLevel& level, const QelBase* item, const std::set<const QelBase*>& earlier) {
  if (auto* grid = dynamic_cast<const EditorFormationGrid*>(item)) {
    if (grid->spawnSequenceDivider < 1) return "a grid with a spawn sequence divider below 1";
    if (grid->getParent() != level.miscList) return "a grid outside the misc list";
  }
  for (const EditorNavGlueToGrid* glue : gluesOf(item)) {
    if (!glue->pGrid.get()) return "a grid glue without its grid";
    if (glue->gridSpawnSequenceDivider < 1) return "a grid glue with a divider below 1";
    if (!earlier.count(glue->pGrid.get())) return "a grid glue whose grid the trigger does not spawn before it";
  }
  return "";
}

void collectItems(const QelBase* parent, std::vector<const EditorObject*>& items) {
  for (BasicLink* link = parent->pFirstChild; link; link = link->pNext) {
    const auto* child = static_cast<const QelBase*>(link);
    if (auto* item = dynamic_cast<const EditorObject*>(child)) items.push_back(item);
    collectItems(child, items);
  }
}

std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

}  // namespace

float LevelGenerator::holdPoint(int32_t planet, int32_t wave) {
  return waveStart(planet, wave + 1) - kCameraSpeed * kCameraSpeed / (2.0f * kCameraSpeed);
}

float LevelGenerator::holdPointAfter(const EditorLevel& level, float railDistance) {
  float hold = INFINITY;
  for (BasicLink* link = level.cameraRailNodeList ? level.cameraRailNodeList->pFirstChild : nullptr; link;
       link = link->pNext) {
    auto* node = dynamic_cast<const EditorCameraRailNode*>(static_cast<QelBase*>(link));
    if (!node || node->nodeType != EditorCameraRailNode::NODE_WAVE_START || !(node->position.x > railDistance)) continue;
    const float braking = node->cameraAcceleration > 0.0f
                              ? node->cameraSpeed * node->cameraSpeed / (2.0f * node->cameraAcceleration)
                              : 0.0f;
    hold = std::min(hold, node->position.x - braking);
  }
  return hold;
}

float LevelGenerator::waveStart(int32_t planet, int32_t wave) {
  float at = kFirstWaveStart;
  // Gaps of 2000 to 3000 in steps of 250, in an order of the planet's own.
  for (int32_t k = 0; k < wave; ++k) at += 2000.0f + 250.0f * float((3 * k + planet) % 5);
  return at;
}

EditorLevel* LevelGenerator::build(int32_t planet, bool bQuick) {
  if (planet != 3 && planet != 5 && planet != 7 && planet != 10) return nullptr;
  auto* level = new EditorLevel();
  Builder b{*level};
  addRail(b, planet);
  // The boss wave's trigger (not in the quick files, whose last wave stays
  // empty).
  const auto addBossWave = [&] {
    if (bQuick) return;
    const float at = waveStart(planet, 9) + 100.0f + 50.0f * float(9 % 5);
    auto* trigger = b.place<EditorTrigger>(level->triggerList, V3(at, 0.0f, 0.0f));
    trigger->railActivationLength = at;
    trigger->pSpawned[0].set(addBoss(b, planet, at));
  };
  if (planet == kEarth) {
    addBossWave();
    TerrainDecorations::add(*level, b.nextUID, planet);
    return level;
  }
  if (planet == kWater) addFloor(b, planet);
  TerrainDecorations::add(*level, b.nextUID, planet);
  for (int32_t wave = 0; wave < 9; ++wave) {
    const float at = waveStart(planet, wave) + 100.0f + 50.0f * float(wave % 5);
    auto* trigger = b.place<EditorTrigger>(level->triggerList, V3(at, 0.0f, 0.0f));
    trigger->railActivationLength = at;
    size_t slot = 0;
    trigger->pSpawned[slot++].set(addMorblings(b, planet, wave, at, bQuick));
    if (planet == kWater && wave >= LevelGenerator::kFirstJellyfishWave && wave <= LevelGenerator::kLastJellyfishWave)
      trigger->pSpawned[slot++].set(addJellyfish(b, at, bQuick));
    if (planet == kWater && (wave == LevelGenerator::kSubmarineWave || wave == LevelGenerator::kMirroredSubmarineWave))
      trigger->pSpawned[slot++].set(addSubmarine(b, at, wave == LevelGenerator::kMirroredSubmarineWave, bQuick));
    if (planet == kStorm) {
      // The quick files are flown by an idle ship: nothing is thrown at it.
      if (!bQuick) trigger->pSpawned[slot++].set(addThrower(b, at));
      if (wave == 0) {
        auto* bubble = b.place<EditorSpeechBubble>(level->miscList, V3(at, 60.0f, 0.0f));
        bubble->bubbleTextID = u"BUBBLESTORM";
        trigger->pSpawned[slot++].set(bubble);
      }
    }
    if (!bQuick) HazardPlacements::add(*level, b.nextUID, planet, wave, *trigger, slot, at, holdPoint(planet, wave));
    if (!bQuick) CaveScenery::add(*level, b.nextUID, planet, wave, *trigger, slot, at);
    if (wave == LevelGenerator::kFormationWave && !bQuick) addFormation(b, planet, at, *trigger, slot);
  }
  addBossWave();
  auto* circle = b.place<EditorCollisionCircle>(level->collisionList,
                                                V3(waveStart(planet, 1) + 600.0f, planet == kCave ? -120.0f : 120.0f,
                                                   0.0f));
  circle->circleRadius = 60.0f;
  return level;
}

std::string LevelGenerator::check(const EditorLevel& level) {
  int32_t starts = 0;
  for (BasicLink* link = level.cameraRailNodeList ? level.cameraRailNodeList->pFirstChild : nullptr; link;
       link = link->pNext)
    if (auto* node = dynamic_cast<const EditorCameraRailNode*>(static_cast<QelBase*>(link));
        node && node->nodeType == EditorCameraRailNode::NODE_WAVE_START)
      ++starts;
  if (starts < kWaveStarts)
    return format("its rail has %d wave-start nodes, fewer than %d", int(starts), int(kWaveStarts));

  std::vector<const EditorObject*> items;
  collectItems(&level, items);
  std::set<int32_t> uids;
  for (const EditorObject* item : items) {
    if (item->editorObjectUID < 0) return format("an item has the negative UID %d", int(item->editorObjectUID));
    if (!uids.insert(item->editorObjectUID).second)
      return format("the UID %d is used twice", int(item->editorObjectUID));
  }
  if (const std::string refused = TerrainDecorations::check(level); !refused.empty()) return refused;
  for (const EditorObject* item : items) {
    if (auto* strip = dynamic_cast<const EditorTerrain*>(item)) {
      const size_t n = size_t(std::max(strip->segments, 0));
      for (int s = 0; s < 2; ++s)
        for (auto [name, size] : {std::pair{"heights", strip->heights[s].size()},
                                  std::pair{"normals", strip->normals[s].size()},
                                  std::pair{"headings", strip->headings[s].size()}})
          if (size != n)
            return format("terrain %d: its %s[%d] holds %d entries, not its %d segments",
                          int(item->editorObjectUID), name, s, int(size), int(n));
    }
    if (auto* offsetter = dynamic_cast<const EditorBezierOffsetter*>(item)) {
      const EditorBezierPath *first = offsetter->getPath1(), *second = offsetter->getPath2();
      if (!first || !second || first->getVertexCount() != second->getVertexCount() || first->getVertexCount() < 2)
        return format("offsetter %d lacks two paths of one vertex count above 1", int(item->editorObjectUID));
      if (offsetter->offsetterBatching < 1)
        return format("offsetter %d has a batching below 1", int(item->editorObjectUID));
    }
    if (auto* trigger = dynamic_cast<const EditorTrigger*>(item)) {
      std::set<const QelBase*> earlier;
      for (const TargetLink& slot : trigger->pSpawned) {
        const QelBase* linked = slot.get();
        if (!linked) continue;
        auto* target = dynamic_cast<const EditorObject*>(linked);
        const int32_t uid = target ? target->editorObjectUID : -1;
        if (!canSpawn(linked))
          return format("trigger %d links item %d, which cannot spawn", int(item->editorObjectUID), int(uid));
        if (const std::string refused = checkGridUse(level, linked, earlier); !refused.empty())
          return format("trigger %d links item %d: %s", int(item->editorObjectUID), int(uid), refused.c_str());
        earlier.insert(linked);
      }
    }
    if (auto* trigger = dynamic_cast<const EditorTrigger*>(item))
      for (const TargetLink& slot : trigger->pSpawned)
        if (const std::string refused = HazardPlacements::check(level, slot.get(), holdPointAfter(level, trigger->railActivationLength));
            !refused.empty())
          return format("trigger %d: ", int(item->editorObjectUID)) + refused;
    if (auto* trigger = dynamic_cast<const EditorTrigger*>(item))
      for (const TargetLink& slot : trigger->pSpawned)
        if (const std::string refused = CaveScenery::check(level, slot.get(), trigger->railActivationLength,
                                                           holdPointAfter(level, trigger->railActivationLength));
            !refused.empty())
          return format("trigger %d: ", int(item->editorObjectUID)) + refused;
  }
  return "";
}

std::vector<uint8_t> LevelGenerator::write(EditorLevel* level) {
  PointerPacket packet(PACKET_PERSISTENT);
  packet.bStateOnly = false;
  packet.startWriting();
  QelBase* root = level;
  packet.doPointer2(&root);
  return std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength());
}

EditorLevel* LevelGenerator::read(const std::vector<uint8_t>& bytes, std::string& problem) {
  PointerPacket packet(PACKET_PERSISTENT, int32_t(bytes.size()));
  packet.bStateOnly = false;
  std::memcpy(packet.buffer, bytes.data(), bytes.size());
  packet.startReading(int32_t(bytes.size()));
  QelBase* root = packet.readRoot();
  auto* level = dynamic_cast<EditorLevel*>(root);
  if (packet.hasError() || !level) {
    problem = packet.hasError() ? toUtf8(UString(packet.getErrorReason())) : "no level document";
    if (root) root->release();
    return nullptr;
  }
  packet.postReplicateAll();
  return level;
}

bool LevelGenerator::buildAll(const ResourceManifest& manifest, bool bQuick,
                              std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                              std::string& problem) {
  files.clear();
  std::optional<BareCore> core;
  if (!qelCore) core.emplace();
  StubSkins skins(manifest);
  for (int32_t planet : kPlanets) {
    const std::string name = toUtf8(PlanetData::getLevelFile(planet));
    std::unique_ptr<EditorLevel> level(build(planet, bQuick));
    if (const std::string refused = check(*level); !refused.empty()) {
      problem = name + ": " + refused;
      return false;
    }
    files.emplace_back(name, write(level.get()));
  }
  if (!skins.unknownNames().empty()) {
    problem = "the level items use the skin '" + toUtf8(*skins.unknownNames().begin()) +
              "', which the resource manifest lacks";
    return false;
  }
  return true;
}

bool LevelGenerator::run(const std::string& dataFolder, const std::string& outputFolder, bool bQuick,
                         std::string& problem) {
  ResourceManifest manifest;
  std::string manifestText;
  if (!GeneratorFiles::readManifest(dataFolder + "/" + kManifestFile, manifest, manifestText, problem)) return false;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  if (!buildAll(manifest, bQuick, files, problem)) return false;
  ArchiveBuilder archive(outputFolder + "/" + kLevelArchive + (bQuick ? kQuickSuffix : ""));
  for (auto& [name, bytes] : files)
    if (!archive.add(name, std::move(bytes), problem)) return false;
  return archive.write(problem);
}
