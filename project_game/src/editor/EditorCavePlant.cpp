/*
 * Grows a whole plant from a few properties and keeps only the result for drawing.
 * netPostReplicate must come first, as it makes the empty stem; buildPlant, run by
 * netPostReplicateLate and again by refresh, then fills the stem and derives head and leaves from
 * path, picture, scaling and seed. The head and the editor's fruit share one tip, given by
 * getBezierPoint and getEndHeading. A changed property reaches stem, head and leaves only through
 * another buildPlant.
 */
#include "editor/EditorCavePlant.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "editor/EditorBezierPath.h"
#include "enemies/CavePlant.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/PropertyPointer.h"
#include "object/PropertyUColor.h"
#include "object/QelCore.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorCavePlant, SceneryBase, QEL_FACTORY(EditorCavePlant));

namespace editor_cave_plant_file {
constexpr int kKeyA = 0x1E;
constexpr size_t kHeadSkin = 1, kLeafSkin = 2, kFruitSkin = 4;
constexpr uint32_t kMultiplier = 214013u, kIncrement = 2531011u;
}  // namespace editor_cave_plant_file

namespace ECPF = editor_cave_plant_file;

EditorCavePlant::EditorCavePlant() {
  pRefQuad = findEditorSkin(u"cavePlant:0");
  randomSeed = int32_t(gameRandomNext());
  // Without a resource manager or the sheet this stays null, and sheetSkin then answers null for
  // every index.
  if (qelCore && qelCore->pResourceManager)
    sheet = dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, u"cavePlant"));
  bOwnsSkin = true;
  pSkin = nullptr;
}

EditorCavePlant::~EditorCavePlant() { leaves.releaseChildren(); }

void EditorCavePlant::addPropertiesTo(PropertyContainer& container) {
  SceneryBase::addPropertiesTo(container);
  container.add(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad));
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier", PROPERTY_LINK, &pBezier));
  container.add(new PropertyFloat(u"overallScaling", 0, &overallScaling));
  container.add(new PropertyUColor(u"fruitColor", 0, &fruitColor));
  container.add(new PropertyInt(u"randomSeed", 0, &randomSeed));
}

EditorBezierPath* EditorCavePlant::getPath() const { return dynamic_cast<EditorBezierPath*>(pBezier.get()); }

const Quad* EditorCavePlant::getRefQuad() const { return dynamic_cast<const Quad*>(pRefQuad); }

MeshSkin* EditorCavePlant::getMeshSkin() const { return bOwnsSkin ? dynamic_cast<MeshSkin*>(pSkin) : nullptr; }

int32_t EditorCavePlant::leafCount() const {
  int32_t n = 0;
  for (const BasicLink* l = leaves.pFirstChild; l; l = l->pNext) ++n;
  return n;
}

Skin** EditorCavePlant::getEditorSkin(const ClassInfo** skinClass) {
  if (skinClass) *skinClass = Quad::staticClass();
  return &pRefQuad;
}

Skin* EditorCavePlant::sheetSkin(size_t index) const {
  return sheet && index < sheet->skins.size() ? sheet->skins[index] : nullptr;
}

// The unsigned state wraps at 32 bits. The result lies in 0 to 65535, so dividing it by 65536
// gives a share from 0 to just below 1.
uint32_t EditorCavePlant::nextPlantRandom() {
  plantState = plantState * ECPF::kMultiplier + ECPF::kIncrement;
  return plantState >> 16;
}

V3 EditorCavePlant::getBezierPoint() {
  if (!getPath()) return V3();
  const Quad* quad = getRefQuad();
  const float w = quad ? quad->width : 0.0f;
  return local2world(V3(0.5f * w, 0.0f, 0.0f));
}

float EditorCavePlant::getEndHeading() {
  const EditorBezierPath* path = getPath();
  // The segment count is tested first because evaluating a path without segments fails its check.
  if (!path || path->getSegmentCount() < 1) return 0.0f;
  float heading = 0.0f;
  path->evaluate(path->totalLength, &heading);
  return heading;
}

void EditorCavePlant::netPostReplicate() {
  SceneryBase::netPostReplicate();
  if (bOwnsSkin && pSkin) pSkin->release();
  pSkin = nullptr;
  // getMeshSkin hands out the stem only while this flag is set; without it buildPlant would return
  // early.
  bOwnsSkin = true;
  setSkin(new MeshSkin());
}

void EditorCavePlant::netPostReplicateLate() {
  SceneryBase::netPostReplicateLate();
  buildPlant();
}

void EditorCavePlant::refresh() {
  SceneryBase::refresh();
  buildPlant();
}

