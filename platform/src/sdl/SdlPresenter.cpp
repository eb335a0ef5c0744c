#include "sdl/SdlPresenter.h"

#include <SDL.h>

#include "common/FrameFit.h"
#include "sdl/SdlWindow.h"

namespace plat {

std::unique_ptr<SdlPresenter> SdlPresenter::create(SdlWindow& owner, std::string& error) {
  SDL_Window* window = static_cast<SDL_Window*>(owner.handle());
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  const bool owns = renderer == nullptr;
  if (owns) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlPresenter>(new SdlPresenter(owner, window, renderer, owns));
}

SdlPresenter::~SdlPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
}

bool SdlPresenter::present(const uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitchBytes) {
  if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, int(width),
                                 int(height));
    textureWidth_ = texture_ ? width : 0;
    textureHeight_ = texture_ ? height : 0;
    if (!texture_) return false;
  }
  owner_.setFrameSize(int32_t(width), int32_t(height));
  if (SDL_UpdateTexture(texture_, nullptr, pixels, int(pitchBytes)) != 0) return false;
  // The size the window has now, in the renderer's pixels.
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
  const FrameFit fit(int32_t(width), int32_t(height), outW, outH);
  const SDL_Rect target{fit.left(), fit.top(), fit.width(), fit.height()};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (SDL_RenderCopy(renderer_, texture_, nullptr, &target) != 0) return false;
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlPresenter::setMode(bool fullScreen, uint32_t width, uint32_t height, uint32_t, bool vsync) {
  owner_.setFrameSize(int32_t(width), int32_t(height));
  owner_.setFullScreen(fullScreen);
#if SDL_VERSION_ATLEAST(2, 0, 18)
  SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
#else
  (void)vsync;
#endif
}

void SdlPresenter::setGammaRamp(const GfxGammaRamp& ramp) {
  SDL_SetWindowGammaRamp(window_, ramp.red, ramp.green, ramp.blue);
}

bool SdlPresenter::windowSize(uint32_t& width, uint32_t& height) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  if (w <= 0 || h <= 0) return false;
  width = uint32_t(w);
  height = uint32_t(h);
  return true;
}

} // namespace plat
