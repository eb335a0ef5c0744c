#pragma once
// A paint-job choice: the plain ship's half-clear silhouette with the paint
// job's sheet over it, a quarter turn and half size inside the swatch.

#include <cstdint>

#include "menus/CustomizationSwatch.h"

class Texture;

class ShipPreviewSwatch : public CustomizationSwatch {
 public:
  // The sheets are not owned; the paint sheet may be null (no paint job).
  ShipPreviewSwatch(bool bEnabled, uint32_t* target, uint32_t value, Texture* baseSkin, Texture* paintSkin);

  // The middle frame of each sheet.
  void renderPreview() override;

  Texture* pBaseSkin = nullptr;
  Texture* pPaintSkin = nullptr;
};