void EditorCavePlant::buildPlant() {
  // Old leaves and the head's skin go before any check, so an early return leaves neither from the
  // previous build.
  leaves.releaseChildren();
  head.setSkin(nullptr);
  MeshSkin* stem = getMeshSkin();
  const Quad* quad = getRefQuad();
  if (!stem) return;
  // The scaling divides the length further down, so zero must not get past this point.
  if (!quad || !std::isfinite(overallScaling) || !(overallScaling > 0.0f)) {
    QEL_LOG(u"Warning: cave plant %d has no stem picture or a scaling of %f: it grows nothing.", editorObjectUID,
            double(overallScaling));
    return;
  }
  const EditorBezierPath* path = getPath();
  const bool bPath = path && path->getSegmentCount() > 0 && std::isfinite(path->totalLength);
  const float len = bPath ? path->totalLength : quad->width;
  const bool bDetail = EffectHooks::detail() != 0;
  const float step = bDetail ? kFineKnotStep : kCoarseKnotStep;
  // A length of 500 gives 20 columns with detail on and 15 with it off. The clamp works on the
  // float, before the cast to int, because converting a value outside int's range is undefined.
  const float columns = std::isfinite(len) ? std::clamp(std::trunc(len / step), 2.0f, 4096.0f) : 2.0f;
  stem->init(int(columns), bDetail ? 3 : 2);
  stem->setFrameUV(quad, false, false, false);
  // The length goes in unscaled: 400 at a scaling of 2 is passed as 200.
  stem->setTiledUV(0.0f, 0.0f, len / overallScaling, -1.0f, false);
  stem->setColumnScale(overallScaling);
  stem->taperColumnScales(0.75f, 1.0f, 0.5f);
  if (bPath)
    stem->layoutAlongEditorPath(*path);
  else
    stem->layoutGrid(-1.0f, -1.0f);
  stem->updateVertices();
  updateXform();
  // Without a usable path the plant is a straight stem as long as the picture is wide, with no
  // head or leaves.
  if (!bPath) return;
  const V3 scaling(overallScaling, overallScaling, 1.0f);
  const V3 headAt = getBezierPoint(), headTurn(0.0f, 0.0f, getEndHeading());
  head.set(sheetSkin(ECPF::kHeadSkin), &headAt, &headTurn, &scaling, nullptr, nullptr);
  head.color = color;
  buildLeaves(*path, quad->width);
  updateXform();
}

// Walks from below the bare top back to the path's start. Each leaf takes five draws in a fixed
// order: size, mirroring, turn, picture, gap. Adding, dropping or reordering a draw changes the
// plants that existing seeds grow.
void EditorCavePlant::buildLeaves(const EditorBezierPath& path, float width) {
  plantState = uint32_t(randomSeed);
  const float total = path.totalLength;
  float d = total - kBareTop * overallScaling;
  // Entering the loop means total exceeds the bare top, so the division by total below is by a
  // positive number. Gaps are at least 25 times the scaling, so the limit is met only on paths
  // longer than about 25700 times the scaling.
  for (int32_t n = 0; d > 0.0f; ++n) {
    if (n == kMostLeaves) {
      QEL_LOG(u"Warning: cave plant %d stops at %d leaves.", editorObjectUID, kMostLeaves);
      break;
    }
    // With a total of 500 and a scaling of 1 the first leaf has d = 400 and f = 0.8; on a picture
    // 200 wide its local x is 60.
    const float f = d / total;
    const V3 at = local2world(V3(width * (f - 0.5f), 0.0f, 0.0f));
    float h = 0.0f;
    path.evaluate(f * total, &h);
    const float r1 = float(nextPlantRandom()) / 65536.0f;
    // Leaves shrink towards the tip: the first factor is 0.52 at f = 0.8 and nears 1 at the start.
    // The random factor adds up to a quarter.
    const float size = (0.5f + 0.5f * (1.0f - f) * (1.0f - f)) * (1.0f + 0.25f * r1) * overallScaling;
    // A negative height mirrors the leaf.
    const float sizeY = nextPlantRandom() % 2 == 0 ? -size : size;
    const float r2 = float(nextPlantRandom()) / 65536.0f;
    // Turns the leaf away from the path's heading by at most an eighth of pi, 22.5 degrees, to
    // either side.
    const float angle = h + r2 * 0.7853982f - 0.3926991f;
    Skin* skin = sheetSkin(ECPF::kLeafSkin + (nextPlantRandom() % 2));
    auto* leaf = new Renderable();
    const V3 turn(0.0f, 0.0f, angle), leafScale(size, sizeY, 1.0f);
    leaf->set(skin, &at, &turn, &leafScale, nullptr, nullptr);
    leaf->color = color;
    leaves.addChild(leaf);
    const float r3 = float(nextPlantRandom()) / 65536.0f;
    // The gap runs from 25 to just under 200, times the scaling; r3 = 0.5 gives 112.5.
    d -= (r3 * 175.0f + 25.0f) * overallScaling;
  }
}

void EditorCavePlant::render() {
  EditorObject::render();
  if (isEditorActive()) {
    if (Skin* fruit = sheetSkin(ECPF::kFruitSkin)) {
      // Set up anew on each draw, so a new fruitColor shows at once, while head and leaves keep
      // the colour they were built with.
      Renderable shown;
      const V3 at = getBezierPoint(), turn(0.0f, 0.0f, getEndHeading()), scaling(overallScaling, overallScaling, 1.0f);
      shown.set(fruit, &at, &turn, &scaling, nullptr, nullptr);
      shown.color = fruitColor;
      shown.render();
    }
  }
  if (head.pSkin) head.render();
  leaves.render();
}

bool EditorCavePlant::handleEvent(const Event& event) {
  // Linking a path gets the event first; once handled, it goes no further.
  if (linkPathUnderMouse(event, pBezier)) return true;
  if (isEditorActive() && event.type == EVENT_KEY && keyPressedWith(ECPF::kKeyA, 0)) {
    randomSeed = int32_t(gameRandomNext());
    // The new seed alone changes nothing on screen; the leaves are drawn from it only when the
    // plant is rebuilt.
    refresh();
    return true;
  }
  return SceneryBase::handleEvent(event);
}

QelBase* EditorCavePlant::spawnInGameObject(int32_t& sequence) {
  if (!getPath()) ErrorManager::failedStatement("pBezier!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  return spawnRecorded<CavePlant>(sequence, [&](CavePlant& p) { p.construct(editorObjectUID); });
}

QelBase* EditorCavePlant::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  // Null while no game controller exists, so callers must allow for having no list.
  return gc ? gc->enemyLayer : nullptr;
}
