/*
 * Dresses a planet's level with terrain strips, decorations along their edges, a kelp path and
 * rotating fans, and checks such items in a finished document. add picks the planet's set: water
 * decorates the floor already in the terrain list, while cave, storm and earth first lay strips of
 * their own. Each decoration is tied to a terrain and a starting point on it by anchorAt. New
 * items draw their ids from the caller's nextUID, so the order of the calls decides the numbering.
 * check walks the whole tree and returns the first reason for refusal.
 */
#include "TerrainDecorations.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "LevelGenerator.h"
#include "editor/EditorBezierSkin.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "editor/MeshSkinAnimated.h"
#include "editor/ParallaxLayer.h"
#include "editor/SceneryRotator.h"
#include "editor/SceneryTerrainDeco.h"
#include "editor/SceneryTerrainDecoAnimated.h"

namespace terrain_decorations_file {

constexpr int32_t kWater = 3, kCave = 5, kStorm = 7, kEarth = 10;
constexpr int32_t kStripWidth = 32;
using Flags = MeshSkinAnimated;

// Takes the next id by reference, so that items placed by different helpers never share one within
// a run.
template <class T>
T* placeItem(QelBase* list, int32_t& nextUID, V3 position) {
  auto* item = new T();
  item->editorObjectUID = nextUID++;
  item->position = position;
  list->addChild(item);
  return item;
}

// A strip under the whole rail (as water's floor), heights by point from the
// functions in level y, kept out of collisions.
EditorTerrain* addStrip(EditorLevel& level, int32_t& nextUID, int32_t planet,
                        const std::function<float(int32_t)>& upper, const std::function<float(int32_t)>& lower) {
  const float left = -2.0f * LevelGenerator::kViewHalfWidth;
  const float right = LevelGenerator::waveStart(planet, LevelGenerator::kWaveStarts - 1) +
                      2.0f * LevelGenerator::kViewHalfWidth;
  // One point more than there are segments, rounded up so that the strip reaches at least to
  // right: a span of 3200 needs 100 segments of 32 and so 101 points.
  const int32_t points = int32_t(std::ceil((right - left) / float(kStripWidth))) + 1;
  auto* strip = placeItem<EditorTerrain>(level.terrainList, nextUID, V3());
  strip->resizeTerrain(points, kStripWidth);
  // The position is the strip's middle, so half the width is added to put its first point at left.
  // totalWidth is read only after resizeTerrain has been given the point count. With y at 0, the
  // heights set below are level heights.
  strip->position = V3(left + strip->totalWidth / 2.0f, 0.0f, 0.0f);
  for (int32_t i = 0; i < points; ++i) strip->setHeights(i, upper(i), lower(i));
  strip->bUseForCollisions = false;
  strip->updateXform();
  return strip;
}

// Skin, size and flags come before the anchoring, because anchorAt reads skinFlags to choose the
// edge. T must be a SceneryTerrainDeco or derived from it.
template <class T>
T* addDeco(EditorLevel& level, int32_t& nextUID, EditorTerrain& terrain, const char16_t* skin, int32_t start,
           int32_t columns, int32_t flags) {
  auto* deco = placeItem<T>(level.getLayer(EditorLevel::LAYER_FRONT), nextUID, V3());
  deco->pTerrain.set(&terrain);
  deco->setSkinRef(skin);
  deco->skinSegmentsX = columns;
  deco->skinSegmentsY = 2;
  deco->skinFlags = flags;
  TerrainDecorations::anchorAt(*deco, terrain, start);
  return deco;
}

// Water's kelp: a path over the floor across wave 1's stretch, the
// seaweed picture standing on it (its whole height above the path),
// repeating along it and thinning to both ends.
void addKelp(EditorLevel& level, int32_t& nextUID, int32_t planet) {
  const float x = LevelGenerator::waveStart(planet, 1) + 200.0f;
  // Half way up the floor band: -240 + 20 = -220. The vertices below are offsets from this place,
  // so the path runs from 100 before wave 1's node to 500 past it.
  const float y = -LevelGenerator::kViewHalfHeight + 0.5f * LevelGenerator::kFloorBand;
  auto* kelp = placeItem<EditorBezierSkin>(level.getLayer(EditorLevel::LAYER_FRONT), nextUID, V3(x, y, 0.0f));
  kelp->setRefQuad(u"seaweed:0");
  for (V3 p : {V3(-300.0f, 0.0f, 0.0f), V3(-100.0f, 12.0f, 0.0f), V3(100.0f, -6.0f, 0.0f), V3(300.0f, 4.0f, 0.0f)})
    kelp->appendVertex(p);
  kelp->deformSegments = TerrainDecorations::kKelpColumns;
  kelp->bSkinMap1to1 = true;
  kelp->skinBulge = 0.6f;
  kelp->skinOffcenter = 1.0f;
  // Comes last, after the vertices and skin settings it has to take into account.
  kelp->refresh();
}

// The first fan hangs near the top of the view past wave 1's node, at y = 200; the next stands
// near the bottom past wave 5's, at y = -200.
void addFans(EditorLevel& level, int32_t& nextUID, int32_t planet) {
  for (int32_t i = 0; i < TerrainDecorations::kFansPerPlanet; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    const V3 at(LevelGenerator::waveStart(planet, 1 + 4 * i) + 300.0f, side * (LevelGenerator::kViewHalfHeight - 40.0f),
                0.0f);
    auto* fan = placeItem<SceneryRotator>(level.getLayer(EditorLevel::LAYER_FRONT), nextUID, at);
    fan->setPicture(u"fan:0");
    fan->rotationRate = TerrainDecorations::kFanRate;
  }
}

// A pattern with a single %d is fine, as snprintf ignores surplus arguments. Text beyond 199
// characters is cut off.
std::string describe(const char* pattern, int uid, int a = 0) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, uid, a);
  return text;
}

