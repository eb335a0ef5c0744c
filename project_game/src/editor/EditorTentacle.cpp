/*
 * Holds a tentacle's settings and path, previews the strip in the editor and spawns a Tentacle
 * that is given only the item's UID. The preview is a MeshSkin: netPostReplicate makes an empty
 * one while editing, netPostReplicateLate and refresh fill it through rebuildSkin, and render adds
 * the label and the two rail spans. The linked path's totalLength sets the strip's length and
 * limits minimumExtension, so it has to be known by the late step.
 */
#include "editor/EditorTentacle.h"

#include "base/ErrorManager.h"
#include "editor/ContextEditor.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "enemies/Tentacle.h"
#include "engine/Context.h"
#include "fonts/FontQuad.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyLink.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorTentacle, A99Object, QEL_FACTORY(EditorTentacle));

namespace editor_tentacle_file {
constexpr int kKeyA = 0x1E, kKeyB = 0x30;
constexpr UColor kPreviewColour = 0xffffffffu, kDimmedColour = 0x80000000u, kLabelColour = 0xffffffffu;
constexpr int kLabelFlags = 0x12;
}  // namespace editor_tentacle_file

namespace ETnF = editor_tentacle_file;

EditorTentacle::EditorTentacle() {
  pRefQuad = findEditorSkin(u"kolvenorstudios:0");
  pBezier.pOwner = this;
  // Owned but empty is a valid state: the release steps test both the flag and the pointer, and
  // getMeshSkin gives none until a skin is made.
  bOwnsSkin = true;
  pSkin = nullptr;
}

EditorTentacle::~EditorTentacle() {
  // As the link is emptied it must no longer name this item, which is being destroyed, as its
  // owner.
  pBezier.pOwner = nullptr;
  pBezier.set(nullptr);
}

void EditorTentacle::addPropertiesTo(PropertyContainer& container) {
  A99Object::addPropertiesTo(container);
  container.add(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad));
  container.add(new PropertyLink<EditorBezierPath>(u"pBezier", PROPERTY_LINK, &pBezier));
  container.add(new PropertySubObject(u"appearRail", 0, &appearRail));
  container.add(new PropertySubObject(u"disappearRail", 0, &disappearRail));
  container.add(new PropertyFloat(u"movementSpeed", 0, &movementSpeed));
  container.add(new PropertyFloat(u"movementAcceleration", 0, &movementAcceleration));
  container.add(new PropertyFloat(u"recoverSpeedFraction", 0, &recoverSpeedFraction));
  container.add(new PropertyDouble(u"painPause", 0, &painPause));
  container.add(new PropertyFloat(u"overallScaling", 0, &overallScaling));
  container.add(new PropertyFloat(u"minimumExtension", 0, &minimumExtension));
  container.add(new PropertyFloat(u"painRetraction", 0, &painRetraction));
  container.add(new PropertyBool(u"bTexFlipHorizontal", 0, &bTexFlipHorizontal));
  container.add(new PropertyBool(u"bTexFlipVertical", 0, &bTexFlipVertical));
  container.add(new PropertyBool(u"bTexRotate90", 0, &bTexRotate90));
}

// Changes the picture only; the strip shows it after the next rebuildSkin.
void EditorTentacle::setPicture(const char16_t* name) { pRefQuad = findEditorSkin(name); }

EditorBezierPath* EditorTentacle::getPath() const { return dynamic_cast<EditorBezierPath*>(pBezier.get()); }

// A skin the item does not own counts as none, so rebuildSkin never writes into it but makes one
// of its own.
MeshSkin* EditorTentacle::getMeshSkin() const { return bOwnsSkin ? dynamic_cast<MeshSkin*>(pSkin) : nullptr; }

void EditorTentacle::fillTentaclePath(BezierPath& path) {
  int32_t unused = 0;
  // Without a linked path the caller's path is left as it came.
  if (EditorBezierPath* bezier = getPath()) bezier->buildBezierPath(unused, &path, true);
}

Skin** EditorTentacle::getEditorSkin(const ClassInfo** skinClass) {
  if (skinClass) *skinClass = Skin::staticClass();
  // The caller gets the address of pRefQuad and can replace the picture through it; the strip
  // follows at the next rebuildSkin.
  return &pRefQuad;
}

