/*
 * Stands in for a real window by remembering its client size and full-screen flag. Opening
 * succeeds for whatever size is given, starts windowed and leaves the error text untouched.
 */
#include "null/NullWindow.h"

#include "null/NullPresenter.h"
#include "soft/SoftPresenter.h"

namespace plat {

bool NullWindow::open(const std::string&, int32_t, int32_t, int32_t clientWidth, int32_t clientHeight,
                      std::string&) {
  setClientSize(clientWidth, clientHeight);
  fullScreen_ = false;
  return true;
}

// The position is not clamped, so a script can place the cursor outside the client area.
void NullWindow::moveCursor(int32_t clientX, int32_t clientY, std::deque<AppEvent>& queue) {
  AppEvent event;
  event.kind = AppEventKind::MouseMove;
  event.x = clientX;
  event.y = clientY;
  queue.push_back(event);
}

void NullWindow::setClientSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
}

void NullWindow::clientSize(int32_t& width, int32_t& height) {
  width = width_;
  height = height_;
}

std::unique_ptr<SoftPresenter> NullWindow::createPresenter() { return std::make_unique<NullPresenter>(); }

} // namespace plat
