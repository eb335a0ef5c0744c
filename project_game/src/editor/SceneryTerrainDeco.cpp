/*
 * Turns a set of stored settings (terrain link, texture frame, anchor, flags, nudges) into a strip
 * skin sitting on a terrain's edge. The strip is derived data: refresh picks the starting point,
 * has rebuildStrip lay out the grid, then takes over the terrain's transform. Replication makes
 * the skin in netPostReplicate and fills it in netPostReplicateLate, through refresh. Editor keys
 * and moves change the settings and end in the same refresh. A cleared terrain link sets bDead,
 * which turns refresh off.
 */
#include "editor/SceneryTerrainDeco.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Logger.h"
#include "editor/ContextEditor.h"
#include "editor/EditorTerrain.h"
#include "editor/MeshSkinAnimated.h"
#include "gfx/Quad.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "object/EngineHooks.h"
#include "object/Event.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/PropertyName.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "rpc/SceneryTerrainDecoRPCTable.h"

QEL_REGISTER_CLASS(SceneryTerrainDeco, SceneryBase, QEL_FACTORY(SceneryTerrainDeco));

namespace scenery_terrain_deco_file {

// DirectInput codes of the editor's keys.
constexpr int kKeyQ = 0x10, kKeyW = 0x11, kKeyT = 0x14, kKeyA = 0x1E, kKeyS = 0x1F, kKeyZ = 0x2C, kKeyX = 0x2D,
              kKeyC = 0x2E;
constexpr UColor kMarkerColour = 0xffffffffu;

// The order has to match the SKIN_ bits: "rising" and "falling" at indexes 3 and 4 go with the
// values 8 and 16 that the Z key cycles through. The null ends the list.
const char16_t* const kBitNames[] = {u"negate",     u"lowerEdge",   u"upright",  u"rising", u"falling",
                                     u"taperStart", u"taperEnd",    u"terrainThickness", u"cutTip",
                                     u"terrainU",   u"bulge",       u"flipV",    u"swapUV", nullptr};

// The Pair's two components as "x" and "y" under the name.
void addPair(PropertyContainer& container, PropertyName name, SceneryTerrainDeco::Pair* pair) {
  auto* group = container.add(new PropertyContainer(std::move(name), 0));
  // The properties get the addresses of the pair's own floats, so the pair has to live as long as
  // the container is used.
  group->add(new PropertyFloat(u"x", 0, &pair->x));
  group->add(new PropertyFloat(u"y", 0, &pair->y));
}

// The next of the values that the masked bits cycle through.
int32_t cycleBits(int32_t flags, int32_t mask, std::initializer_list<int32_t> order) {
  // Bits outside the mask are kept, and a value that is last in the order, or not in it, goes to
  // the first. With flags 5, mask 3 and the order 0, 3, 2, 1, now is 1, the last, so next is 0 and
  // the result is 4.
  const int32_t now = flags & mask;
  const auto* it = std::find(order.begin(), order.end(), now);
  const int32_t next = (it == order.end() || it + 1 == order.end()) ? *order.begin() : *(it + 1);
  return (flags & ~mask) | next;
}

}  // namespace scenery_terrain_deco_file

namespace STDF = scenery_terrain_deco_file;

SceneryTerrainDeco::SceneryTerrainDeco() {
  // Owned from the start, so that a fresh decoration and one read back write
  // the same record: neither has a "pSkin".
  bOwnsSkin = true;
  pSkin = nullptr;
  pTerrain.pOwner = this;
}

SceneryTerrainDeco::~SceneryTerrainDeco() {
  // The owner is taken off before the link is emptied, so that the link has no half-destroyed
  // decoration to report to.
  pTerrain.pOwner = nullptr;
  pTerrain.set(nullptr);
}

