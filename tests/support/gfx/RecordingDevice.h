/*
 * Stands between the drawing code under test and a real device, so that a test can look at every
 * draw together with the state it was made in. Calls are forwarded to the inner device; setTexture
 * and setStreamSource also leave a note here, and drawPrimitive joins those notes with the states
 * it asks back from the inner device. Vertex buffers are handed out inside a wrapper of their own,
 * which setStreamSource takes off again before the inner device sees the buffer. The inner device
 * is held by reference, so it must outlive this object.
 */
#pragma once
// A drawing device that passes every call on to a real one and records the
// draws with the states they were made in. It can refuse to make vertex
// buffers and make the buffers it hands out refuse their locks.

#include <memory>
#include <vector>

#include "plat/Gfx.h"

namespace gfxtest {

// One drawPrimitive call and the states it met.
struct RecordedDraw {
  // The three arguments of the call, as the caller passed them.
  plat::GfxPrimitiveType type;
  uint32_t start, primitives;
  // Whether the latest setTexture call before the draw passed a texture rather than null.
  bool bTextured;
  // Asked back from the inner device at the moment of the draw; the two operations are those of
  // texture stage 0. They start at 0 and keep that if a query does not fill them in.
  uint32_t alphaBlend, textureFactor, colourOp, alphaOp;
  plat::GfxMatrix world;
  // The stream's vertices as the device holds them.
  std::vector<plat::GfxVertex> stream;
};

class RecordingDevice : public plat::GfxDevice {
 public:
  explicit RecordingDevice(plat::GfxDevice& inner) : inner_(inner) {}

  // In call order. A draw is entered before it is forwarded, so one that the inner device rejects
  // is listed too.
  std::vector<RecordedDraw> draws;
  // Counts the buffers that the inner device made with GFX_OK; refused requests leave it alone.
  int vertexBuffersMade = 0;
  plat::GfxResult createResult = plat::GFX_OK;  // what createVertexBuffer reports, when a failure
  // Copied into a buffer when it is made: a change here affects later buffers, not those already
  // handed out.
  bool bFailLocks = false;

