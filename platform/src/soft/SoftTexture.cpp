/*
 * Keeps one image of 4-byte texels and counts its size in a shared byte total, raised on
 * construction and lowered on destruction. Levels other than 0 are refused. Locks go through the
 * surface code, so a texture and a surface made from it cannot both hold the image locked.
 */
#include "soft/SoftTexture.h"

#include "soft/SoftSurface.h"

namespace plat {

SoftTexture::SoftTexture(uint32_t width, uint32_t height, uint32_t usage,
                         std::shared_ptr<std::atomic<uint64_t>> usedBytes)
    : image_(std::make_shared<SoftImage>(width, height, true, 0u)), usage_(usage),
      usedBytes_(std::move(usedBytes)) {
  *usedBytes_ += uint64_t(width) * height * 4;
}

SoftTexture::~SoftTexture() { *usedBytes_ -= uint64_t(image_->width) * image_->height * 4; }

GfxResult SoftTexture::getLevelDesc(uint32_t level, GfxSurfaceDesc& out) const {
  if (level != 0) return GFXERR_INVALIDCALL;
  out.format = GfxFormat::A8R8G8B8;
  out.pool = GfxPool::Managed;
  out.usage = usage_;
  out.width = image_->width;
  out.height = image_->height;
  return GFX_OK;
}

GfxResult SoftTexture::getSurfaceLevel(uint32_t level, std::shared_ptr<GfxSurface>& out) {
  if (level != 0) return GFXERR_INVALIDCALL;
  // The surface shares the image, so its texels can outlive the texture.
  out = std::make_shared<SoftSurface>(image_, GfxFormat::A8R8G8B8, GfxPool::Managed, usage_);
  return GFX_OK;
}

GfxResult SoftTexture::lockRect(uint32_t level, GfxLockedRect& out, const GfxRect* rect, uint32_t flags) {
  if (level != 0) return GFXERR_INVALIDCALL;
  return SoftSurface::lockImage(*image_, out, rect, flags, lockFlags_);
}

GfxResult SoftTexture::unlockRect(uint32_t level) {
  if (level != 0) return GFXERR_INVALIDCALL;
  return SoftSurface::unlockImage(*image_, lockFlags_);
}

} // namespace plat
