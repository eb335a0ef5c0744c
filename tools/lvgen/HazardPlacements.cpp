/*
 * Adds water's tentacles and storm's thunder to a wave's trigger and later judges whether a
 * trigger's tentacle or thunder can be played. For each hazard add first places a path and then
 * the item that links it, both at the same point, and puts only the item into the next trigger
 * slot. The caller's UID counter and slot index move on with each placement. check reads the links
 * and rail distances back from the document, so it also holds for a level that add did not build.
 */
#include "HazardPlacements.h"

#include <cstdio>

#include "LevelGenerator.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTentacle.h"
#include "editor/EditorThunder.h"
#include "editor/EditorTrigger.h"

namespace hazard_placements_file {

constexpr int32_t kWater = 3, kStorm = 7;

// Each call uses up one UID, and the item becomes a direct child of the list, as isIn requires.
template <class T>
T* placeItem(QelBase* list, int32_t& nextUID, V3 position) {
  auto* item = new T();
  item->editorObjectUID = nextUID++;
  item->position = position;
  list->addChild(item);
  return item;
}

// A curved path at `at` through points given in its own coordinates, the
// first at (0, 0).
EditorBezierPath* placePath(EditorLevel& level, int32_t& nextUID, V3 at, std::initializer_list<V3> points) {
  auto* path = placeItem<EditorBezierPath>(level.bezierList, nextUID, at);
  path->style = EditorBezierPath::STYLE_CURVED;
  for (V3 p : points) path->appendVertex(p);
  path->refresh();
  return path;
}

// Takes a half-open range because the two wave tables differ in length.
bool contains(const int32_t* first, const int32_t* last, int32_t wave) {
  for (const int32_t* w = first; w != last; ++w)
    if (*w == wave) return true;
  return false;
}

bool hasSegments(const EditorBezierPath* path) { return path && path->getSegmentCount() > 0; }

bool isIn(const QelBase* list, const QelBase* item) { return list && item && item->getParent() == list; }

// The pattern takes the UID as %d and then up to two floating-point values; unused ones are
// ignored, and text past 199 characters is cut off.
std::string describe(const char* pattern, int uid, float a = 0.0f, float b = 0.0f) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, uid, double(a), double(b));
  return text;
}

}  // namespace hazard_placements_file

namespace HPF = hazard_placements_file;

// Uses one slot for a tentacle and three for a thunder wave, without testing that they exist; the
// caller must leave them free. Other planets and waves change nothing.
void HazardPlacements::add(EditorLevel& level, int32_t& nextUID, int32_t planet, int32_t wave, EditorTrigger& trigger,
                           size_t& slot, float triggerAt, float holdAt) {
  const float halfW = LevelGenerator::kViewHalfWidth, halfH = LevelGenerator::kViewHalfHeight;
  if (planet == HPF::kWater && HPF::contains(std::begin(kTentacleWaves), std::end(kTentacleWaves), wave)) {
    // An absolute rail distance, like the trigger's own, not an offset from it.
    const float appear = triggerAt + kAppearAfterTrigger;
    // Ahead of the ships in the view once it appears, on the floor under it.
    const V3 at(appear + 0.4f * halfW, -halfH, 0.0f);
    // Waves 2 and 5 give 1 and so an arm of 500; wave 7 gives 0.5 and an arm of 425.
    const float k = float(wave % 3) / 2.0f;
    const float rise = kShortestArm + (kLongestArm - kShortestArm) * k;
    const float side = wave % 2 == 0 ? 1.0f : -1.0f;
    // The points are relative to the tentacle's foot. In wave 2, with side 1 and rise 500, they
    // are (0, 0), (60, 225) and (-40, 400); in waves 5 and 7 the curve is mirrored.
    EditorBezierPath* path =
        HPF::placePath(level, nextUID, at,
                       {V3(0.0f, 0.0f, 0.0f), V3(side * 60.0f, 0.45f * rise, 0.0f), V3(-side * 40.0f, 0.8f * rise, 0.0f)});
    auto* tentacle = HPF::placeItem<EditorTentacle>(level.miscList, nextUID, at);
    tentacle->setPicture(u"tentacle:0");
    tentacle->pBezier.set(path);
    tentacle->appearRail.activationLength = appear;
    // Lies after the appearance only if the hold point is more than 400 past the trigger. Water's
    // wave 2 has a gap of 3000 and its trigger 200 into it, which leaves 2800 less the camera's
    // braking distance.
    tentacle->disappearRail.activationLength = holdAt - kDisappearBeforeHold;
    trigger.pSpawned[slot++].set(tentacle);
  }
  if (planet == HPF::kStorm && HPF::contains(std::begin(kThunderWaves), std::end(kThunderWaves), wave)) {
    // The trigger's rail point is the view's centre when it fires.
    for (int32_t i = 0; i < kThundersPerWave; ++i) {
      // The strikes stand half a half width left of the trigger, at it, and as far to the right.
      const float x = triggerAt + (float(i) - 1.0f) * 0.5f * halfW;
      const V3 top(x, halfH + 60.0f, 0.0f);
      // The path starts 60 above the view and drops by its full height plus 60, so it ends exactly
      // on the bottom edge. The sideways shifts are 30, 0 and -30: the outer strikes lean towards
      // the middle.
      EditorBezierPath* path = HPF::placePath(
          level, nextUID, top, {V3(0.0f, 0.0f, 0.0f), V3(30.0f * (1.0f - float(i)), -(2.0f * halfH + 60.0f), 0.0f)});
      auto* thunder = HPF::placeItem<EditorThunder>(level.miscList, nextUID, top);
      thunder->pBezier.set(path);
      trigger.pSpawned[slot++].set(thunder);
    }
  }
}

// The generator accepts these classes as spawnable on this test alone and relies on check for
// their paths and rail distances.
bool HazardPlacements::isHazard(const QelBase* item) {
  return dynamic_cast<const EditorTentacle*>(item) || dynamic_cast<const EditorThunder*>(item);
}

// An empty slot's null item fails both casts and passes.
std::string HazardPlacements::check(const EditorLevel& level, const QelBase* item, float holdAt) {
  if (auto* thunder = dynamic_cast<const EditorThunder*>(item)) {
    if (!HPF::hasSegments(thunder->getPath()))
      return HPF::describe("thunder %d has no path of one segment or more (pBezier!=NULL)", thunder->editorObjectUID);
    return "";
  }
  auto* tentacle = dynamic_cast<const EditorTentacle*>(item);
  if (!tentacle) return "";
  const int uid = tentacle->editorObjectUID;
  if (!HPF::hasSegments(tentacle->getPath()))
    return HPF::describe("tentacle %d has no path of one segment or more (pBezier!=NULL)", uid);
  if (!HPF::isIn(level.miscList, tentacle)) return HPF::describe("tentacle %d is not in the level's miscList", uid);
  const float appear = tentacle->appearRail.activationLength, disappear = tentacle->disappearRail.activationLength;
  // Demands appearance, disappearance and hold point in strictly rising order; equal or NaN values
  // are refused. With no wave start ahead the hold point is infinite and only the first comparison
  // can fail.
  if (!(appear < disappear) || !(disappear < holdAt))
    return HPF::describe("tentacle %d appears at %.0f, not before its disappearance and its wave's hold point at "
                         "%.0f: it would hold the wave for ever",
                         uid, appear, holdAt);
  return "";
}
