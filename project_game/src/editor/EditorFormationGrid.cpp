/*
 * Stands in the level for a formation grid and turns its settings into two things: an in-game grid
 * at each spawn, and a preview mesh that FormationGrid's own static functions shape, lay out and
 * deform. The inherited settings are the shared state: addPropertiesTo exposes them,
 * rebuildPreview makes knots from them, and getPreviewKnotPosition places those knots for render.
 * A changed setting shows in the preview only after a rebuild, which refresh, netPostReplicate and
 * the animated tick perform. A spawned grid is handed this item's UID, not the settings
 * themselves.
 */
#include "editor/EditorFormationGrid.h"

#include <algorithm>
#include <utility>

#include "base/Logger.h"
#include "editor/ContextEditor.h"
#include "enemies/FormationGrid.h"
#include "gfx/MeshSkin.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyName.h"
#include "object/QelCore.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorFormationGrid, EditorEnemy, QEL_FACTORY(EditorFormationGrid));

namespace {

// Stored as 16-bit floats.
constexpr uint32_t kHalf = 4;

// Groups two floats under one name, so that a point becomes a nested container with the members x
// and y. The pointers lead to the item's own fields.
void addFormationGridPair(PropertyContainer& container, PropertyName name, float* x, float* y) {
  PropertyContainer* group = container.add(new PropertyContainer(std::move(name), 0));
  group->add(new PropertyFloat(u"x", kHalf, x));
  group->add(new PropertyFloat(u"y", kHalf, y));
}

} // namespace

EditorFormationGrid::EditorFormationGrid() : previewMesh(std::make_unique<MeshSkin>()) {
  editorSkin = findEditorSkin(u"editor_icons:9");
  // The knot counts are inherited, so they are assigned in the body: an initializer list cannot
  // name a base class's members.
  knotsX = 4;
  knotsY = 4;
}

// Defined here, where MeshSkin is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete the mesh.
EditorFormationGrid::~EditorFormationGrid() = default;

void EditorFormationGrid::addPropertiesTo(PropertyContainer& container) {
  EditorEnemy::addPropertiesTo(container);
  container.add(new PropertyInt(u"spawnSequenceDivider", 0, &spawnSequenceDivider));
  container.add(new PropertyInt(u"knotsX", 0, &knotsX));
  container.add(new PropertyInt(u"knotsY", 0, &knotsY));
  container.add(new PropertyFloat(u"gridWidth", 0, &gridWidth));
  container.add(new PropertyFloat(u"gridHeight", 0, &gridHeight));
  container.add(new PropertyBool(u"bColumnMajorHeadings", 0, &bColumnMajorHeadings));
  container.add(new PropertyBool(u"bInvertHeadings", 0, &bInvertHeadings));
  container.add(new PropertyBool(u"bRadialGrid", 0, &bRadialGrid));
  container.add(new PropertyFloat(u"radialGridRadiusInner", 0, &radialGridRadiusInner));
  container.add(new PropertyFloat(u"radialGridRadiusOuter", 0, &radialGridRadiusOuter));
  container.add(new PropertyBool(u"postEffectWaveLocal_bEnable", 0, &postEffectWaveLocal_bEnable));
  container.add(new PropertyDouble(u"postEffectWaveLocal_timeFactor", kHalf, &postEffectWaveLocal_timeFactor));
  container.add(new PropertyFloat(u"postEffectWaveLocal_phase", kHalf, &postEffectWaveLocal_phase));
  container.add(new PropertyFloat(u"postEffectWaveLocal_amplitude", kHalf, &postEffectWaveLocal_amplitude));
  container.add(new PropertyFloat(u"postEffectWaveLocal_cycles1", kHalf, &postEffectWaveLocal_cycles1));
  container.add(new PropertyFloat(u"postEffectWaveLocal_cycles2", kHalf, &postEffectWaveLocal_cycles2));
  for (auto [name, corner] : {std::pair{u"postEffectWaveLocal_intensityTL", &postEffectWaveLocal_intensityTL},
                              std::pair{u"postEffectWaveLocal_intensityTR", &postEffectWaveLocal_intensityTR},
                              std::pair{u"postEffectWaveLocal_intensityBL", &postEffectWaveLocal_intensityBL},
                              std::pair{u"postEffectWaveLocal_intensityBR", &postEffectWaveLocal_intensityBR}})
    addFormationGridPair(container, UString(name), &corner->x, &corner->y);
  container.add(new PropertyBool(u"postEffectRippleLocal_bEnable", 0, &postEffectRippleLocal_bEnable));
  container.add(new PropertyDouble(u"postEffectRippleLocal_timeFactor", kHalf, &postEffectRippleLocal_timeFactor));
  addFormationGridPair(container, u"postEffectRippleLocal_center", &postEffectRippleLocal_center.x,
                       &postEffectRippleLocal_center.y);
  container.add(new PropertyFloat(u"postEffectRippleLocal_phase", kHalf, &postEffectRippleLocal_phase));
  container.add(new PropertyFloat(u"postEffectRippleLocal_amplitude", kHalf, &postEffectRippleLocal_amplitude));
  container.add(new PropertyFloat(u"postEffectRippleLocal_waveLength", kHalf, &postEffectRippleLocal_waveLength));
  container.add(
      new PropertyFloat(u"postEffectRippleLocal_decayDistance", kHalf, &postEffectRippleLocal_decayDistance));
  container.add(new PropertyBool(u"postEffectRippleLocal_bPositiveOnly", 0, &postEffectRippleLocal_bPositiveOnly));
  container.add(new PropertyBool(u"thicknessOffCenter_bEnable", 0, &thicknessOffCenter_bEnable));
  container.add(new PropertyFloat(u"thicknessOffCenter_factor", kHalf, &thicknessOffCenter_factor));
  container.add(new PropertyBool(u"thicknessBulge_bEnable", 0, &thicknessBulge_bEnable));
  container.add(new PropertyFloat(u"thicknessBulge_leftValue", kHalf, &thicknessBulge_leftValue));
  container.add(new PropertyFloat(u"thicknessBulge_rightValue", kHalf, &thicknessBulge_rightValue));
  container.add(new PropertyFloat(u"thicknessBulge_sineAmplitude", kHalf, &thicknessBulge_sineAmplitude));
  container.add(new PropertyFloat(u"deformBezierAlignment", kHalf, &deformBezierAlignment));
}

