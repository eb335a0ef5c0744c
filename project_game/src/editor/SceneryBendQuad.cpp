/*
 * Bends a picture by laying a mesh of knots along an arc and running convulsions over its columns.
 * netPostReplicate builds the mesh and copies the picture's frame into it; tick and refresh then
 * only reshape it through rebuildMesh. The convulsions list links addConvulsion, which fills it,
 * tick, which advances and drops records, and rebuildMesh, which reads them. A new pRefQuad from
 * setPicture or local_construct is just stored, and its frame is taken when netPostReplicate next
 * runs.
 */
#include "editor/SceneryBendQuad.h"

#include <cmath>

#include "base/Logger.h"
#include "editor/ContextEditor.h"
#include "engine/Context.h"
#include "fx/EffectHooks.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(SceneryBendQuad, SceneryBase, QEL_FACTORY(SceneryBendQuad));

namespace scenery_bend_quad_file {
constexpr int kKeyB = 0x30;
constexpr float kPi = 3.1415927410125732f;
constexpr float kTwoPi = 6.2831854820251465f;
// Beyond this many turns the angle is first cut by a remainder, so that the
// whole-turn steps below stay few.
constexpr float kFarAngle = 64.0f * kTwoPi;

bool bendKeyHeld() {
  return qelCore && qelCore->pQelInput && qelCore->pQelInput->isKeyDownWithModifiers(kKeyB, QelInput::MODIFIERS_NONE);
}
}  // namespace scenery_bend_quad_file

namespace SBQF = scenery_bend_quad_file;

SceneryBendQuad::SceneryBendQuad() {
  pRefQuad = findEditorSkin(u"kolvenorstudios:0");
  bOwnsSkin = true;
  pSkin = nullptr;
}

// The list is a member, so its records are released here, before the member itself is destroyed.
SceneryBendQuad::~SceneryBendQuad() { convulsions.releaseChildren(); }

void SceneryBendQuad::addPropertiesTo(PropertyContainer& container) {
  SceneryBase::addPropertiesTo(container);
  container.add(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad));
  container.add(new PropertyBool(u"bMirrorSkin", 0, &bMirrorSkin));
  container.add(new PropertyFloat(u"baseBendAngle", 0, &baseBendAngle));
}

// Null until an owned mesh exists, which is what lets rebuildMesh be called at any time.
MeshSkin* SceneryBendQuad::getMeshSkin() const { return bOwnsSkin ? dynamic_cast<MeshSkin*>(pSkin) : nullptr; }

int32_t SceneryBendQuad::convulsionCount() const {
  int32_t n = 0;
  for (const BasicLink* r = convulsions.pFirstChild; r; r = r->pNext) ++n;
  return n;
}

Skin** SceneryBendQuad::getEditorSkin(const ClassInfo** skinClass) {
  if (skinClass) *skinClass = Quad::staticClass();
  // The address of the source picture, not of pSkin: a choice made through it replaces the picture
  // and leaves the owned mesh alone.
  return &pRefQuad;
}

void SceneryBendQuad::local_construct(QelBase* quad) {
  if (!constructsInLevel()) return;
  if (auto* frame = dynamic_cast<Quad*>(quad)) {
    pRefQuad = frame;
    return;
  }
  QEL_LOG(u"Warning: bend quad %d constructed without a picture keeps its own.", editorObjectUID);
}

void SceneryBendQuad::netPostReplicate() {
  SceneryBase::netPostReplicate();
  // This can run again on an item that already has a mesh, so the old one is released and the
  // pointer cleared before setSkin sees the item.
  if (bOwnsSkin && pSkin) pSkin->release();
  pSkin = nullptr;
  auto* mesh = new MeshSkin();
  const bool bDetail = EffectHooks::detail() != 0;
  mesh->init(bDetail ? kFineColumns : kCoarseColumns, bDetail ? kFineRows : kCoarseRows);
  if (const auto* frame = dynamic_cast<const Quad*>(pRefQuad))
    mesh->setFrameUV(frame, false, bMirrorSkin, false);
  else
    mesh->resetUV(64.0f, 64.0f);
  // Must be true before rebuildMesh, because getMeshSkin gives null for a skin that is not owned.
  bOwnsSkin = true;
  setSkin(mesh);
  rebuildMesh();
}

void SceneryBendQuad::refresh() {
  SceneryBase::refresh();
  rebuildMesh();
}

void SceneryBendQuad::setPicture(const char16_t* name) { pRefQuad = findEditorSkin(name); }