void SceneryTerrainDeco::addPropertiesTo(PropertyContainer& container) {
  SceneryBase::addPropertiesTo(container);
  container.add(new PropertyLink<EditorTerrain>(u"pTerrain", PROPERTY_LINK, &pTerrain));
  container.add(new PropertyPointer(u"pSkinRefQuad", PROPERTY_RESOURCE, &pSkinRefQuad));
  STDF::addPair(container, u"skinNudge", &skinNudge);
  STDF::addPair(container, u"skinNudgeAbs", &skinNudgeAbs);
  STDF::addPair(container, u"skinTexScale", &skinTexScale);
  container.add(new PropertyFloat(u"zSlantLeaf", 0, &zSlantLeaf));
  container.add(new PropertyFloat(u"zSlantRoot", 0, &zSlantRoot));
  container.add(new PropertyBitflag(u"skinFlags", 0, &skinFlags, STDF::kBitNames));
  container.add(new PropertyInt(u"skinStartingSegmentX", 0, &skinStartingSegmentX));
  container.add(new PropertyInt(u"skinSegmentsX", 0, &skinSegmentsX));
  container.add(new PropertyInt(u"skinSegmentsY", 0, &skinSegmentsY));
  // The anchor's z is not a property here; just x and y are listed.
  auto* anchor = container.add(new PropertyContainer(u"anchorPosition", 0));
  anchor->add(new PropertyFloat(u"x", 0, &anchorPosition.x));
  anchor->add(new PropertyFloat(u"y", 0, &anchorPosition.y));
  container.add(new PropertyRPC<RPC_SceneryTerrainDeco_construct>(u"construct", PROPERTY_CONSTRUCTOR, this));
}

EditorTerrain* SceneryTerrainDeco::getTerrain() const { return dynamic_cast<EditorTerrain*>(pTerrain.get()); }

void SceneryTerrainDeco::setSkinRef(const char16_t* name) { pSkinRefQuad = findEditorSkin(name); }

MeshSkinAnimated* SceneryTerrainDeco::getStripSkin() const {
  auto* strip = dynamic_cast<MeshSkinAnimated*>(pSkin);
  // All three conditions are needed: a skin that is borrowed, of another class or made for another
  // owner counts as no strip, and rebuildStrip then replaces it instead of animating it.
  return bOwnsSkin && strip && strip->pOwner == this ? strip : nullptr;
}

Skin** SceneryTerrainDeco::getEditorSkin(const ClassInfo** skinClass) {
  if (skinClass) *skinClass = Quad::staticClass();
  // The editor gets the slot of the texture frame, not pSkin, so that picking a skin never
  // overwrites the generated strip.
  return &pSkinRefQuad;
}

void SceneryTerrainDeco::local_construct(QelBase* terrain, QelBase* skin, int32_t segmentsX, int32_t flags) {
  if (!constructsInLevel()) return;
  auto* frame = dynamic_cast<Skin*>(skin);
  if (!frame || segmentsX <= 0) {
    // A peer's call that would trip pSkinRefQuad!=NULL or skinSegmentsX>0.
    QEL_LOG(u"Warning: terrain decoration %d constructed without a skin or with %d columns is left as it was.",
            editorObjectUID, segmentsX);
    return;
  }
  // Nothing is written before the checks above have passed, so a dropped call leaves the old
  // settings whole. A terrain of another class becomes an empty link, which refresh accepts. The
  // strip is not laid out here.
  pTerrain.set(dynamic_cast<EditorTerrain*>(terrain));
  pSkinRefQuad = frame;
  skinSegmentsX = segmentsX;
  skinSegmentsY = 2;
  skinFlags = flags;
}

void SceneryTerrainDeco::netPostReplicate() {
  SceneryBase::netPostReplicate();
  if (bOwnsSkin && pSkin) pSkin->release();
  // The pointer is cleared before setSkin, so that the skin just released cannot be reached
  // through it.
  pSkin = nullptr;
  bOwnsSkin = true;
  setSkin(new MeshSkinAnimated(this));
  updateXform();
}

void SceneryTerrainDeco::netPostReplicateLate() {
  SceneryBase::netPostReplicateLate();
  refresh();
}

void SceneryTerrainDeco::rebuildStrip() {
  MeshSkinAnimated* strip = getStripSkin();
  if (!strip) {
    if (bOwnsSkin && pSkin) pSkin->release();
    strip = new MeshSkinAnimated(this);
    bOwnsSkin = true;
    pSkin = nullptr;
    setSkin(strip);
  }
  strip->animate();
  updateXform();
}