// With a divider of 3, sequences 0 to 2 give entry 0 and sequences 3 to 5 give entry 1. The check
// also keeps a divider of 0 away from the integer division.
int32_t EditorFormationGrid::gridSequence(int32_t sequence) const {
  if (spawnSequenceDivider >= 1) return sequence / spawnSequenceDivider;
  QEL_LOG(u"Warning: formation grid item %d has the spawn sequence divider %d; it counts as 1.", editorObjectUID,
          spawnSequenceDivider);
  return sequence;
}

Enemy* EditorFormationGrid::spawnInGameEnemyPartial(int32_t& sequence) {
  FormationGrid* grid = makeInGame(new FormationGrid, [](FormationGrid& g) { g.construct(); });
  grid->applyEditorSettings(editorObjectUID);
  runtime_addSpawnedObject(gridSequence(sequence), grid);
  return grid;
}

QelBase* EditorFormationGrid::getSpawnedObjectList() {
  GameWorld* gc = currentGameController();
  // Without a game controller there is no container, and the caller gets null.
  return gc ? gc->pendingObjects.get() : nullptr;
}

void EditorFormationGrid::rebuildPreview() {
  knotsX = std::max(knotsX, 2);
  knotsY = std::max(knotsY, 2);
  // The mesh is emptied rather than left showing the last accepted size; getPreviewKnotPosition
  // then falls back to the item's position and render draws no knots.
  if (!FormationGrid::isAcceptedSize(knotsX, knotsY)) {
    previewMesh->releaseGrid();
    return;
  }
  MeshSkin& mesh = *previewMesh;
  FormationGrid::shapeColumns(mesh, *this);
  // Every rebuild starts again from the flat layout, so the displacement of one animated tick is
  // not added to that of the tick before. The vertices are updated last, from the deformed knots.
  FormationGrid::layoutFlat(mesh, *this);
  FormationGrid::deform(mesh, *this, currentWavePhase, currentRipplePhase);
  mesh.updateVertices();
}

V3 EditorFormationGrid::getPreviewKnotPosition(int32_t x, int32_t y) {
  const MeshSkin& mesh = *previewMesh;
  if (!mesh.knots) return position;
  // The limits are the mesh's own counts, not the settings', which may have changed since the last
  // rebuild.
  x = std::clamp(x, 0, mesh.knotsX - 1);
  y = std::clamp(y, 0, mesh.knotsY - 1);
  // Knots lie row by row: in a 4 x 4 mesh (2, 1) is entry 1 * 4 + 2 = 6, while (9, -1) is first
  // clamped to (3, 0), entry 3.
  const Vertex& k = mesh.knots[y * mesh.knotsX + x];
  return local2world(V3(k.x, k.y, k.z) - mesh.origin);
}

void EditorFormationGrid::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // Both phases return to their settings on each tick, so that after the animation stops the next
  // rebuild shows the resting shape.
  currentWavePhase = postEffectWaveLocal_phase;
  currentRipplePhase = postEffectRippleLocal_phase;
  ContextEditor* editor = activeEditor();
  if (!editor || !editor->bPreviewAnimations) return;
  // Computed in double and narrowed at the end, so that a long running time keeps its precision in
  // the product. A time factor of 2, a phase of 0.5 and the time 3 give 6.5.
  currentWavePhase = float(postEffectWaveLocal_timeFactor * time + double(postEffectWaveLocal_phase));
  currentRipplePhase = float(postEffectRippleLocal_timeFactor * time + double(postEffectRippleLocal_phase));
  rebuildPreview();
}

void EditorFormationGrid::netPostReplicate() {
  EditorEnemy::netPostReplicate();
  // The replicated settings are in place by now, so the mesh can be built from them.
  rebuildPreview();
}

void EditorFormationGrid::refresh() {
  updateXform();
  rebuildPreview();
}

void EditorFormationGrid::render() {
  EditorEnemy::render();
  const bool bDebug = qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT);
  if ((!isEditorActive() && !bDebug) || !previewMesh->knots) return;
  // The positions come through a callback that applies the item's transform while drawing, so
  // moving the item alone needs no new mesh.
  FormationGrid::drawKnots(
      previewMesh->knotsX, previewMesh->knotsY, [this](int32_t x, int32_t y) { return getPreviewKnotPosition(x, y); },
      0x00FFFFFFu, 0x40FFFFFFu, 0xFFFFFFFFu);
}
