#pragma once
// A terrain decoration of a level's scenery: a band of seaweed, rock or trim
// standing on an edge of a terrain strip, drawn by a MeshSkinAnimated that
// the decoration owns as its skin from construction on. The strip starts at
// the terrain point nearest its anchor, one column per terrain point, and
// lives in the terrain's frame.
//
// Stored: EditorObject's properties, then "pTerrain" (a link),
// "pSkinRefQuad" (a resource), "skinNudge", "skinNudgeAbs", "skinTexScale"
// (each "x", "y"), "zSlantLeaf", "zSlantRoot", "skinFlags" (bits),
// "skinStartingSegmentX", "skinSegmentsX", "skinSegmentsY", "anchorPosition"
// ("x", "y") and the call "construct". The owned skin is never written.
//
// In the editor: the anchor's marker; moving slides the anchor along the
// terrain; Ctrl+T shows the terrain in the property panel and gives it the
// input focus, Z, X and C cycle the envelope, upright and edge bits, W/S
// (Shift: the scaled nudge) nudge the roots and typed Q/A add or remove a
// column (never below 4), repeating while held. The decoration dies with its
// terrain.

#include <cstdint>

#include "base/V3.h"
#include "editor/SceneryBase.h"
#include "object/TargetLink.h"

class EditorTerrain;
class MeshSkinAnimated;
class Skin;

class SceneryTerrainDeco : public SceneryBase {
  QEL_DECLARE_CLASS(SceneryTerrainDeco)

 public:
  // A damaged column count above this builds nothing (logged).
  static constexpr int32_t kMostColumns = 65536;
  // The editor's A key keeps at least this many columns.
  static constexpr int32_t kLeastEditedColumns = 4;

  // The skin owned, none yet; the terrain link reports to the decoration.
  SceneryTerrainDeco();
  ~SceneryTerrainDeco() override;

  void addPropertiesTo(PropertyContainer& container) override;
  // EditorObject's; in the editor the anchor's marker "editor_symbols:1".
  void render() override;
  // The terrain's link cleared: dead. The editor's keys; then the base's.
  bool handleEvent(const Event& event) override;
  // The home list, then a new strip skin pointing back here.
  void netPostReplicate() override;
  // refresh.
  void netPostReplicateLate() override;
  // Nothing when dead. The starting point from the anchor, the strip, the
  // terrain's transform as the parent and the position on its edge.
  void refresh() override;
  // Moves the anchor and refreshes.
  void moveBy(float dx, float dy, float dz) override;
  // pSkinRefQuad, a Quad.
  Skin** getEditorSkin(const ClassInfo** skinClass) override;

  // The construct call: a current level, a skin and a column count above 0
  // are needed; a peer's call without them is dropped with a warning. Two
  // rows.
  void local_construct(QelBase* terrain, QelBase* skin, int32_t segmentsX, int32_t flags);

  // Lays the strip out from the settings as they are (no re-anchoring): the
  // skin is made when it is missing, then the grid and the transform.
  void rebuildStrip();
  // The strip skin, once netPostReplicate or rebuildStrip has made it.
  MeshSkinAnimated* getStripSkin() const;
  EditorTerrain* getTerrain() const;
  // The strip's frame: the skin of that name ("sheet:index").
  void setSkinRef(const char16_t* name);

  // Two components of which the strip reads y (skinNudge, skinNudgeAbs), or
  // x and y (skinTexScale: x scales u, y the thickness).
  struct Pair {
    float x = 0.0f, y = 0.0f;
  };

  TargetLink pTerrain;
  // A Quad resource: the texture frame of the strip.
  Skin* pSkinRefQuad = nullptr;
  // Along the terrain's normal: scaled by the strip's thickness factor, and not.
  Pair skinNudge;
  Pair skinNudgeAbs;
  Pair skinTexScale{1.0f, 1.0f};
  // Depth slant of the tips and of the roots per unit of thickness.
  float zSlantLeaf = 0.0f;
  float zSlantRoot = 0.0f;
  // MeshSkinAnimated's SKIN_ bits.
  int32_t skinFlags = 0;
  // The terrain point of the strip's first column.
  int32_t skinStartingSegmentX = 0;
  // Columns (one per terrain point) and rows of the strip.
  int32_t skinSegmentsX = 0;
  int32_t skinSegmentsY = 0;
  // The level point that picks the starting terrain point.
  V3 anchorPosition;

 protected:
  // The editor's keys; true when one was taken.
  bool handleEditorKey();
};
