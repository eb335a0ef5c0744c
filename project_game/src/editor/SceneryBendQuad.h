#pragma once
// A scenery picture drawn through a bendable mesh: the frame of pRefQuad
// laid along an arc of baseBendAngle, optionally mirrored top to bottom, on
// which travelling convulsions run: each a swelling of the columns' scales
// by its intensity and a small sideways offset, entering at the first column
// and leaving past the last as its progress runs from 0 to 1. The item owns
// its skin, a MeshSkin it builds in netPostReplicate and lays out anew every
// frame.
//
// Stored: EditorObject's properties, then "pRefQuad" (a resource),
// "bMirrorSkin" and "baseBendAngle". The running convulsions are never
// written.
//
// In the editor: a drag with B held turns the bend about the item; with the
// preview on, a quad with no convulsion left starts one.

#include <cstdint>

#include "editor/SceneryBase.h"

class MeshSkin;
class Quad;

// One running convulsion of a bend quad.
class ConvulsionRecord : public QelBase {
 public:
  double rate = 0.0;
  float intensity = 0.0f;
  float progress = 0.0f;
};

class SceneryBendQuad : public SceneryBase {
  QEL_DECLARE_CLASS(SceneryBendQuad)

 public:
  // Knot grids of the mesh: columns x rows with detail on, and off.
  static constexpr int32_t kFineColumns = 16, kFineRows = 4;
  static constexpr int32_t kCoarseColumns = 8, kCoarseRows = 2;
  // The convulsion's bump: its window's width and its sideways offset.
  static constexpr float kBumpWidth = 0.5f;
  static constexpr float kBumpOffset = 0.1f;
  // The editor preview's convulsion.
  static constexpr float kPreviewIntensity = 0.5f;
  static constexpr double kPreviewRate = 0.25;

  // pRefQuad is "kolvenorstudios:0"; the skin owned, none yet.
  SceneryBendQuad();
  ~SceneryBendQuad() override;

  // The engine's tick, the convulsions advanced (a record past 1 released)
  // and the mesh laid out anew; the editor preview's convulsion.
  void tick(double time, double delta) override;
  bool handleEvent(const Event& event) override;
  // The home list, then a new mesh of 16 x 4 knots (8 x 2 at detail 0) with
  // the picture's frame, then rebuildMesh.
  void netPostReplicate() override;
  // The transform, then rebuildMesh.
  void refresh() override;
  Skin** getEditorSkin(const ClassInfo** skinClass) override;
  void addPropertiesTo(PropertyContainer& container) override;

  // The construct action: a current level must exist; then the picture.
  // Without a level a peer's call is refused, and a call without a picture
  // keeps the one the item has.
  void local_construct(QelBase* quad);

  // The picture: the skin of that name ("sheet:index").
  void setPicture(const char16_t* name);
  // Starts a convulsion at progress 0.
  void addConvulsion(float intensity, double rate);
  // The columns' scales and offsets from the running convulsions, then the
  // arc of baseBendAngle; nothing before the mesh exists.
  void rebuildMesh();
  // The angle brought into [-pi, pi] by whole turns of 6.2831854820251465;
  // an angle that is no number gives 0.
  static float wrapBendAngle(float angle);

  // The owned mesh, none before the first netPostReplicate.
  MeshSkin* getMeshSkin() const;
  int32_t convulsionCount() const;

  // A Quad resource: the picture whose frame the mesh shows.
  Skin* pRefQuad = nullptr;
  float baseBendAngle = 0.0f;
  bool bMirrorSkin = false;
  // The running convulsions: ConvulsionRecord children.
  QelBase convulsions;
};
