/*
 * Adds a travelling wave to the strip that the base class lays out. Each refresh freezes the new
 * grid as the rest shape, and each swaying tick goes back to that shape, adds the wave for the
 * current time and updates the vertices.
 */
#include "editor/SceneryTerrainDecoAnimated.h"

#include "editor/ContextEditor.h"
#include "editor/EditorTerrain.h"
#include "editor/MeshSkinAnimated.h"
#include "fx/EffectHooks.h"
#include "object/ServerScope.h"

QEL_REGISTER_CLASS(SceneryTerrainDecoAnimated, SceneryTerrainDeco, QEL_FACTORY(SceneryTerrainDecoAnimated));

namespace scenery_terrain_deco_animated_file {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kPiF = 3.14159265358979f;
}  // namespace scenery_terrain_deco_animated_file

bool SceneryTerrainDecoAnimated::sways() const {
  if (bDead) return false;
  ServerScope server;
  if (server.bActive) return false;
  // activeEditor is dereferenced only after isEditorActive has said yes.
  if (isEditorActive() && !activeEditor()->bPreviewAnimations) return false;
  return EffectHooks::detail() >= 1 && bVisible;
}

void SceneryTerrainDecoAnimated::tick(double time, double delta) {
  SceneryTerrainDeco::tick(time, delta);
  if (!sways()) return;
  MeshSkinAnimated* strip = getStripSkin();
  const EditorTerrain* t = getTerrain();
  // A strip that was never built (and so never frozen) has no rest shape.
  if (!strip || !t || !strip->frozenGrid || strip->knotsX < 2) return;
  using namespace scenery_terrain_deco_animated_file;
  const double w = double(t->segmentWidth);
  const double length = double(skinSegmentsX - 1) * w;
  // Time counts as radians, so a cycle takes 2 pi of it. With segments of 32 units, a strip
  // starting at point 12 is 384 units along and half a period (pi) ahead of one starting at point
  // 0.
  const double phase = kTwoPi * (w * double(skinStartingSegmentX)) / double(kPeriod) + time;
  strip->unfreezeGrid();
  strip->addWave(float(phase), kAmplitude, float(kTwoPi * length / double(kPeriod)), kPiF, 1.0f, 0.1f, 1.0f, 0.1f,
                 0.0f, 0.0f, 0.0f, 0.0f);
  strip->updateVertices();
}

void SceneryTerrainDecoAnimated::netPostReplicateLate() {
  // SceneryTerrainDeco's runs refresh, which here ends with the freeze.
  SceneryTerrainDeco::netPostReplicateLate();
}

void SceneryTerrainDecoAnimated::refresh() {
  SceneryTerrainDeco::refresh();
  // Must follow the base's refresh, which lays the grid out anew; freezing earlier would keep the
  // old shape.
  if (MeshSkinAnimated* strip = getStripSkin(); strip && strip->knotsX >= 2) strip->freezeGrid();
}
