#pragma once
// The application window on a display: an SDL window, whose keyboard, text,
// mouse, wheel, touch, focus and close events it translates for the queue.
// Its frames show letterboxed in whatever size the window has (common/FrameFit);
// mouse and touch positions reach the queue in the frame's pixels, so that
// the program never sees the window's own size. A window is resizable; full
// screen is a window that covers its display: where the window system does not
// carry out the request (no window manager), a borderless window of the
// desktop's size at its origin.

#include <map>
#include <utility>

#include "common/AppWindowBackend.h"
#include "common/FrameFit.h"

struct SDL_Window;
union SDL_Event;
struct SDL_TouchFingerEvent;

namespace plat {

class SdlWindow final : public AppWindowBackend {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool open(const std::string& title, int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight,
            std::string& error) override;
  void* handle() override { return window_; }
  void pumpEvents(std::deque<AppEvent>& queue) override;
  bool hasFocus() override;
  void setCursorVisible(bool visible) override;
  void moveCursor(int32_t clientX, int32_t clientY, std::deque<AppEvent>& queue) override;
  void setTitle(const std::string& title) override;
  void setFullScreen(bool fullScreen) override;
  bool fullScreen() override;
  void setClientSize(int32_t width, int32_t height) override;
  void clientSize(int32_t& width, int32_t& height) override;
  void setPosition(int32_t x, int32_t y) override;
  void position(int32_t& x, int32_t& y) override;
  // Frames through the window's renderer; without one, a message on standard
  // error and a presenter that shows nothing.
  std::unique_ptr<SoftPresenter> createPresenter() override;

  // The size of the frames that the presenter shows, for the mapping of
  // positions; 0 x 0 before the first.
  void setFrameSize(int32_t width, int32_t height);
  // Where the frame shows in the window (in the window's own units, those of
  // its events).
  FrameFit fit() const;

 private:
  void translate(const SDL_Event& e, std::deque<AppEvent>& queue);
  void translateTouch(const SDL_TouchFingerEvent& finger, std::deque<AppEvent>& queue);

  // True when the window covers its display now, waiting a little for the
  // window system to carry out a request.
  bool coversDisplay() const;
  void mapToFrame(int32_t& x, int32_t& y) const;

  SDL_Window* window_ = nullptr;
  bool closeQueued_ = false;
  int32_t frameWidth_ = 0, frameHeight_ = 0;
  int32_t askedWidth_ = 0, askedHeight_ = 0;  // the last client size asked for
  bool fullScreen_ = false;
  bool desktopWindow_ = false;  // full screen as a borderless window of the desktop's size  // the window system's close request is queued once
  // Touch contacts, by device and finger, and the ids they were given.
  std::map<std::pair<int64_t, int64_t>, uint32_t> contacts_;
  uint32_t primaryContact_ = 0;
};

} // namespace plat