// Only a direct child of a layer counts; an item nested deeper inside a layer's child does not.
// Layers the document lacks are passed over.
bool inLayer(const EditorLevel& level, const QelBase* item) {
  for (int32_t i = EditorLevel::LAYER_REARPARALLAX; i <= EditorLevel::LAYER_FRONTPARALLAX; ++i)
    if (level.getLayer(i) && item->getParent() == level.getLayer(i)) return true;
  return false;
}

// Depth first, each item before its own children; the parent passed in is not visited itself. The
// visitor cannot stop the walk.
void collect(const QelBase* parent, const std::function<void(const QelBase*)>& visit) {
  for (BasicLink* link = parent->pFirstChild; link; link = link->pNext) {
    const auto* child = static_cast<const QelBase*>(link);
    visit(child);
    collect(child, visit);
  }
}

}  // namespace terrain_decorations_file

namespace TDF = terrain_decorations_file;

// Needs the flags set and the terrain in its final place, since both enter the result. The anchor
// is in level coordinates and the position is relative to the terrain. With segments 32 wide the
// anchor lies 8 units past the point, while the position stays exactly on it.
void TerrainDecorations::anchorAt(SceneryTerrainDeco& deco, const EditorTerrain& terrain, int32_t start) {
  const int edge = (deco.skinFlags & MeshSkinAnimated::SKIN_LOWER_EDGE) ? 1 : 0;
  const V3 local = terrain.getPoint(edge, start);
  deco.skinStartingSegmentX = start;
  // The anchor a little inside the point's segment, so that the read-back's
  // rounding down lands on the point itself.
  deco.anchorPosition = terrain.position + V3(local.x + 0.25f * float(terrain.segmentWidth), local.y, 0.0f);
  deco.position = local;
}

