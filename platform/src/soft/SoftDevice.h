#pragma once
// The software drawing device: a back buffer in memory, the device states, the
// transforms, and the rasteriser that draws into it. Frames are shown through a
// presenter when there is one.
//
// With more than one drawing thread (ZK5_DRAW_THREADS, by default the
// processor's cores up to 8) the draws of a frame are recorded and drawn in
// horizontal bands on a pool of threads when the frame is presented or its
// pixels are needed; one thread draws each primitive at once. With the
// device's own thread count, frames that the threads draw more slowly than
// one thread would (other programs loading every core) are drawn at once
// (soft/SoftThreadChoice).

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "plat/Gfx.h"
#include "soft/SoftFrame.h"
#include "soft/SoftImage.h"
#include "soft/SoftPresenter.h"
#include "soft/SoftRasteriser.h"
#include "soft/SoftThreadChoice.h"

namespace plat {

class SoftTexture;
class SoftVertexBuffer;

class SoftDevice final : public GfxDevice {
 public:
  // presenter: null for a device that only draws in memory.
  explicit SoftDevice(std::unique_ptr<SoftPresenter> presenter);
  ~SoftDevice() override;

  // The first presentation parameters; a failure leaves the device unusable.
  GfxResult start(GfxPresentParameters& params);

  GfxResult testCooperativeLevel() override;
  GfxResult reset(GfxPresentParameters& params) override;
  GfxResult present() override;
  GfxResult flush() override;
  GfxResult beginScene() override;
  GfxResult endScene() override;
  GfxResult clear(uint32_t rectCount, const GfxRect* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil) override;
  GfxResult setViewport(const GfxViewport& viewport) override;
  GfxResult getViewport(GfxViewport& out) override;
  GfxResult setTransform(GfxTransform which, const GfxMatrix& m) override;
  GfxResult getTransform(GfxTransform which, GfxMatrix& out) override;
  GfxResult setRenderState(GfxRenderState state, uint32_t value) override;
  GfxResult getRenderState(GfxRenderState state, uint32_t& out) override;
  GfxResult setTextureStageState(uint32_t stage, GfxTextureStageState state, uint32_t value) override;
  GfxResult getTextureStageState(uint32_t stage, GfxTextureStageState state, uint32_t& out) override;
  GfxResult setTexture(uint32_t stage, const std::shared_ptr<GfxTexture>& texture) override;
  GfxResult setVertexShader(uint32_t fvf) override;
  GfxResult setStreamSource(uint32_t stream, const std::shared_ptr<GfxVertexBuffer>& buffer,
                            uint32_t stride) override;
  GfxResult drawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  GfxResult validateDevice(uint32_t& passes) override;
  GfxResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                               std::shared_ptr<GfxVertexBuffer>& out) override;
  GfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                          GfxPool pool, std::shared_ptr<GfxTexture>& out) override;
  GfxResult createImageSurface(uint32_t width, uint32_t height, GfxFormat format,
                               std::shared_ptr<GfxSurface>& out) override;
  GfxResult getBackBuffer(uint32_t index, std::shared_ptr<GfxSurface>& out) override;
  uint32_t getAvailableTextureMem() override;
  void setGammaRamp(uint32_t flags, const GfxGammaRamp& ramp) override;
  void getGammaRamp(GfxGammaRamp& out) override;
  void testLoseDevice() override;
  void testEndDeviceLoss() override;

 private:
  enum class Loss { None, Lost, NotReset };

  GfxResult applyParameters(GfxPresentParameters& params);
  void setDefaultStates();
  uint32_t rs(GfxRenderState s) const { return renderStates_[size_t(s)]; }
  uint32_t ts(GfxTextureStageState s) const { return stageStates_[size_t(s)]; }
  // False when the draw writes nothing (alpha function Never, a constant that
  // fails the alpha test).
  bool buildDrawState(SoftDrawState& out) const;
  SoftTarget target() const;

  std::unique_ptr<SoftPresenter> presenter_;
  std::shared_ptr<SoftImage> backBuffer_;
  GfxPresentParameters params_;
  Loss loss_ = Loss::None;
  bool inScene_ = false;
  uint32_t renderStates_[size_t(GfxRenderState::Count)] = {};
  uint32_t stageStates_[size_t(GfxTextureStageState::Count)] = {};
  GfxMatrix transforms_[3];
  GfxMatrix combined_;
  bool combinedDirty_ = true;
  GfxViewport viewport_;
  std::shared_ptr<SoftTexture> texture_;
  std::shared_ptr<SoftVertexBuffer> stream_;
  uint32_t stride_ = 0;
  uint32_t fvf_ = 0;
  GfxGammaRamp gamma_;
  std::shared_ptr<std::atomic<uint64_t>> textureBytes_;
  SoftRasteriser rasteriser_;
  std::vector<SoftClipVertex> clip_;
  std::shared_ptr<SoftFrame> frame_;
  SoftThreadChoice threadChoice_;
  bool sceneTimed_ = false;
  std::chrono::steady_clock::time_point sceneStart_;
};

} // namespace plat