  using R = plat::GfxResult;
  R testCooperativeLevel() override { return inner_.testCooperativeLevel(); }
  R reset(plat::GfxPresentParameters& p) override { return inner_.reset(p); }
  R present() override { return inner_.present(); }
  R flush() override { return inner_.flush(); }
  R beginScene() override { return inner_.beginScene(); }
  R endScene() override { return inner_.endScene(); }
  R clear(uint32_t n, const plat::GfxRect* r, uint32_t f, uint32_t c, float z, uint32_t s) override {
    return inner_.clear(n, r, f, c, z, s);
  }
  R setViewport(const plat::GfxViewport& v) override { return inner_.setViewport(v); }
  R getViewport(plat::GfxViewport& v) override { return inner_.getViewport(v); }
  R setTransform(plat::GfxTransform w, const plat::GfxMatrix& m) override { return inner_.setTransform(w, m); }
  R getTransform(plat::GfxTransform w, plat::GfxMatrix& m) override { return inner_.getTransform(w, m); }
  R setRenderState(plat::GfxRenderState s, uint32_t v) override { return inner_.setRenderState(s, v); }
  R getRenderState(plat::GfxRenderState s, uint32_t& v) override { return inner_.getRenderState(s, v); }
  R setTextureStageState(uint32_t st, plat::GfxTextureStageState s, uint32_t v) override {
    return inner_.setTextureStageState(st, s, v);
  }
  R getTextureStageState(uint32_t st, plat::GfxTextureStageState s, uint32_t& v) override {
    return inner_.getTextureStageState(st, s, v);
  }
  R setTexture(uint32_t stage, const std::shared_ptr<plat::GfxTexture>& t) override {
    // Noted before the call goes on, whatever the inner device answers.
    bTextured_ = t != nullptr;
    return inner_.setTexture(stage, t);
  }
  R setVertexShader(uint32_t fvf) override { return inner_.setVertexShader(fvf); }
  R setStreamSource(uint32_t stream, const std::shared_ptr<plat::GfxVertexBuffer>& b, uint32_t stride) override {
    // A buffer that createVertexBuffer did not wrap, or a null one, gives a null cast here. It is
    // then passed on as it came, and later draws record an empty stream.
    auto wrapped = std::dynamic_pointer_cast<Buffer>(b);
    stream_ = wrapped;
    return inner_.setStreamSource(stream, wrapped ? wrapped->inner : b, stride);
  }
  R drawPrimitive(plat::GfxPrimitiveType type, uint32_t start, uint32_t count) override {
    // The initialisers follow the field order of RecordedDraw, so the two must be changed
    // together.
    RecordedDraw d{type, start, count, bTextured_, 0, 0, 0, 0, {}, {}};
    inner_.getRenderState(plat::GfxRenderState::AlphaBlendEnable, d.alphaBlend);
    inner_.getRenderState(plat::GfxRenderState::TextureFactor, d.textureFactor);
    inner_.getTextureStageState(0, plat::GfxTextureStageState::ColorOp, d.colourOp);
    inner_.getTextureStageState(0, plat::GfxTextureStageState::AlphaOp, d.alphaOp);
    inner_.getTransform(plat::GfxTransform::World, d.world);
    if (stream_) {
      void* data = nullptr;
      // Locks the inner buffer and not the wrapper, so the vertices are recorded even when
      // bFailLocks makes the caller's own locks fail. If this lock fails, the stream stays empty.
      if (stream_->inner->lock(0, 0, &data, plat::GFXLOCK_READONLY) == plat::GFX_OK) {
        const auto* v = static_cast<const plat::GfxVertex*>(data);
        // Copies the whole buffer, not just the range drawn, so start still indexes into the copy.
        // The division drops an incomplete vertex at the end: if a vertex took 24 bytes, 100 bytes
        // would give 4.
        d.stream.assign(v, v + stream_->length() / sizeof(plat::GfxVertex));
        stream_->inner->unlock();
      }
    }
    draws.push_back(d);
    return inner_.drawPrimitive(type, start, count);
  }
  R validateDevice(uint32_t& passes) override { return inner_.validateDevice(passes); }
  R createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, plat::GfxPool pool,
                       std::shared_ptr<plat::GfxVertexBuffer>& out) override {
    // A createResult that counts as success has no effect here, and the inner device decides. On a
    // refusal out is left untouched.
    if (!plat::gfxSucceeded(createResult)) return createResult;
    std::shared_ptr<plat::GfxVertexBuffer> inner;
    const R r = inner_.createVertexBuffer(length, usage, fvf, pool, inner);
    if (r == plat::GFX_OK) {
      out = std::make_shared<Buffer>(inner, bFailLocks);
      ++vertexBuffersMade;
    }
    return r;
  }
  R createTexture(uint32_t w, uint32_t h, uint32_t l, uint32_t u, plat::GfxFormat f, plat::GfxPool p,
                  std::shared_ptr<plat::GfxTexture>& out) override {
    return inner_.createTexture(w, h, l, u, f, p, out);
  }
  R createImageSurface(uint32_t w, uint32_t h, plat::GfxFormat f, std::shared_ptr<plat::GfxSurface>& out) override {
    return inner_.createImageSurface(w, h, f, out);
  }
  R getBackBuffer(uint32_t i, std::shared_ptr<plat::GfxSurface>& out) override { return inner_.getBackBuffer(i, out); }
  uint32_t getAvailableTextureMem() override { return inner_.getAvailableTextureMem(); }
  void setGammaRamp(uint32_t f, const plat::GfxGammaRamp& r) override { inner_.setGammaRamp(f, r); }
  void getGammaRamp(plat::GfxGammaRamp& r) override { inner_.getGammaRamp(r); }
  void testLoseDevice() override { inner_.testLoseDevice(); }
  void testEndDeviceLoss() override { inner_.testEndDeviceLoss(); }

 private:
  // The buffer that callers get: it passes calls to the inner buffer, except that lock reports an
  // invalid call when bFailLocks was set at its making. A refused lock leaves the data pointer
  // unwritten.
  struct Buffer : plat::GfxVertexBuffer {
    Buffer(std::shared_ptr<plat::GfxVertexBuffer> b, bool bFail) : inner(std::move(b)), bFailLocks(bFail) {}
    uint32_t length() const override { return inner->length(); }
    R lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
      if (bFailLocks) return plat::GFXERR_INVALIDCALL;
      return inner->lock(offset, size, data, flags);
    }
    R unlock() override { return inner->unlock(); }
    std::shared_ptr<plat::GfxVertexBuffer> inner;
    bool bFailLocks;
  };

  plat::GfxDevice& inner_;
  bool bTextured_ = false;
  // Shares ownership of the current buffer, so that a draw can still read it after the caller has
  // let go of it.
  std::shared_ptr<Buffer> stream_;
};

} // namespace gfxtest
