#include "sdl/SdlPresenter.h"

#include <SDL.h>

namespace plat {

std::unique_ptr<SdlPresenter> SdlPresenter::create(SDL_Window* window, std::string& error) {
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  const bool owns = renderer == nullptr;
  if (owns) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlPresenter>(new SdlPresenter(window, renderer, owns));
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
  if (SDL_UpdateTexture(texture_, nullptr, pixels, int(pitchBytes)) != 0) return false;
  SDL_RenderClear(renderer_);
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlPresenter::setMode(bool fullScreen, uint32_t width, uint32_t height, uint32_t refreshRate, bool vsync) {
  if (fullScreen) {
    SDL_DisplayMode mode{SDL_PIXELFORMAT_UNKNOWN, int(width), int(height), int(refreshRate), nullptr};
    SDL_SetWindowDisplayMode(window_, &mode);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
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
