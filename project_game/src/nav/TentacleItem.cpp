/*
 * Sizes a strip mesh by its length, maps the picture frame along it and then sets the row scales.
 * The column wave comes last because it works on the scales that the taper loop has written.
 */
#include "nav/TentacleItem.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectHooks.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"

void TentacleItem::buildTentacleSkin(MeshSkin& skin, const Skin* refQuad, bool bFlipHorizontal, bool bFlipVertical,
                                     bool bRotate90, float length, float scale) {
  const bool bDetail = EffectHooks::detail() != 0;
  const float d = bDetail ? kFineKnotStep : kCoarseKnotStep;
  // A length that is no number or beyond any level gives the fewest columns.
  const float columns = std::isfinite(length) ? std::clamp(std::trunc(length / d), 2.0f, 4096.0f) : 2.0f;
  const int n = int(columns);
  skin.init(n, bDetail ? 3 : 2);
  if (const auto* frame = dynamic_cast<const Quad*>(refQuad)) {
    skin.setFrameUV(frame, bFlipHorizontal, bFlipVertical, bRotate90);
    const float w = bRotate90 ? frame->height : frame->width;
    if (w > 0.0f && scale != 0.0f) skin.setTiledUV(-(length / w / scale), 0.0f, length / scale, -1.0f, bRotate90);
  } else {
    skin.resetUV(length, 64.0f);
  }
  const float k = kTaperLength / d;
  for (int i = 0; i < n; ++i) {
    // At 32 units a step k is 8: with 20 columns, column 11 keeps full scale, column 15 has s 0.5
    // and scale 0.75, and column 19 has 0.
    const float s = std::clamp((float(i) - (float(n - 1) - k)) / k, 0.0f, 1.0f);
    skin.firstRowScale[i] = (1.0f - s * s) * scale;
    skin.lastRowScale[i] = (1.0f - s * s) * scale;
  }
  skin.taperColumnScales(0.75f, 1.0f, 0.5f);
}