void SceneryBendQuad::addConvulsion(float intensity, double rate) {
  auto* record = new ConvulsionRecord();
  record->intensity = intensity;
  record->rate = rate;
  convulsions.addChild(record);
}

void SceneryBendQuad::rebuildMesh() {
  MeshSkin* mesh = getMeshSkin();
  if (!mesh) return;
  // Back to the unbent state on each rebuild, so that the mesh shows just the records running now
  // and not the bumps of earlier frames.
  for (int32_t i = 0; i < mesh->knotsX; ++i) {
    mesh->firstRowScale[i] = 1.0f;
    mesh->lastRowScale[i] = 1.0f;
    mesh->columnOffset[i] = 0.0f;
  }
  for (BasicLink* r = convulsions.pFirstChild; r; r = r->pNext) {
    // The cast is unchecked, so nothing but ConvulsionRecords may be added to the list.
    const auto* record = static_cast<const ConvulsionRecord*>(r);
    // Runs from -0.25 at progress 0 through 0.5 at the middle to 1.25 at progress 1, half a bump
    // width beyond each end of the picture, so a convulsion enters and leaves gradually.
    const float c = record->progress * 1.5f - 0.25f;
    mesh->scaleColumnsBump(c, kBumpWidth, record->intensity, 0.0f, 0.25f, 1.0f, 1.0f);
    mesh->offsetColumnsBump(c, kBumpWidth, kBumpOffset, 0.0f, 0.25f, 1.0f, 1.0f);
  }
  mesh->layoutArc(baseBendAngle);
  mesh->updateVertices();
  updateXform();
}

void SceneryBendQuad::tick(double time, double delta) {
  SceneryBase::tick(time, delta);
  for (BasicLink* r = convulsions.pFirstChild; r;) {
    auto* record = static_cast<ConvulsionRecord*>(r);
    // The next link is read before the record may be released, as the record must not be touched
    // afterwards.
    r = r->pNext;
    // A rate of 0.25 adds 0.025 for a delta of 0.1, so a run takes 4 units of time.
    record->progress = float(double(record->progress) + record->rate * delta);
    if (record->progress > 1.0f) {
      record->bDead = true;
      record->release();
    }
  }
  rebuildMesh();
  // Comes after the rebuild, so a new preview convulsion does not show in this tick's mesh.
  if (const ContextEditor* editor = activeEditor(); editor && editor->bPreviewAnimations && !convulsions.pFirstChild)
    addConvulsion(kPreviewIntensity, kPreviewRate);
}

float SceneryBendQuad::wrapBendAngle(float angle) {
  // Infinity would never leave the loops below, and a comparison with NaN would let it through
  // unchanged.
  if (!std::isfinite(angle)) return 0.0f;
  // Very large floats also need this cut: taking one turn from them may not change their value,
  // and the loop would not end. An angle of 4.0 skips it and becomes about -2.283 in one step.
  if (std::fabs(angle) > SBQF::kFarAngle) angle = std::remainder(angle, SBQF::kTwoPi);
  while (angle > SBQF::kPi) angle -= SBQF::kTwoPi;
  while (angle < -SBQF::kPi) angle += SBQF::kTwoPi;
  return angle;
}

bool SceneryBendQuad::handleEvent(const Event& event) {
  if (event.type == EVENT_DRAG && isEditorActive() && SBQF::bendKeyHeld()) {
    Context* screen = nullptr;
    for (QelBase* o = getParent(); o && !screen; o = o->getParent()) screen = dynamic_cast<Context*>(o);
    if (screen) {
      const V3 m = screen->getMousePosition(), m0 = m - screen->getMouseMotion(), p = position;
      // Adds the angle the mouse swept around the item in this motion: from (10, 0) to (0, 10)
      // relative to it is about 1.571. Crossing the negative x axis makes atan2 jump, as from 3.0
      // to -3.0, a difference of -6.0; wrapBendAngle turns that into the true step of about 0.283
      // for a bend of 0.
      baseBendAngle = wrapBendAngle(baseBendAngle + float(std::atan2(double(m.y - p.y), double(m.x - p.x)) -
                                                          std::atan2(double(m0.y - p.y), double(m0.x - p.x))));
      sendEditEvent(EVENT_VALUE_CHANGED);
    }
    // The drag is taken even when no screen was found, so it does not also reach the base's
    // handling.
    return true;
  }
  return SceneryBase::handleEvent(event);
}
