/*
 * Hands out a pointer into the buffer's bytes, one lock at a time.
 */
#include "soft/SoftVertexBuffer.h"

namespace plat {

GfxResult SoftVertexBuffer::lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  if (!data || locked_ || offset > data_.size()) return GFXERR_INVALIDCALL;
  // Size 0 means everything from offset on.
  if (size == 0) size = uint32_t(data_.size()) - offset;
  // Subtracting avoids offset + size, which could wrap.
  if (size > data_.size() - offset) return GFXERR_INVALIDCALL;
  locked_ = true;
  *data = data_.data() + offset;
  return GFX_OK;
}

GfxResult SoftVertexBuffer::unlock() {
  if (!locked_) return GFXERR_INVALIDCALL;
  locked_ = false;
  return GFX_OK;
}

} // namespace plat
