#pragma once
// A vertex buffer of the software device: bytes in memory of its own, so that it
// survives a reset of the device.

#include <vector>

#include "plat/Gfx.h"

namespace plat {

class SoftVertexBuffer final : public GfxVertexBuffer {
 public:
  explicit SoftVertexBuffer(uint32_t length) : data_(length) {}

  uint32_t length() const override { return uint32_t(data_.size()); }
  GfxResult lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  GfxResult unlock() override;

  const GfxVertex* vertices() const { return reinterpret_cast<const GfxVertex*>(data_.data()); }
  uint32_t vertexCount() const { return uint32_t(data_.size() / sizeof(GfxVertex)); }

 private:
  std::vector<unsigned char> data_;
  bool locked_ = false;
};

} // namespace plat
