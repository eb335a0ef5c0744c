#pragma once
// The window of a headless run: no display and no window system. It keeps the
// size and full-screen state it is given, lies at the screen origin, always
// has the focus, and only scripted events and close requests reach its queue.

#include "common/AppWindowBackend.h"

namespace plat {

class NullWindow final : public AppWindowBackend {
 public:
  bool open(const std::string& title, int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight,
            std::string& error) override;
  void* handle() override { return this; }
  void pumpEvents(std::deque<AppEvent>&) override {}
  bool hasFocus() override { return true; }
  void setCursorVisible(bool) override {}
  // The move is queued at once, as a window system would report it.
  void moveCursor(int32_t clientX, int32_t clientY, std::deque<AppEvent>& queue) override;
  void setTitle(const std::string&) override {}
  void setFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  bool fullScreen() override { return fullScreen_; }
  void setClientSize(int32_t width, int32_t height) override;
  void clientSize(int32_t& width, int32_t& height) override;
  void setPosition(int32_t, int32_t) override {}
  void position(int32_t& x, int32_t& y) override { x = y = 0; }
  std::unique_ptr<SoftPresenter> createPresenter() override;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool fullScreen_ = false;
};

} // namespace plat
