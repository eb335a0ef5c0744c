/*
 * Places a wave's cave scenery in the level document and links it into the wave's trigger, then
 * judges such items when a finished document is tested. add creates each item through placeItem,
 * which draws the shared UID counter, and fills the trigger's slots from the caller's slot index
 * on. The bend quads take no slot: the trigger reaches them through the convulsion items that link
 * them. check works on any item a trigger links and answers with a reason in words, or an empty
 * string.
 */
#include "CaveScenery.h"

#include <cmath>
#include <cstdio>

#include "LevelGenerator.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorCrystal.h"
#include "editor/EditorLevel.h"
#include "editor/EditorSceneryConvulsion.h"
#include "editor/ParallaxLayer.h"
#include "editor/EditorTrigger.h"
#include "editor/SceneryBendQuad.h"

namespace cave_scenery_file {

constexpr int32_t kCave = 5;

// Takes one UID per item, so the order of the calls fixes the UIDs in the document. The new item
// becomes a direct child of the list, which is what isIn tests later.
template <class T>
T* placeItem(QelBase* list, int32_t& nextUID, V3 position) {
  auto* item = new T();
  item->editorObjectUID = nextUID++;
  item->position = position;
  list->addChild(item);
  return item;
}

// The parameter is a reference to an array of exactly three waves, so a wave table of another
// length does not compile here.
bool contains(const int32_t (&waves)[3], int32_t wave) {
  for (int32_t w : waves)
    if (w == wave) return true;
  return false;
}

// Only a direct child counts, not a deeper descendant; a null list or item gives false.
bool isIn(const QelBase* list, const QelBase* item) { return list && item && item->getParent() == list; }

// Both end layers belong to the range.
bool inLayer(const EditorLevel& level, const QelBase* item) {
  for (int32_t i = EditorLevel::LAYER_REARPARALLAX; i <= EditorLevel::LAYER_FRONTPARALLAX; ++i)
    if (isIn(level.getLayer(i), item)) return true;
  return false;
}

// The pattern must take the UID as %d first and then at most two floating-point values; values it
// does not use are ignored. Text beyond 239 characters is cut off.
std::string describe(const char* pattern, int uid, float a = 0.0f, float b = 0.0f) {
  char text[240];
  std::snprintf(text, sizeof text, pattern, uid, double(a), double(b));
  return text;
}

// In the view (centred on the trigger's rail point) when the trigger fires,
// and out of it at the hold point.
std::string checkSpan(const char* what, int uid, float x, float reach, float triggerAt, float holdAt) {
  const float halfW = LevelGenerator::kViewHalfWidth;
  // Written as a negated comparison so that a NaN position is refused too; a position exactly on
  // the view's edge also fails.
  if (!(std::fabs(x - triggerAt) < halfW))
    return describe((std::string(what) + " %d at %.0f is outside the view when its trigger fires").c_str(), uid, x);
  // The view's left edge at the hold point must have passed the item's far end. A plant with its
  // reach of 160 therefore needs its position more than 160 units left of that edge. An infinite
  // hold point, given when no wave start follows, passes.
  if (!(x + reach < holdAt - halfW))
    return describe((std::string(what) + " %d at %.0f is still in the view at its wave's hold point %.0f: it "
                                          "would hold the wave for ever").c_str(),
                    uid, x, holdAt);
  return "";
}

}  // namespace cave_scenery_file

namespace CSF = cave_scenery_file;

