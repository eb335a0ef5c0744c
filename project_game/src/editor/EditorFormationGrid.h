#pragma once
// The level item that stands for an in-game formation grid: every setting
// of the grid as a property, a live preview of its knots in the editor, and
// a spawn that makes the grid, which then reads its settings back from this
// item by its editorObjectUID (so the item must lie in the loaded level's
// miscList on every peer). As an enemy placeholder it also has automatic
// fire and a navigation list that can move the grid.
//
// Consecutive spawn sequences share one grid entry: the grid is recorded
// under sequence / spawnSequenceDivider, so that the grid commands of a
// formation find the grid of their sequence.

#include <cstdint>
#include <memory>

#include "editor/EditorEnemy.h"
#include "nav/FormationGridSettings.h"

class MeshSkin;

class EditorFormationGrid : public EditorEnemy, public FormationGridSettings {
  QEL_DECLARE_CLASS(EditorFormationGrid)

 public:
  // The editor skin "editor_icons:9"; 4 x 4 knots; an empty preview mesh.
  EditorFormationGrid();
  ~EditorFormationGrid() override;

  // The state part and the children; then both preview phases from their
  // settings, running with the tick's time (and the preview rebuilt) while
  // the editor previews animations.
  void tick(double time, double delta) override;
  // The placeholder's; then, in the editor or under the enemies' debug bit,
  // the preview's knot lines and knots.
  void render() override;
  // EditorObject's (its home list), then the preview.
  void netPostReplicate() override;
  // The transform, then the preview.
  void refresh() override;
  // EditorEnemy's, then the grid's 35 settings.
  void addPropertiesTo(PropertyContainer& container) override;

  // A FormationGrid with its construct call and the settings call naming this
  // item, recorded under sequence / spawnSequenceDivider (a divider below 1
  // counts as 1, logged); the sequence is left as it was.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
  // The game controller's world container: a grid is no enemy to count.
  QelBase* getSpawnedObjectList() override;

  // The preview mesh from the settings: knot counts below 2 raised to 2 (the
  // fields too); a size beyond the grid's most knots leaves the mesh empty.
  void rebuildPreview();
  // Preview knot (x, y), each clamped to the grid, relative to the mesh's
  // origin, in world coordinates; the item's position before any preview.
  V3 getPreviewKnotPosition(int32_t x, int32_t y);

  // The sequence under which the grid of a spawn is recorded.
  int32_t gridSequence(int32_t sequence) const;

  std::unique_ptr<MeshSkin> previewMesh;
  // The preview's phases (run-time, never stored).
  float currentWavePhase = 0.0f;
  float currentRipplePhase = 0.0f;
  int32_t spawnSequenceDivider = 1;
};
