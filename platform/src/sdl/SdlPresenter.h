#pragma once
// Shows the software device's frames in an SDL window through a streaming
// texture of the window's renderer: the whole frame, letterboxed into the
// size the window has at each present (common/FrameFit), black around it.

#include <memory>
#include <string>

#include "soft/SoftPresenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class SdlWindow;

class SdlPresenter final : public SoftPresenter {
 public:
  // Null when the window has no renderer to give; why is in error.
  static std::unique_ptr<SdlPresenter> create(SdlWindow& window, std::string& error);
  ~SdlPresenter() override;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  bool present(const uint32_t* pixels, uint32_t width, uint32_t height, uint32_t pitchBytes) override;
  // Full screen is the window's (it covers the display); the frame's size
  // stays the program's and is letterboxed into it.
  void setMode(bool fullScreen, uint32_t width, uint32_t height, uint32_t refreshRate, bool vsync) override;
  void setGammaRamp(const GfxGammaRamp& ramp) override;
  bool windowSize(uint32_t& width, uint32_t& height) override;

 private:
  SdlPresenter(SdlWindow& owner, SDL_Window* window, SDL_Renderer* renderer, bool ownsRenderer)
      : owner_(owner), window_(window), renderer_(renderer), ownsRenderer_(ownsRenderer) {}

  SdlWindow& owner_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool ownsRenderer_;  // made here, not found on the window
  SDL_Texture* texture_ = nullptr;
  uint32_t textureWidth_ = 0, textureHeight_ = 0;
};

} // namespace plat
