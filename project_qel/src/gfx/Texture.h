#pragma once
// A texture as far as drawing uses it: the device texture, whether the picture
// has an alpha channel, and the bind that sets it on stage 0 and counts it for
// the frame. Loading pictures and cutting skins come with the texture's own
// implementation; until then whoever makes a texture gives it its device
// texture and size.

#include <cstdint>
#include <memory>

#include "core/QelBase.h"

namespace plat {
class GfxTexture;
}

class Texture : public QelBase {
  QEL_DECLARE_CLASS(Texture)

  Texture();
  ~Texture() override;

  // Sets the device texture on stage 0; the first bind in a frame counts the
  // texture and its texels as used.
  void bind();

  bool bHasAlpha = true;
  int32_t lastUsedFrame = -1;
  int32_t realWidth = 0;
  int32_t realHeight = 0;
  std::shared_ptr<plat::GfxTexture> dxTexture;
};
