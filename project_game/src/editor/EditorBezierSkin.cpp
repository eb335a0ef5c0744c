#include "editor/EditorBezierSkin.h"
#include "rpc/EditorBezierSkinRPCTable.h"

#include <algorithm>

#include "gfx/BandQuad.h"
#include "gfx/Quad.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"

QEL_REGISTER_CLASS(EditorBezierSkin, EditorBezierPath, QEL_FACTORY(EditorBezierSkin));

EditorBezierSkin::EditorBezierSkin() {
  // Owned from the start, so that a fresh item and one read back write the
  // same record: neither has a "pSkin".
  bOwnsSkin = true;
  pSkin = nullptr;
}

void EditorBezierSkin::addPropertiesTo(PropertyContainer& container) {
  EditorBezierPath::addPropertiesTo(container);
  // Read as any skin, as the level generator's stand-in skins are; the band
  // shows only a Quad.
  container.add(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad));
  container.add(new PropertyInt(u"deformSegments", 0, &deformSegments));
  container.add(new PropertyBool(u"bSkinMap1to1", 0, &bSkinMap1to1));
  container.add(new PropertyFloat(u"skinThicknessScale", 0, &skinThicknessScale));
  container.add(new PropertyFloat(u"skinBulge", 0, &skinBulge));
  container.add(new PropertyFloat(u"skinOffcenter", 0, &skinOffcenter));
  container.add(new PropertyRPC<RPC_EditorBezierSkin_construct>(u"construct", PROPERTY_CONSTRUCTOR, this));
}

void EditorBezierSkin::local_construct(QelBase* quad) {
  if (!constructsInLevel()) return;
  pRefQuad = dynamic_cast<Quad*>(quad);
  const float w = pRefQuad ? static_cast<Quad*>(pRefQuad)->width : 0.0f;
  appendVertex(V3(-0.5f * w, 0.0f, 0.0f));
  appendVertex(V3(0.5f * w, 0.0f, 0.0f));
}

BandQuad* EditorBezierSkin::getBand() const {
  auto* band = dynamic_cast<BandQuad*>(pSkin);
  return bOwnsSkin && band && band->pPath == this ? band : nullptr;
}

Quad* EditorBezierSkin::shownQuad() const {
  // The band evaluates the path, which needs a segment.
  return getSegmentCount() > 0 ? dynamic_cast<Quad*>(pRefQuad) : nullptr;
}

Skin** EditorBezierSkin::getEditorSkin(const ClassInfo** skinClass) {
  if (skinClass) *skinClass = Quad::staticClass();
  return &pRefQuad;
}

void EditorBezierSkin::netPostReplicate() {
  EditorBezierPath::netPostReplicate();
  Skin* before = pSkin;
  if (bOwnsSkin && pSkin) pSkin->release();
  pSkin = nullptr;
  bOwnsSkin = true;
  auto* band = new BandQuad(this);
  pSkin = band;
  if (pSkin != before) updateXform();
}

void EditorBezierSkin::netPostReplicateLate() {
  EditorBezierPath::netPostReplicateLate();
  applySettings();
}

void EditorBezierSkin::refresh() {
  EditorBezierPath::refresh();
  applySettings();
}

void EditorBezierSkin::applySettings() {
  BandQuad* band = getBand();
  if (!band) return;
  // The settings go in first and the band is laid out once with all of them:
  // the same band as a layout after each, at a sixth of the work. A new
  // column count alone remakes the vertex buffer (a count below 2 is raised
  // to 2, logged).
  if (band->segments != std::max(deformSegments, 2)) band->setSegments(deformSegments);
  band->bTileByLength = bSkinMap1to1;
  band->thicknessScale = skinThicknessScale;
  band->taperMix = skinBulge;
  band->split = skinOffcenter;
  if (Quad* quad = shownQuad())
    band->setSkin(quad);
  else
    band->pSourceSkin = nullptr;
  updateXform();
}

void EditorBezierSkin::render() {
  // Without a picture the band holds no layout: the item draws as a bare
  // path (its icon in the editor) and shows nothing in play.
  BandQuad* band = getBand();
  if (band && band->pSourceSkin && shownQuad() == band->pSourceSkin) {
    EditorBezierPath::render();
    return;
  }
  Skin* held = pSkin;
  pSkin = nullptr;
  EditorBezierPath::render();
  pSkin = held;
  updateXform();
}
