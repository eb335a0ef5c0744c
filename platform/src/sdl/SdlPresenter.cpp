/*
 * Uploads each software frame to a streaming texture and draws it scaled into the window's present
 * output size. The texture is kept between calls and made again only when the frame's size
 * changes. Each frame's size also goes to the owning window, which maps mouse and touch positions
 * by it. The presenter holds the window by reference, so the window has to outlive it.
 */
#include "sdl/SdlPresenter.h"

#include "common/FrameFit.h"
#include "sdl/SdlApi.h"
#include "sdl/SdlWindow.h"

namespace plat {

std::unique_ptr<SdlPresenter> SdlPresenter::create(SdlWindow& owner, std::string& error) {
  SDL_Window* window = static_cast<SDL_Window*>(owner.handle());
  SDL_Renderer* renderer = sdlApi().SDL_GetRenderer(window);
  // SDL allows a window one renderer, so one already there is borrowed, and the destructor
  // destroys only one made here.
  const bool owns = renderer == nullptr;
  if (owns) renderer = sdlApi().SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = sdlApi().SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlPresenter>(new SdlPresenter(owner, window, renderer, owns));
}

SdlPresenter::~SdlPresenter() {
  if (texture_) sdlApi().SDL_DestroyTexture(texture_);
  if (ownsRenderer_) sdlApi().SDL_DestroyRenderer(renderer_);
}

bool SdlPresenter::present(const uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitchBytes) {
  if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
    if (texture_) sdlApi().SDL_DestroyTexture(texture_);
    texture_ = sdlApi().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, int(width),
                                 int(height));
    // After a failed creation the size is 0 x 0 and the texture null, so the next present tries
    // again.
    textureWidth_ = texture_ ? width : 0;
    textureHeight_ = texture_ ? height : 0;
    if (!texture_) return false;
  }
  owner_.setFrameSize(int32_t(width), int32_t(height));
  if (sdlApi().SDL_UpdateTexture(texture_, nullptr, pixels, int(pitchBytes)) != 0) return false;
  // The size the window has now, in the renderer's pixels.
  int outW = 0, outH = 0;
  if (sdlApi().SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
  const FrameFit fit(int32_t(width), int32_t(height), outW, outH);
  const SDL_Rect target{fit.left(), fit.top(), fit.width(), fit.height()};
  // The clear fills the whole output, not just the target, so it has to come before the copy.
  sdlApi().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdlApi().SDL_RenderClear(renderer_);
  if (sdlApi().SDL_RenderCopy(renderer_, texture_, nullptr, &target) != 0) return false;
  sdlApi().SDL_RenderPresent(renderer_);
  return true;
}

void SdlPresenter::setMode(bool fullScreen, uint32_t width, uint32_t height, uint32_t, bool vsync) {
  owner_.setFrameSize(int32_t(width), int32_t(height));
  owner_.setFullScreen(fullScreen);
#if SDL_VERSION_ATLEAST(2, 0, 18)
  sdlApi().SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
#else
  (void)vsync;
#endif
}

void SdlPresenter::setGammaRamp(const GfxGammaRamp& ramp) {
  sdlApi().SDL_SetWindowGammaRamp(window_, ramp.red, ramp.green, ramp.blue);
}

bool SdlPresenter::windowSize(uint32_t& width, uint32_t& height) {
  int w = 0, h = 0;
  if (sdlApi().SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  // An empty output counts as failure and leaves the caller's values untouched.
  if (w <= 0 || h <= 0) return false;
  width = uint32_t(w);
  height = uint32_t(h);
  return true;
}

} // namespace plat
