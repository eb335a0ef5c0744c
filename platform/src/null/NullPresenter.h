#pragma once
// A presenter that shows nothing: the frames stay in the device's memory. It
// tells the application window's client size.

#include "soft/SoftPresenter.h"

namespace plat {

class NullPresenter final : public SoftPresenter {
 public:
  bool present(const uint32_t*, uint32_t, uint32_t, uint32_t) override { return true; }
  void setMode(bool, uint32_t, uint32_t, uint32_t, bool) override {}
  void setGammaRamp(const GfxGammaRamp&) override {}
  bool windowSize(uint32_t& width, uint32_t& height) override;
};

} // namespace plat
