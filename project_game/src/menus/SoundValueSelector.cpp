/*
 * Draws a volume as repeated bar characters and applies the sound settings after the base click
 * handling. The position passed to renderValue is ignored; the bars are placed in the item's own
 * local space.
 */
#include "menus/SoundValueSelector.h"

#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "language/Language.h"
#include "world/GameServices.h"

SoundValueSelector::SoundValueSelector(const V3& position, int32_t* value, int32_t minValue_, int32_t maxValue_,
                                       const UString& caption, const UString& hint)
    : ValueSelector(position, value, minValue_, maxValue_, 1, caption, hint) {}

void SoundValueSelector::renderValue(const V3&) {
  if (!pVariable || !pFont) return;
  const float dir = qel->pLanguage->bRightToLeft ? -1.0f : 1.0f;
  const UString bar = u"|";
  for (int32_t i = 0; i < *pVariable; ++i) {
    Renderable placer;
    // A value of 3 puts bars at x -84, -77 and -70, or 84, 77 and 70 right to left.
    placer.position = local2world(V3(dir * (-84.0f + 7.0f * float(i)), 0.0f, 0.0f));
    placer.rotation = rotation;
    placer.color = currentColour;
    placer.updateXform();
    if (bShadow) pFont->drawTextWithShadow(&placer, 20, V3(0.0f, -2.0f, 0.0f), 0x40000000u, bar);
    else pFont->drawText(&placer, 20, bar);
  }
}

void SoundValueSelector::onClick() {
  MenuItem::onClick();
  GameServices::get().applySoundSettings(-1, -1);
}
