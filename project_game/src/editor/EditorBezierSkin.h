#pragma once
// A picture laid along a path of the level document: the reference quad's
// texture stretched over a band of deformSegments columns that follows the
// item's own path, its thickness a share of the quad's height, thinned
// towards both ends by the bulge and split across the path by the
// off-centre share. A piece of scenery; it is never spawned. The band is the
// item's own skin and dies with it.
//
// Stored: EditorBezierPath's properties, then "pRefQuad" (a resource),
// "deformSegments", "bSkinMap1to1", "skinThicknessScale", "skinBulge",
// "skinOffcenter" and the call "construct" (the quad). The band is never
// written.

#include <cstdint>

#include "editor/EditorBezierPath.h"

class BandQuad;
class Quad;
class Skin;

class EditorBezierSkin : public EditorBezierPath {
  QEL_DECLARE_CLASS(EditorBezierSkin)

 public:
  EditorBezierSkin();

  void addPropertiesTo(PropertyContainer& container) override;
  // The path's home list, then a fresh band on this path as the owned skin.
  void netPostReplicate() override;
  // The path's bounding radius, then the settings into the band.
  void netPostReplicateLate() override;
  // The transform and length, then the settings into the band.
  void refresh() override;
  // The path's drawing; the band only while it has a picture to show.
  void render() override;
  // pRefQuad, a Quad: the picker replaces the reference picture.
  Skin** getEditorSkin(const ClassInfo** skinClass) override;

  // The construct call: a current level, then the quad and a straight path
  // across it, from -w/2 to w/2 on the item's x axis (w the quad's width).
  void local_construct(QelBase* quad);

  // Copies the settings into the band (columns, length mapping, thickness,
  // bulge, off-centre, picture) and lays it out once with all of them; then
  // the transform. A path without a segment or a quad lays nothing out.
  void applySettings();
  // The picture: the skin of that name ("sheet:index").
  void setRefQuad(const char16_t* name) { pRefQuad = findEditorSkin(name); }
  // The band, once netPostReplicate has made it.
  BandQuad* getBand() const;

  // A Quad resource: the picture that the band deforms.
  Skin* pRefQuad = nullptr;
  int32_t deformSegments = 8;
  bool bSkinMap1to1 = false;
  float skinThicknessScale = 1.0f;
  float skinBulge = 0.0f;
  float skinOffcenter = 0.5f;

 private:
  // The picture the band may show: the quad while the path has a segment.
  Quad* shownQuad() const;
};
