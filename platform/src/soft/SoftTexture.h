#pragma once
// A texture of the software device: one A8R8G8B8 level in memory of its own, so
// that it survives a reset of the device.

#include <atomic>
#include <memory>

#include "plat/Gfx.h"
#include "soft/SoftImage.h"

namespace plat {

class SoftTexture final : public GfxTexture {
 public:
  // usedBytes counts the texture memory of the device that made it.
  SoftTexture(uint32_t width, uint32_t height, uint32_t usage,
              std::shared_ptr<std::atomic<uint64_t>> usedBytes);
  ~SoftTexture() override;

  uint32_t getLevelCount() const override { return 1; }
  GfxResult getLevelDesc(uint32_t level, GfxSurfaceDesc& out) const override;
  GfxResult getSurfaceLevel(uint32_t level, std::shared_ptr<GfxSurface>& out) override;
  GfxResult lockRect(uint32_t level, GfxLockedRect& out, const GfxRect* rect, uint32_t flags) override;
  GfxResult unlockRect(uint32_t level) override;

  const SoftImage& image() const { return *image_; }
  // Its transposed copy, up to date (SoftImage::transposedCopy).
  const SoftImage* transposedImage() { return image_->transposedCopy(); }
  // Where its texels are not clear (SoftImage::alphaCover).
  const SoftAlphaCover* alphaCover() { return image_->alphaCover(); }
  const std::shared_ptr<SoftImage>& sharedImage() const { return image_; }

 private:
  std::shared_ptr<SoftImage> image_;
  uint32_t usage_;
  uint32_t lockFlags_ = 0;
  std::shared_ptr<std::atomic<uint64_t>> usedBytes_;
};

} // namespace plat
