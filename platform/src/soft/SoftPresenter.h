#pragma once
// Where the software device shows its frames: a window of a display
// (sdl/SdlPresenter), or nothing (null/NullPresenter).

#include <cstdint>

#include "plat/Gfx.h"

namespace plat {

class SoftPresenter {
 public:
  virtual ~SoftPresenter() = default;
  // Shows a frame of 32-bit pixels (rows from the top), scaled to the window.
  virtual bool present(const uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitchBytes) = 0;
  // Full screen in a display mode of that size, or back to a window.
  virtual void setMode(bool fullScreen, uint32_t width, uint32_t height, uint32_t refreshRate,
                       bool vsync) = 0;
  virtual void setGammaRamp(const GfxGammaRamp& ramp) = 0;
  // The window's drawable size in pixels.
  virtual bool windowSize(uint32_t& width, uint32_t& height) = 0;
};

} // namespace plat