void EditorTentacle::netPostReplicate() {
  A99Object::netPostReplicate();
  if (!isEditorActive()) return;
  homeList = theLevel()->miscList;
  // The old skin is released before its pointer is overwritten, and only when owned, as the item
  // has no claim on another's skin.
  if (bOwnsSkin && pSkin) pSkin->release();
  pSkin = new MeshSkin();
  bOwnsSkin = true;
  updateXform();
}

void EditorTentacle::netPostReplicateLate() {
  A99Object::netPostReplicateLate();
  // A minimumExtension of 300 on a path 250 long becomes 250, which keeps the label in render
  // within the strip. Without a path the value is kept.
  if (const EditorBezierPath* path = getPath(); path && minimumExtension > path->totalLength)
    minimumExtension = path->totalLength;
  rebuildSkin();
}

void EditorTentacle::refresh() {
  A99Object::refresh();
  rebuildSkin();
}

void EditorTentacle::rebuildSkin() {
  // Reached on the first build and whenever pSkin is not an owned MeshSkin; otherwise the existing
  // skin is filled again in place.
  if (!getMeshSkin()) {
    if (bOwnsSkin && pSkin) pSkin->release();
    pSkin = new MeshSkin();
    bOwnsSkin = true;
  }
  MeshSkin& skin = *getMeshSkin();
  const EditorBezierPath* path = getPath();
  // Without a path the strip is as long as its picture is wide, or 0 without a picture, so an
  // unlinked item can still be shown.
  const float length = path ? path->totalLength : (pRefQuad ? pRefQuad->width : 0.0f);
  buildTentacleSkin(skin, pRefQuad, bTexFlipHorizontal, bTexFlipVertical, bTexRotate90, length, overallScaling);
  // A linked path may have no segments yet; there is no curve to follow then, and the flat grid is
  // used as for no path.
  if (path && path->getSegmentCount() > 0)
    skin.layoutAlongEditorPath(*path);
  else
    skin.layoutGrid(-1.0f, -1.0f);
  skin.updateVertices();
  updateXform();
}

void EditorTentacle::render() {
  ContextEditor* editor = activeEditor();
  // Set before the base draws, since the drawing uses the item's colour. With no active editor the
  // dimmed colour applies too.
  color = editor && editor->bPreviewAnimations ? ETnF::kPreviewColour : ETnF::kDimmedColour;
  EditorObject::render();
  if (!editor) return;
  const EditorBezierPath* path = getPath();
  // The test for a positive totalLength also protects the division below.
  if (editor->selection.get() == this && path && path->totalLength > 0.0f && pRefQuad) {
    // The label sits at minimumExtension's share of the strip's width.
    const float w = pRefQuad->width;
    // Local x runs from -w/2 to w/2 across the strip. With w 200, minimumExtension 50 and a path
    // of 400, x is -100 + 200 * 0.125 = -75, an eighth of the way from the left edge; local2world
    // then applies the item's transform.
    const V3 at = local2world(V3(-0.5f * w + w * (minimumExtension / path->totalLength), 0.0f, 0.0f));
    if (FontQuad* font = GameServices::get().gameFont(u"fontTiny"))
      font->drawTextAt(at.x, at.y, at.z, ETnF::kLabelColour, ETnF::kLabelFlags, u" minimumExtension ");
  }
  appearRail.renderForOwner(this);
  disappearRail.renderForOwner(this);
}

bool EditorTentacle::handleEvent(const Event& event) {
  if (linkPathUnderMouse(event, pBezier)) return true;
  if (isEditorActive() && event.type == EVENT_KEY) {
    for (auto [key, span] : {std::pair{ETnF::kKeyA, &appearRail}, std::pair{ETnF::kKeyB, &disappearRail}}) {
      // The 0 asks for the key without modifiers. If no screen is found above the item, the span
      // reports false and the event goes on to EditorObject.
      if (keyPressedWith(key, 0) && span->setToRailNearMouse(this)) return true;
    }
  }
  return EditorObject::handleEvent(event);
}

QelBase* EditorTentacle::spawnInGameObject(int32_t& sequence) {
  const EditorBezierPath* path = getPath();
  // The check covers more than its text says: a linked path without segments fails it as well,
  // because a tentacle needs a curve to lie along.
  if (!path || path->getSegmentCount() < 1)
    ErrorManager::failedStatement("pBezier!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  return spawnRecorded<Tentacle>(sequence, [&](Tentacle& t) { t.construct(editorObjectUID); });
}

QelBase* EditorTentacle::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  // None while no game controller exists, so the result needs a test before use.
  return gc ? gc->enemyLayer : nullptr;
}
