/*
 * Shows a value by cutting a private copy of the fill quad, while the background stays whole. The
 * constructor sets up the copy before its first setValue, which cuts nothing while pFillClip is
 * null.
 */
#include "menus/ProgressBar.h"

#include "base/ErrorManager.h"
#include "gfx/Quad.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"

ProgressBar::ProgressBar(Texture* sheet, int backgroundSkin, int fillSkin, bool bVertical) : bVertical(bVertical) {
  QEL_ASSERT(sheet && fillSkin >= 0 && size_t(fillSkin) < sheet->skins.size());
  QEL_ASSERT(backgroundSkin < int(sheet->skins.size()));
  if (backgroundSkin >= 0) setSkin(sheet->skins[size_t(backgroundSkin)]);
  bDecoration = true;

  pFill = new Renderable();
  pFill->bDecoration = true;
  Skin* fill = sheet->skins[size_t(fillSkin)];
  if (auto* quad = dynamic_cast<Quad*>(fill); quad && quad->segments == 0 && quad->pTexture) {
    // Cutting the sheet's own quad would change it for every other user of that skin, hence the
    // copy. Its reference keeps the uncut size.
    pFillClip = new Quad();
    pFillClip->pTexture = quad->pTexture;
    pFillClip->setTextureRect(quad->pixelRect);
    pFillClip->origin = quad->origin;
    pFillClip->reference = quad;
    pFill->setSkin(pFillClip);
    pFill->bOwnsSkin = true;
  } else {
    pFill->setSkin(fill);
  }
  addChild(pFill);
  setValue(0.0f);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setValue(float v) {
  if (!(v > 0.0f)) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  value = v;
  if (!pFillClip) return;
  // The cut is measured from the full size: a fill 200 wide at value 0.25 loses 150 on the right.
  if (bVertical) pFillClip->clipSpanY((1.0f - v) * pFillClip->reference->height, 0.0f);
  else pFillClip->clipSpanX(0.0f, (1.0f - v) * pFillClip->reference->width);
}

void ProgressBar::render() {
  if (bNoRender) return;
  Renderable::render();
  QelBase::render();
}
