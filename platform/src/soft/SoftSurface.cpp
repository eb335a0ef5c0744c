/*
 * Describes a SoftImage and gives direct access to its pixels, one lock at a time. The locked mark
 * lives in the image, so all surfaces and textures sharing it exclude each other. The lock's flags
 * are kept by the object that took it and handed back at unlock.
 */
#include "soft/SoftSurface.h"

#include "soft/SoftFrame.h"

namespace plat {

GfxResult SoftSurface::getDesc(GfxSurfaceDesc& out) const {
  out.format = format_;
  out.pool = pool_;
  out.usage = usage_;
  out.width = image_->width;
  out.height = image_->height;
  return GFX_OK;
}

GfxResult SoftSurface::lockImage(SoftImage& image, GfxLockedRect& out, const GfxRect* rect,
                                 uint32_t flags, uint32_t& lockFlags) {
  if (image.locked) return GFXERR_INVALIDCALL;
  if (rect) {
    // Right and bottom are exclusive: 64 is a valid right edge in an image 64 wide.
    if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
        uint32_t(rect->right) > image.width || uint32_t(rect->bottom) > image.height)
      return GFXERR_INVALIDCALL;
  }
  // Drawing held for later that this lock could see or change is done first.
  if (std::shared_ptr<SoftFrame> frame = image.frame.lock()) frame->beforeLock(image, (flags & GFXLOCK_READONLY) != 0);
  const int32_t left = rect ? rect->left : 0, top = rect ? rect->top : 0;
  image.locked = true;
  lockFlags = flags;
  // The image's pitch is in texels of 4 bytes: 256 gives 1024.
  out.pitch = int32_t(image.pitch * 4);
  out.bits = image.row(uint32_t(top)) + left;
  return GFX_OK;
}

GfxResult SoftSurface::unlockImage(SoftImage& image, uint32_t lockFlags) {
  if (!image.locked) return GFXERR_INVALIDCALL;
  image.locked = false;
  // The border is rebuilt only when the lock allowed writing.
  if (!(lockFlags & GFXLOCK_READONLY)) image.refreshBorder();
  return GFX_OK;
}

GfxResult SoftSurface::lockRect(GfxLockedRect& out, const GfxRect* rect, uint32_t flags) {
  return lockImage(*image_, out, rect, flags, lockFlags_);
}

GfxResult SoftSurface::unlockRect() { return unlockImage(*image_, lockFlags_); }

} // namespace plat
