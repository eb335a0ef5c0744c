#pragma once
// What the software device can do, as its capability record tells it.

#include "plat/GfxCaps.h"

namespace plat {

constexpr uint32_t kSoftMaxTextureSize = 4096;
constexpr uint32_t kSoftMaxBackBufferSize = 8192;

GfxCaps softDeviceCaps();

} // namespace plat
