#pragma once
// What the application window needs of the window system: a window of a
// display (sdl/SdlWindow) or one without a display (null/NullWindow). The event
// queue, the test controls and the frame count are plat/App.h's own, above it.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "plat/App.h"

namespace plat {

class SoftPresenter;

class AppWindowBackend {
 public:
  virtual ~AppWindowBackend() = default;

  // Opens the window, shown; false with the reason in error. Closed by the destructor.
  virtual bool open(const std::string& title, int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight,
                    std::string& error) = 0;
  // The handle the drawing device is given.
  virtual void* handle() = 0;
  // Moves the window system's pending events into the queue.
  virtual void pumpEvents(std::deque<AppEvent>& queue) = 0;
  virtual bool hasFocus() = 0;
  virtual void setCursorVisible(bool visible) = 0;
  // Moves the cursor; the move reaches the queue as the window system reports it.
  virtual void moveCursor(int32_t clientX, int32_t clientY, std::deque<AppEvent>& queue) = 0;
  virtual void setTitle(const std::string& title) = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
  virtual bool fullScreen() = 0;
  virtual void setClientSize(int32_t width, int32_t height) = 0;
  virtual void clientSize(int32_t& width, int32_t& height) = 0;
  virtual void setPosition(int32_t x, int32_t y) = 0;
  virtual void position(int32_t& x, int32_t& y) = 0;
  // Where the drawing device shows its frames in this window.
  virtual std::unique_ptr<SoftPresenter> createPresenter() = 0;
};

// The presenter of the open window whose handle this is; nullptr for any other
// handle (frames then stay in memory).
std::unique_ptr<SoftPresenter> createAppWindowPresenter(void* handle);

// True while the window counts as in front for the input devices: it exists,
// has the focus and no scripted focus loss stands.
bool appInputForeground();

} // namespace plat
