#pragma once
// A surface of the software device: a view of a SoftImage (the back buffer, an
// image surface or a texture's level).

#include <memory>

#include "plat/Gfx.h"
#include "soft/SoftImage.h"

namespace plat {

class SoftSurface final : public GfxSurface {
 public:
  SoftSurface(std::shared_ptr<SoftImage> image, GfxFormat format, GfxPool pool, uint32_t usage)
      : image_(std::move(image)), format_(format), pool_(pool), usage_(usage) {}

  GfxResult getDesc(GfxSurfaceDesc& out) const override;
  GfxResult lockRect(GfxLockedRect& out, const GfxRect* rect, uint32_t flags) override;
  GfxResult unlockRect() override;

  SoftImage& image() { return *image_; }
  GfxFormat format() const { return format_; }

  // Shared by textures: locks the image (or a rectangle of it).
  static GfxResult lockImage(SoftImage& image, GfxLockedRect& out, const GfxRect* rect, uint32_t flags,
                             uint32_t& lockFlags);
  static GfxResult unlockImage(SoftImage& image, uint32_t lockFlags);

 private:
  std::shared_ptr<SoftImage> image_;
  GfxFormat format_;
  GfxPool pool_;
  uint32_t usage_;
  uint32_t lockFlags_ = 0;
};

} // namespace plat
