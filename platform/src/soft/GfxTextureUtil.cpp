// Texture creation and surface loading in the shape of the engine's texture
// utilities, for the 32-bit formats the device has.

#include <cstring>

#include "plat/Gfx.h"
#include "soft/SoftCaps.h"

namespace plat {

namespace {

// The smallest power of two not below v: 300 gives 512, and 512 stays. The loop also stops at the
// largest texture size; without that, a v above 2^31 would shift p to 0 and never end.
uint32_t roundUpPow2(uint32_t v) {
  uint32_t p = 1;
  while (p < v && p < kSoftMaxTextureSize) p <<= 1;
  return p;
}

bool pixelFormat(GfxFormat f) { return f == GfxFormat::A8R8G8B8 || f == GfxFormat::X8R8G8B8; }

// Right and bottom lie just outside the rectangle, so 0, 0, 4, 4 holds 16 pixels and an empty one
// is refused.
bool validRect(const GfxRect& r) { return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom; }

} // namespace

GfxResult gfxCreateTexture(GfxDevice& device, uint32_t width, uint32_t height, uint32_t levels,
                           uint32_t usage, GfxFormat format, GfxPool pool, std::shared_ptr<GfxTexture>& out) {
  if (width == 0 || height == 0) return GFXERR_INVALIDCALL;
  // More than one level is cut to one; 0 is passed on as it is.
  return device.createTexture(roundUpPow2(width), roundUpPow2(height), levels > 1 ? 1 : levels, usage, format,
                              pool, out);
}

GfxResult gfxLoadSurfaceFromMemory(GfxSurface& dest, const GfxRect* destRect, const void* src,
                                   GfxFormat srcFormat, uint32_t srcPitch, const GfxRect& srcRect) {
  GfxSurfaceDesc desc;
  dest.getDesc(desc);
  // The row's end is worked out in 64 bits: a right edge of 2^30 times 4 would wrap to 0 in 32 and
  // pass.
  if (!src || !pixelFormat(srcFormat) || !pixelFormat(desc.format) || !validRect(srcRect) ||
      uint64_t(srcRect.right) * 4 > srcPitch)
    return GFXERR_INVALIDCALL;
  GfxRect d = destRect ? *destRect : GfxRect{0, 0, int32_t(desc.width), int32_t(desc.height)};
  // validRect runs first, so no negative edge reaches the unsigned casts. Both sizes must agree,
  // as nothing is scaled.
  if (!validRect(d) || uint32_t(d.right) > desc.width || uint32_t(d.bottom) > desc.height ||
      d.right - d.left != srcRect.right - srcRect.left || d.bottom - d.top != srcRect.bottom - srcRect.top)
    return GFXERR_INVALIDCALL;
  GfxLockedRect locked;
  const GfxResult r = dest.lockRect(locked, &d, 0);
  if (!gfxSucceeded(r)) return r;
  const uint32_t width = uint32_t(d.right - d.left);
  // The X byte holds no alpha, so it is made opaque: 0x00123456 becomes 0xFF123456. Zero here
  // selects the plain row copy.
  const uint32_t alpha = srcFormat == GfxFormat::X8R8G8B8 ? 0xFF000000u : 0u;
  for (int32_t y = 0; y < d.bottom - d.top; ++y) {
    // Only the source adds its left and top; the lock was given d, so its bits already start at
    // that corner.
    const auto* from = static_cast<const unsigned char*>(src) + size_t(srcRect.top + y) * srcPitch +
                       size_t(srcRect.left) * 4;
    auto* to = static_cast<unsigned char*>(locked.bits) + size_t(y) * size_t(locked.pitch);
    if (alpha == 0) {
      std::memcpy(to, from, size_t(width) * 4);
    } else {
      for (uint32_t x = 0; x < width; ++x) {
        uint32_t p;
        std::memcpy(&p, from + 4 * x, 4);
        p |= alpha;
        std::memcpy(to + 4 * x, &p, 4);
      }
    }
  }
  return dest.unlockRect();
}

GfxResult gfxLoadSurfaceFromSurface(GfxSurface& dest, const GfxRect* destRect, GfxSurface& src,
                                    const GfxRect* srcRect) {
  GfxSurfaceDesc desc;
  src.getDesc(desc);
  const GfxRect s = srcRect ? *srcRect : GfxRect{0, 0, int32_t(desc.width), int32_t(desc.height)};
  if (!validRect(s) || uint32_t(s.right) > desc.width || uint32_t(s.bottom) > desc.height)
    return GFXERR_INVALIDCALL;
  GfxLockedRect locked;
  // Locks the whole surface, because s is applied to these bits in the call below.
  GfxResult r = src.lockRect(locked, nullptr, GFXLOCK_READONLY);
  if (!gfxSucceeded(r)) return r;
  r = gfxLoadSurfaceFromMemory(dest, destRect, locked.bits, desc.format, uint32_t(locked.pitch), s);
  // Unlocked whether or not the copy worked; the copy's result is what the caller gets.
  src.unlockRect();
  return r;
}

} // namespace plat