void SceneryTerrainDeco::refresh() {
  if (bDead) return;
  EditorTerrain* t = getTerrain();
  const int edge = (skinFlags & MeshSkinAnimated::SKIN_LOWER_EDGE) ? 1 : 0;
  // A terrain of fewer than two points has no width to anchor along: the
  // strip starts at point 0 (and builds nothing).
  const int32_t points =
      t ? int32_t(std::min({size_t(std::max(t->segments, 0)), t->heights[edge].size(), t->normals[edge].size()})) : 0;
  if (t && points >= 2 && t->totalWidth > 0.0f) {
    // The anchor is a level point, while the terrain's points run from -totalWidth/2 to
    // +totalWidth/2 in its own frame. With a width of 1000, a local x of -250 and 11 points, f is
    // 0.25 and 0.25 x 10 = 2.5 is cut to point 2. The clamp puts an anchor beyond either end on
    // the first or the last point.
    const V3 local = t->world2local(anchorPosition);
    const float f = std::clamp((local.x + t->totalWidth / 2.0f) / t->totalWidth, 0.0f, 1.0f);
    skinStartingSegmentX = int32_t(f * float(points - 1));
  } else {
    skinStartingSegmentX = 0;
  }
  // Comes after the choice of skinStartingSegmentX, because the strip is laid out from the
  // settings as they stand.
  rebuildStrip();
  if (t) {
    // The terrain's transform is brought up to date before it is copied; otherwise the strip would
    // hang on the terrain's former place. The position is then relative to the terrain, and stays
    // at its origin when there is no point.
    t->updateXform();
    postXform = t->xform;
    const int32_t at = points > 0 ? std::clamp(skinStartingSegmentX, 0, points - 1) : -1;
    position = at >= 0 ? t->getPoint(edge, at) : V3();
  }
  updateXform();
  updateXform();
}

void SceneryTerrainDeco::moveBy(float dx, float dy, float dz) {
  // The anchor is moved and not the position, because refresh works the position out anew whenever
  // there is a terrain.
  anchorPosition += V3(dx, dy, dz);
  refresh();
}

void SceneryTerrainDeco::render() {
  EditorObject::render();
  if (isEditorActive()) drawSymbol(u"editor_symbols:1", anchorPosition, STDF::kMarkerColour);
}

bool SceneryTerrainDeco::handleEditorKey() {
  using Flags = MeshSkinAnimated;
  if (keyPressedWith(STDF::kKeyT, QelInput::MODIFIERS_CTRL)) {
    // The terrain is shown in the panel and takes the input focus, so that
    // the next keys edit it.
    if (ContextEditor* editor = activeEditor(); editor && getTerrain()) {
      editor->refreshPropertyPanel(getTerrain());
      if (EngineHooks::eventDispatcher) EngineHooks::eventDispatcher->setFocus(getTerrain());
    }
    return true;
  }
  // At most one branch runs, and the last else alone clears the flag, so an unknown key causes no
  // refresh. Q stops at kMostColumns. A never goes below 4, and so also lifts a strip of 2 columns
  // to 4.
  bool taken = true;
  if (keyPressedWith(STDF::kKeyZ, QelInput::MODIFIERS_NONE))
    skinFlags = STDF::cycleBits(skinFlags, Flags::SKIN_RISING | Flags::SKIN_FALLING, {0, 8, 16, 24});
  else if (keyPressedWith(STDF::kKeyX, QelInput::MODIFIERS_NONE))
    skinFlags ^= Flags::SKIN_UPRIGHT;
  else if (keyPressedWith(STDF::kKeyC, QelInput::MODIFIERS_NONE))
    skinFlags = STDF::cycleBits(skinFlags, Flags::SKIN_NEGATE | Flags::SKIN_LOWER_EDGE, {0, 3, 2, 1});
  else if (keyPressedWith(STDF::kKeyW, QelInput::MODIFIERS_NONE))
    skinNudgeAbs.y += 1.0f;
  else if (keyPressedWith(STDF::kKeyS, QelInput::MODIFIERS_NONE))
    skinNudgeAbs.y -= 1.0f;
  else if (keyPressedWith(STDF::kKeyW, QelInput::MODIFIERS_SHIFT))
    skinNudge.y += 1.0f;
  else if (keyPressedWith(STDF::kKeyS, QelInput::MODIFIERS_SHIFT))
    skinNudge.y -= 1.0f;
  else if (keyTypedWith(STDF::kKeyQ, QelInput::MODIFIERS_NONE))
    skinSegmentsX = std::min(skinSegmentsX + 1, kMostColumns);
  else if (keyTypedWith(STDF::kKeyA, QelInput::MODIFIERS_NONE))
    skinSegmentsX = std::max(skinSegmentsX - 1, kLeastEditedColumns);
  else
    taken = false;
  if (taken) refresh();
  return taken;
}

bool SceneryTerrainDeco::handleEvent(const Event& event) {
  // The link is compared by address, so that the clearing of some other link still reaches the
  // base class.
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &pTerrain) {
    bDead = true;
    return true;
  }
  if (event.type == EVENT_KEY && isEditorActive() && handleEditorKey()) return true;
  return SceneryBase::handleEvent(event);
}