void TerrainDecorations::add(EditorLevel& level, int32_t& nextUID, int32_t planet) {
  const float halfH = LevelGenerator::kViewHalfHeight;
  // A repeatable waviness between -1 and 1 that is 0 at point 0. It depends on the point number
  // alone, so a level built again gets the same terrain.
  const auto roll = [](int32_t i, float a, float b) { return std::sin(float(i) * a) * std::cos(float(i) * b); };
  if (planet == TDF::kWater) {
    // Water's floor must already be the terrain list's first child. With an empty list or another
    // kind of item there, nothing is added, not even the fans.
    auto* floor = dynamic_cast<EditorTerrain*>(static_cast<QelBase*>(level.terrainList->pFirstChild));
    if (!floor) return;
    // The bound keeps a whole tuft on the floor: its last point, s + kSeaweedColumns - 1, stays
    // below the number of points.
    for (int32_t s = 8; s + kSeaweedColumns < floor->segments; s += kSeaweedSpacing)
      TDF::addDeco<SceneryTerrainDecoAnimated>(level, nextUID, *floor, u"seaweed:0", s, kSeaweedColumns,
                                               TDF::Flags::SKIN_TAPER_START | TDF::Flags::SKIN_TAPER_END);
    // Two rock stretches meeting at a point, their texture continuous.
    for (int32_t s : {20, 20 + kTrimColumns - 1})
      TDF::addDeco<SceneryTerrainDeco>(level, nextUID, *floor, u"underwaterRockTrims:0", s, kTrimColumns,
                                       TDF::Flags::SKIN_TERRAIN_U);
    TDF::addKelp(level, nextUID, planet);
  } else if (planet == TDF::kCave) {
    // The ceiling's lower edge waves between y = 216 and 236, just inside the view's top at 240,
    // and its body reaches up to 440, out of sight. The ground mirrors this, with its upper edge
    // between -236 and -216.
    EditorTerrain* ceiling = TDF::addStrip(
        level, nextUID, planet, [&](int32_t) { return halfH + 200.0f; },
        [&](int32_t i) { return halfH - 14.0f + 10.0f * roll(i, 0.17f, 0.04f); });
    EditorTerrain* ground = TDF::addStrip(
        level, nextUID, planet, [&](int32_t i) { return -halfH + 14.0f + 10.0f * roll(i, 0.13f, 0.06f); },
        [&](int32_t) { return -halfH - 200.0f; });
    for (int32_t s = 10; s + kTrimColumns < ceiling->segments; s += 3 * kTrimColumns) {
      // The ceiling shows its underside, hence SKIN_LOWER_EDGE; without it anchorAt would take the
      // upper edge at 440, outside the view.
      TDF::addDeco<SceneryTerrainDeco>(level, nextUID, *ceiling, u"caveTrims:0", s, kTrimColumns,
                                       TDF::Flags::SKIN_NEGATE | TDF::Flags::SKIN_LOWER_EDGE | TDF::Flags::SKIN_TERRAIN_U);
      // Starts where the ceiling's stretch ends, so that the two alternate along the rail; the
      // last third of each step stays bare on both.
      TDF::addDeco<SceneryTerrainDeco>(level, nextUID, *ground, u"caveTrims:0", s + kTrimColumns, kTrimColumns,
                                       TDF::Flags::SKIN_TERRAIN_U);
    }
  } else if (planet == TDF::kStorm) {
    // The upper edge stays between -238 and -222, so a thin band of ground is visible everywhere
    // along the rail.
    EditorTerrain* low = TDF::addStrip(
        level, nextUID, planet, [&](int32_t i) { return -halfH + 10.0f + 8.0f * roll(i, 0.11f, 0.05f); },
        [&](int32_t) { return -halfH - 200.0f; });
    // Steps of twice the trim's length leave about as much bare edge as decorated edge.
    for (int32_t s = 12; s + kTrimColumns < low->segments; s += 2 * kTrimColumns)
      TDF::addDeco<SceneryTerrainDeco>(level, nextUID, *low, u"iceTrims:0", s, kTrimColumns, TDF::Flags::SKIN_TERRAIN_U);
  } else if (planet == TDF::kEarth) {
    // The highest and slowest waves of the strips: the upper edge moves between -230 and -190.
    EditorTerrain* hill = TDF::addStrip(
        level, nextUID, planet, [&](int32_t i) { return -halfH + 30.0f + 20.0f * roll(i, 0.05f, 0.02f); },
        [&](int32_t) { return -halfH - 200.0f; });
    for (int32_t s = 6; s + kSeaweedColumns < hill->segments; s += kSeaweedSpacing)
      TDF::addDeco<SceneryTerrainDecoAnimated>(level, nextUID, *hill, u"grass:0", s, kSeaweedColumns,
                                               TDF::Flags::SKIN_TAPER_START | TDF::Flags::SKIN_TAPER_END);
  } else {
    return;
  }
  // Reached by the four known planets only, as any other has returned above.
  TDF::addFans(level, nextUID, planet);
}

std::string TerrainDecorations::check(const EditorLevel& level) {
  std::string refused;
  TDF::collect(&level, [&](const QelBase* item) {
    // The walk runs on after a refusal, so this keeps the first reason from being overwritten.
    if (!refused.empty()) return;
    if (const auto* skin = dynamic_cast<const EditorBezierSkin*>(item)) {
      if (!TDF::inLayer(level, item))
        refused = TDF::describe("path skin %d is in none of the level's layers", skin->editorObjectUID);
      else if (!skin->pRefQuad || skin->getSegmentCount() < 1)
        refused = TDF::describe("path skin %d has no picture or no segment", skin->editorObjectUID);
      // Path skins have no terrain, so the rules for decorations below do not concern them.
      return;
    }
    // The cast also matches the animated decorations, which derive from this type.
    const auto* deco = dynamic_cast<const SceneryTerrainDeco*>(item);
    const auto* rotator = dynamic_cast<const SceneryRotator*>(item);
    if (!deco && !rotator) return;
    const int uid = deco ? deco->editorObjectUID : rotator->editorObjectUID;
    if (!TDF::inLayer(level, item)) {
      refused = TDF::describe("scenery %d is in none of the level's layers", uid);
      return;
    }
    // A rotator needs nothing beyond its layer; the remaining rules are for decorations. The
    // terrain is tested for null first, because the last rule reads its point count.
    if (!deco) return;
    const EditorTerrain* terrain = deco->getTerrain();
    if (!terrain)
      refused = TDF::describe("terrain decoration %d has no terrain", uid);
    else if (!deco->pSkinRefQuad)
      refused = TDF::describe("terrain decoration %d has no skin (pSkinRefQuad!=NULL)", uid);
    else if (deco->skinSegmentsX < kLeastColumns)
      refused = TDF::describe("terrain decoration %d has %d columns, fewer than 4", uid, deco->skinSegmentsX);
    else if (deco->skinSegmentsY < kLeastRows)
      refused = TDF::describe("terrain decoration %d has %d rows, fewer than 2", uid, deco->skinSegmentsY);
    else if (terrain->segments < 2)
      refused = TDF::describe("terrain decoration %d stands on a terrain of %d points, fewer than 2", uid,
                              terrain->segments);
  });
  return refused;
}
