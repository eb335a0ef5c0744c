#include "ingame/ProgressBar.h"

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"

namespace {

// Alignment codes: the middle of the left edge, the middle of the bottom edge.
constexpr int kAlignLeftMiddle = 4;
constexpr int kAlignBottomCentre = 2;

Quad* sheetQuad(Texture* sheet, int index) {
  // The sheet's skins come from its description in the program's data: a
  // description that lacks them is a damaged file.
  if (sheet && index >= 0) sheet->requireSkins(size_t(index) + 1);
  QEL_ASSERT(sheet && index >= 0 && size_t(index) < sheet->skins.size());
  Quad* quad = dynamic_cast<Quad*>(sheet->skins[size_t(index)]);
  if (!quad) sheet->damagedDescription(formatString(u"skin %d is larger than a texture", index));
  return quad;
}

} // namespace

ProgressBar::ProgressBar(Texture* sheet, int frameSkinIndex, int fillSkinIndex, bool bVertical)
    : pSheet(sheet), fillSkinIndex(fillSkinIndex), bVertical(bVertical) {
  const Quad* source = sheetQuad(sheet, fillSkinIndex);
  if (frameSkinIndex >= 0) sheet->requireSkins(size_t(frameSkinIndex) + 1);
  QEL_ASSERT(frameSkinIndex < int(sheet->skins.size()));
  if (frameSkinIndex >= 0) setSkin(sheet->skins[size_t(frameSkinIndex)]);
  bDecoration = true;
  fill.bDecoration = true;

  Quad* quad = new Quad();
  quad->pTexture = source->pTexture;
  quad->setTextureRect(source->pixelRect);
  quad->setAlignment(bVertical ? kAlignBottomCentre : kAlignLeftMiddle);
  fill.setSkin(quad);
  fill.bOwnsSkin = true;
  if (bVertical) fill.setPosition(0.0f, -0.5f * source->height, 0.0f);
  else fill.setPosition(-0.5f * source->width, 0.0f, 0.0f);
  setValue(0.0f);
}

ProgressBar::~ProgressBar() = default;

Quad* ProgressBar::fillQuad() const { return static_cast<Quad*>(fill.pSkin); }

void ProgressBar::setValue(float v) {
  if (!(v > 0.0f)) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  value = v;
  // The source rectangle in texture coordinates (v grows downwards), so that
  // the cut is exact at any value.
  const TexRect whole = sheetQuad(pSheet, fillSkinIndex)->texRect;
  TexRect cut = whole;
  if (bVertical) cut.v0 = whole.v1 + (whole.v0 - whole.v1) * v;
  else cut.u1 = whole.u0 + (whole.u1 - whole.u0) * v;
  Quad* quad = fillQuad();
  quad->texRect = cut;
  quad->setSizeFromTexture();
  quad->setAlignment(bVertical ? kAlignBottomCentre : kAlignLeftMiddle);
  updateXform();
}

void ProgressBar::updateXform() {
  Renderable::updateXform();
  fill.setPostXform(xform);
}

void ProgressBar::render() {
  if (bNoRender) return;
  Renderable::render();
  fill.color = color;
  fill.render();
}
