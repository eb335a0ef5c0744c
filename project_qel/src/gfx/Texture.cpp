#include "gfx/Texture.h"

#include "core/Qel.h"
#include "gfx/QelGraphics.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(Texture, QelBase, QEL_NO_FACTORY);

Texture::Texture() = default;
Texture::~Texture() = default;

void Texture::bind() {
  qel->pQelGraphics->dxDevice->setTexture(0, dxTexture);
  if (lastUsedFrame < qel->frameNumber) {
    ++qel->FrameCounters[COUNTER_TEXTURES_USED];
    qel->FrameCounters[COUNTER_TEXELS_USED] += realWidth * realHeight;
    lastUsedFrame = qel->frameNumber;
  }
}