// The slot count is not tested here, so the caller must leave room: two slots in every wave, three
// in the plant waves and four in the crystal waves.
void CaveScenery::add(EditorLevel& level, int32_t& nextUID, int32_t planet, int32_t wave, EditorTrigger& trigger,
                      size_t& slot, float triggerAt) {
  if (planet != CSF::kCave) return;
  const float halfW = LevelGenerator::kViewHalfWidth, halfH = LevelGenerator::kViewHalfHeight;
  QelBase* front = level.getLayer(EditorLevel::LAYER_FRONT);
  for (int32_t i = 0; i < kQuadsPerWave; ++i) {
    // One above the band and one below it, bent towards the band.
    const float side = i == 0 ? 1.0f : -1.0f;
    // Ahead of the view's centre, so that they scroll through it while the
    // wave plays.
    const V3 at(triggerAt + (0.75f + 0.75f * float(i)) * halfW, side * (halfH - 24.0f), 0.0f);
    // The first quad stands 0.75 half widths past the trigger, the second 1.5, which is still
    // beyond the view's right edge when the trigger fires.
    auto* quad = CSF::placeItem<SceneryBendQuad>(front, nextUID, at);
    quad->setPicture(u"vasePolyp:0");
    quad->scale = V3(2.0f, 2.0f, 1.0f);
    quad->bMirrorSkin = side < 0.0f;
    // The upper quad bends by 0.4 and the lower, mirrored one by -0.4, so the sign has to follow
    // side as the mirroring does.
    quad->baseBendAngle = 0.4f * side;
    auto* convulsion = CSF::placeItem<EditorSceneryConvulsion>(level.miscList, nextUID, at + V3(0.0f, -side * 40.0f, 0.0f));
    // check refuses a convulsion whose link is empty or whose quad is in no layer.
    convulsion->scenery.set(quad);
    convulsion->numConvulsions = kConvulsions;
    convulsion->convulsionIntensity = 0.5f;
    convulsion->convulsionTimeFactor = 0.25;
    // The delays are 1.0 and 3.0, so the two quads do not start together.
    convulsion->initialDelay = 1.0 + 2.0 * double(i);
    convulsion->separationDelay = 1.5;
    trigger.pSpawned[slot++].set(convulsion);
  }
  if (CSF::contains(kPlantWaves, wave)) {
    const V3 at(triggerAt + 0.3f * halfW, -halfH, 0.0f);
    // The path shares the plant's position, so its vertices are offsets from the plant's foot and
    // its end lies 260 above the view's bottom.
    auto* path = CSF::placeItem<EditorBezierPath>(level.bezierList, nextUID, at);
    path->style = EditorBezierPath::STYLE_CURVED;
    for (V3 p : {V3(0.0f, 0.0f, 0.0f), V3(40.0f, 120.0f, 0.0f), V3(-20.0f, 260.0f, 0.0f)}) path->appendVertex(p);
    // Must follow the last vertex, since it works on the vertices the path has by then.
    path->refresh();
    auto* plant = CSF::placeItem<EditorCavePlant>(front, nextUID, at);
    plant->pBezier.set(path);
    // Gives 4101, 4104 and 4107, the same in each run of the generator.
    plant->randomSeed = kSeedBase + wave;
    plant->fruitColor = 0xffff8040u;
    trigger.pSpawned[slot++].set(plant);
  }
  if (CSF::contains(kCrystalWaves, wave)) {
    // The first crystal hangs from the top edge at 0.1 half widths past the trigger, the second
    // stands on the bottom edge at 0.5.
    for (int32_t i = 0; i < kCrystalsPerWave; ++i) {
      const float side = i == 0 ? 1.0f : -1.0f;
      auto* crystal = CSF::placeItem<EditorCrystal>(level.miscList, nextUID,
                                                    V3(triggerAt + (0.1f + 0.4f * float(i)) * halfW, side * halfH, 0.0f));
      // Grown from the view's edge into the band.
      crystal->rotation.z = -side * 1.5707964f;
      // placeItem sets only the position, so the transform is brought up to date after the
      // rotation is set.
      crystal->updateXform();
      trigger.pSpawned[slot++].set(crystal);
    }
  }
}

// The generator lets a trigger spawn whatever passes here and leaves the details to check. A null
// item gives false.
bool CaveScenery::isCaveScenery(const QelBase* item) {
  return dynamic_cast<const EditorCavePlant*>(item) || dynamic_cast<const EditorCrystal*>(item) ||
         dynamic_cast<const EditorSceneryConvulsion*>(item);
}

// The first rule broken is the one reported. A null item, as from an empty trigger slot, matches
// no class and passes.
std::string CaveScenery::check(const EditorLevel& level, const QelBase* item, float triggerAt, float holdAt) {
  if (auto* plant = dynamic_cast<const EditorCavePlant*>(item)) {
    const int uid = plant->editorObjectUID;
    if (!CSF::inLayer(level, plant)) return CSF::describe("cave plant %d is in none of the level's layers", uid);
    const EditorBezierPath* path = plant->getPath();
    if (!path || path->getSegmentCount() < 1)
      return CSF::describe("cave plant %d has no path of one segment or more (pBezier!=NULL)", uid);
    // The negated form refuses a NaN scaling along with zero and negative ones.
    if (!(plant->overallScaling > 0.0f))
      return CSF::describe("cave plant %d has the scaling %.3f, not above 0", uid, plant->overallScaling);
    return CSF::checkSpan("cave plant", uid, plant->position.x, kPlantReach, triggerAt, holdAt);
  }
  if (auto* crystal = dynamic_cast<const EditorCrystal*>(item)) {
    const int uid = crystal->editorObjectUID;
    if (!CSF::isIn(level.miscList, crystal)) return CSF::describe("crystal %d is not in the level's miscList", uid);
    return CSF::checkSpan("crystal", uid, crystal->position.x, kCrystalReach, triggerAt, holdAt);
  }
  if (auto* convulsion = dynamic_cast<const EditorSceneryConvulsion*>(item)) {
    // No view test applies to a convulsion: the second quad of a wave starts outside the view by
    // design of its 1.5 half widths.
    const int uid = convulsion->editorObjectUID;
    if (!CSF::isIn(level.miscList, convulsion))
      return CSF::describe("scenery convulsion %d is not in the level's miscList", uid);
    if (!convulsion->getScenery() || !CSF::inLayer(level, convulsion->getScenery()))
      return CSF::describe("scenery convulsion %d links no bend quad of the level's layers", uid);
  }
  return "";
}
