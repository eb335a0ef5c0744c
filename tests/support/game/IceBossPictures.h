#pragma once
// The ice boss's part pictures as a test paints them: the "bossIceLUT"
// sheet that the session registers keeps a picture, clear but for an opaque
// block of 4 x 2 pixels in the middle of each skin (4 cubes a part). Without
// a picture the boss has no cubes and goes at once.

#include "base/IntRect.h"
#include "engine/ResourceManager.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

class IceBossPictures {
 public:
  IceBossPictures() {
    auto* lut = qelCore ? dynamic_cast<Texture*>(qelCore->pResourceManager->find(true, u"bossIceLUT")) : nullptr;
    if (!lut) return;
    lut->pSavedSourceData = new MemoryImageFile(lut->realWidth, lut->realHeight);
    MemoryImageFile& picture = *lut->pSavedSourceData;
    for (int i = 0; i < picture.width * picture.height; ++i) picture.pImageData[i] = 0;
    for (Skin* skin : lut->skins) {
      const IntRect r = static_cast<Quad*>(skin)->pixelRect;
      const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
      for (int y = cy - 1; y < cy + 1; ++y)
        for (int x = cx - 2; x < cx + 2; ++x) picture.pImageData[y * picture.width + x] = 0xFFFFFFFFu;
    }
  }
  static constexpr int kCubesPerPart = 4;
};
