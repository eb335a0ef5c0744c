/*
 * Draws a small ship in the swatch with one temporary Renderable, used first for the base sheet
 * and then for the paint sheet over it. A null or empty sheet is skipped.
 */
#include "menus/ShipPreviewSwatch.h"

#include "gfx/Texture.h"
#include "object/InterpolatedValue.h"

ShipPreviewSwatch::ShipPreviewSwatch(bool bEnabled_, uint32_t* target, uint32_t value_, Texture* baseSkin,
                                     Texture* paintSkin)
    : CustomizationSwatch(bEnabled_, target, value_), pBaseSkin(baseSkin), pPaintSkin(paintSkin) {
  color = 0xFF005980u;
}

void ShipPreviewSwatch::renderPreview() {
  Renderable preview;
  preview.rotation = V3(0.0f, 0.0f, InterpolatedValue::HALF_PI);
  preview.scale = V3(0.5f, 0.5f, 1.0f);
  // Ties the preview to the swatch's own transform, so it follows the swatch.
  preview.postXform = xform;
  const struct {
    Texture* sheet;
    UColor colour;
  } layers[] = {{pBaseSkin, 0x80000000u}, {pPaintSkin, 0xFFFFFFFFu}};
  for (const auto& layer : layers) {
    if (!layer.sheet || layer.sheet->skins.empty()) continue;
    // Nine frames give index 4, a single frame index 0.
    preview.setSkin(layer.sheet->skins[layer.sheet->skins.size() / 2]);
    preview.color = layer.colour;
    preview.updateXform();
    preview.render();
  }
}
