/*
 * Opens the SDL window, turns SDL's events into the program's own and carries out its requests on
 * size, place and full screen. pumpEvents drains SDL's queue through translate, which hands
 * fingers to translateTouch; mouse and touch positions then pass through mapToFrame. That mapping
 * rests on the size last given to setFrameSize, so the presenter has to keep it current. open
 * comes first, since it starts SDL's video and makes the window the other calls work on.
 */
#include "sdl/SdlWindow.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "null/NullPresenter.h"
#include "sdl/SdlApi.h"
#include "sdl/SdlAppWindow.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlKeys.h"
#include "sdl/SdlPresenter.h"
#include "sdl/X11Geometry.h"

namespace plat {

namespace {

// The open window, for the other SDL backends.
SDL_Window* g_window = nullptr;

AppEvent eventOf(AppEventKind kind) {
  AppEvent event;
  event.kind = kind;
  return event;
}

// Queues each UTF-16 unit of typed text as a character of its own.
void pushText(const char* text, std::deque<AppEvent>& queue) {
  // A character beyond U+FFFF takes two units and so two events: U+1F600 arrives as D83D, then
  // DE00.
  for (char16_t unit : utf16FromTypedText(text)) {
    AppEvent event = eventOf(AppEventKind::Character);
    event.character = unit;
    queue.push_back(event);
  }
}

// SDL counts the middle button before the right one; here the right is 1 and the middle 2. Other
// buttons give -1, on which translate drops the event.
int32_t mouseButtonNumber(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

} // namespace

// Null until a window is open, and again once that window is destroyed.
SDL_Window* sdlAppWindow() { return g_window; }

SdlWindow::~SdlWindow() {
  // A failed open has already shut the video subsystem down itself, so without a window there is
  // nothing to undo.
  if (!window_) return;
  sdlApi().SDL_StopTextInput();
  sdlApi().SDL_DestroyWindow(window_);
  // Another window may have been opened since; its entry has to stay.
  if (g_window == window_) g_window = nullptr;
  window_ = nullptr;
  sdlApi().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const std::string& title, int32_t x, int32_t y, int32_t clientWidth, int32_t clientHeight,
                     std::string& error) {
  // The crash handler owns the signals; the window delivers its own close request only
  // once; mouse events made up from touch are not wanted.
  sdlApi().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdlApi().SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  sdlApi().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdlApi().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Drops a driver chosen by an earlier hint, so that the choice below starts from SDL's default
  // or the environment's.
  sdlApi().SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // On an X display (not one of a Wayland desktop), the X driver: a busy X
  // server that does not take the connection at once is asked again, rather
  // than SDL going on to another driver whose window nobody sees.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool bX = display && *display && !(wayland && *wayland);
  // Up to five tries on X with 100 ms between them, so at most about 0.4 s of waiting; elsewhere
  // the first failure is final.
  for (int attempt = 1;; ++attempt) {
    if (bX) sdlApi().SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (sdlApi().SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) break;
    if (!bX || attempt == 5) {
      error = std::string("no video: ") + sdlApi().SDL_GetError();
      sdlApi().SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      return false;
    }
    sdlApi().SDL_Delay(100);
  }
  // The driver was forced for this start alone; the hint does not outlast it, on success or
  // failure.
  sdlApi().SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  window_ = sdlApi().SDL_CreateWindow(title.c_str(), x, y, clientWidth, clientHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  askedWidth_ = clientWidth;
  askedHeight_ = clientHeight;
  if (!window_) {
    error = std::string("no window: ") + sdlApi().SDL_GetError();
    // Balances the start above, because the destructor does nothing while window_ is null.
    sdlApi().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  g_window = window_;
  releaseSystemKeys();
  sdlApi().SDL_RaiseWindow(window_);
  sdlApi().SDL_StartTextInput();
  return true;
}

void SdlWindow::translateTouch(const SDL_TouchFingerEvent& finger, std::deque<AppEvent>& queue) {
  // A finger's id is only meaningful within its device, so both together make the key.
  const auto key = std::make_pair(int64_t(finger.touchId), int64_t(finger.fingerId));
  AppEvent event;
  uint32_t id = 0;
  if (finger.type == SDL_FINGERDOWN) {
    // A contact still listed here never had its end seen. It goes first, so that its id is free
    // again and it does not keep the new contact from being primary.
    if (auto old = contacts_.find(key); old != contacts_.end()) contacts_.erase(old);
    // The lowest id that no live contact has, from 1: 0 stays the mouse's.
    for (id = 1;; ++id) {
      bool used = false;
      for (const auto& contact : contacts_) used = used || contact.second == id;
      if (!used) break;
    }
    // Tested before the new contact is entered, since afterwards the map is never empty.
    if (contacts_.empty()) primaryContact_ = id;
    contacts_[key] = id;
    event.kind = AppEventKind::TouchDown;
    event.touch.flags = TouchFlag::Down;
  } else {
    auto found = contacts_.find(key);
    if (found == contacts_.end()) return;  // began before the window existed
    // The id is copied out first, because erasing the contact below invalidates the iterator.
    id = found->second;
    if (finger.type == SDL_FINGERUP) {
      contacts_.erase(found);
      event.kind = AppEventKind::TouchUp;
      event.touch.flags = TouchFlag::Up;
    } else {
      event.kind = AppEventKind::TouchMove;
      event.touch.flags = TouchFlag::Move;
    }
  }
  if (id == primaryContact_) event.touch.flags |= TouchFlag::Primary;

  // Finger positions are fractions of the window, 1 standing for its last
  // pixel; the screen position is the window's plus the frame pixel there.
  int w = 0, h = 0, left = 0, top = 0;
  sdlApi().SDL_GetWindowSize(window_, &w, &h);
  sdlApi().SDL_GetWindowPosition(window_, &left, &top);
  // In a window 800 wide, 0.5 gives 0.5 * 799 = 399.5: pixel 399 and a fraction of 0.5. A side of
  // one pixel or none counts as 1.
  const double wx = double(finger.x) * double(w > 1 ? w - 1 : 1), wy = double(finger.y) * double(h > 1 ? h - 1 : 1);
  int32_t fx = int32_t(std::floor(wx)), fy = int32_t(std::floor(wy));
  mapToFrame(fx, fy);
  // In hundredths of a pixel. The mapping takes whole pixels, so the fraction is added back after
  // it: with the window at 100 and pixel 399 mapped to itself, 100 + 399 + 0.5 gives 49950.
  event.touch.x = int32_t(std::lround((double(left) + double(fx) + (wx - std::floor(wx))) * 100.0));
  event.touch.y = int32_t(std::lround((double(top) + double(fy) + (wy - std::floor(wy))) * 100.0));
  event.touch.id = id;
  event.touch.source = uint32_t(finger.touchId);
  event.touch.time = finger.timestamp;
  queue.push_back(event);
}

void SdlWindow::translate(const SDL_Event& e, std::deque<AppEvent>& queue) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Events that name another window of the process are not for this queue.
      if (e.window.windowID != sdlApi().SDL_GetWindowID(window_)) break;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) queue.push_back(eventOf(AppEventKind::FocusGained));
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue.push_back(eventOf(AppEventKind::FocusLost));
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE && !closeQueued_) {
        // The flag is shared with SDL_QUIT below, so whichever comes first gives the one Close
        // event; it is never set back.
        closeQueued_ = true;
        queue.push_back(eventOf(AppEventKind::Close));
      }
      break;
    case SDL_QUIT:
      if (!closeQueued_) {
        closeQueued_ = true;
        queue.push_back(eventOf(AppEventKind::Close));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint8_t code = directInputCodeForScancode(e.key.keysym.scancode);
      // Repeats are noted here too, but only the first press and the release go to the queue. Code
      // 0 means that the key has no code to report.
      if (code != 0) noteSystemKey(code, e.type == SDL_KEYDOWN);
      if (code != 0 && !e.key.repeat) {
        AppEvent event = eventOf(e.type == SDL_KEYDOWN ? AppEventKind::KeyDown : AppEventKind::KeyUp);
        event.keyCode = code;
        queue.push_back(event);
      }
      // Unlike the key events above, this lets repeats through, so a key held down goes on giving
      // its character.
      if (e.type == SDL_KEYDOWN) {
        const uint16_t mod = e.key.keysym.mod;
        const char16_t c = controlCharacterForKey(e.key.keysym.sym, (mod & KMOD_CTRL) != 0,
                                                  (mod & KMOD_ALT) != 0);
        if (c != 0) {
          AppEvent event = eventOf(AppEventKind::Character);
          event.character = c;
          queue.push_back(event);
        }
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Left Alt with a key is a command, not typing; Right Alt may be the
      // layout's AltGr, whose characters are typed.
      if ((sdlApi().SDL_GetModState() & KMOD_LALT) == 0) pushText(e.text.text, queue);
      break;
    case SDL_MOUSEMOTION:
      // A motion made up from touch would report the finger twice, as translateTouch already
      // queues it.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        AppEvent event = eventOf(AppEventKind::MouseMove);
        event.x = e.motion.x;
        event.y = e.motion.y;
        mapToFrame(event.x, event.y);
        queue.push_back(event);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int32_t button = mouseButtonNumber(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
      AppEvent event =
          eventOf(e.type == SDL_MOUSEBUTTONDOWN ? AppEventKind::MouseDown : AppEventKind::MouseUp);
      event.x = e.button.x;
      event.y = e.button.y;
      mapToFrame(event.x, event.y);
      event.button = button;
      queue.push_back(event);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      double notches = e.wheel.preciseY;
      // A flipped wheel reports its values reversed; the sign is turned back here.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // One notch is 120, so half a notch on a fine wheel gives 60. Less than 1/240 of a notch
      // rounds to 0 and queues nothing.
      const long delta = std::lround(notches * 120.0);
      if (delta == 0) break;
      AppEvent event = eventOf(AppEventKind::MouseWheel);
      event.wheelDelta = int32_t(delta);
      queue.push_back(event);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      translateTouch(e.tfinger, queue);
      break;
    default:
      break;
  }
}

void SdlWindow::pumpEvents(std::deque<AppEvent>& queue) {
  SDL_Event e;
  while (sdlApi().SDL_PollEvent(&e)) translate(e, queue);
}

bool SdlWindow::hasFocus() { return (sdlApi().SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void SdlWindow::setCursorVisible(bool visible) { sdlApi().SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::moveCursor(int32_t clientX, int32_t clientY, std::deque<AppEvent>&) {
  // The reverse of mapToFrame: the program names a pixel of the frame, while SDL wants a place in
  // the window.
  fit().frameToWindow(clientX, clientY);
  sdlApi().SDL_WarpMouseInWindow(window_, clientX, clientY);
}

void SdlWindow::setTitle(const std::string& title) { sdlApi().SDL_SetWindowTitle(window_, title.c_str()); }

bool SdlWindow::coversDisplay() const {
  SDL_Rect display;
  // Without the display's bounds there is nothing to compare with, so the request counts as
  // carried out and no fallback follows.
  if (sdlApi().SDL_GetDisplayBounds(sdlApi().SDL_GetWindowDisplayIndex(window_), &display) != 0) return true;
  // A window manager takes a moment; without one nothing happens at all.
  for (int k = 0; k < 30; ++k) {
    int x = 0, y = 0, w = 0, h = 0;
    // Not an X11 window, or no answer: SDL's own full screen is taken as done.
    if (!x11WindowGeometry(window_, x, y, w, h)) return true;
    if (x == display.x && y == display.y && w == display.w && h == display.h) return true;
    // Thirty rounds of 10 ms, so the caller is held up for about 0.3 s at most.
    sdlApi().SDL_Delay(10);
  }
  return false;
}

void SdlWindow::setFullScreen(bool fullScreen) {
  // A repeated request stops here, before it can disturb the window or wait again.
  if (fullScreen == fullScreen_) return;
  fullScreen_ = fullScreen;
  if (!fullScreen) {
    desktopWindow_ = false;
    sdlApi().SDL_SetWindowFullscreen(window_, 0);
    // The fallback below takes the border and the resizing away; both are given back whichever way
    // full screen was reached.
    sdlApi().SDL_SetWindowBordered(window_, SDL_TRUE);
    sdlApi().SDL_SetWindowResizable(window_, SDL_TRUE);
    return;
  }
  sdlApi().SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (coversDisplay()) return;
  // Not carried out: a borderless window over the desktop (or, without a
  // desktop size, of the size asked for) at the display's origin.
  desktopWindow_ = true;
  // SDL's full-screen state has to end first: while it lasts, SDL only keeps a new position and
  // size for the return to a window.
  sdlApi().SDL_SetWindowFullscreen(window_, 0);
  sdlApi().SDL_SetWindowBordered(window_, SDL_FALSE);
  sdlApi().SDL_SetWindowResizable(window_, SDL_FALSE);
  const int display = sdlApi().SDL_GetWindowDisplayIndex(window_);
  // Zeros stand in if the query fails, which puts the window at 0, 0.
  SDL_Rect bounds{0, 0, 0, 0};
  sdlApi().SDL_GetDisplayBounds(display, &bounds);
  SDL_DisplayMode desktop;
  int w = askedWidth_, h = askedHeight_;
  if (sdlApi().SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    w = desktop.w;
    h = desktop.h;
  }
  sdlApi().SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  sdlApi().SDL_SetWindowSize(window_, w, h);
}

bool SdlWindow::fullScreen() { return fullScreen_; }

void SdlWindow::setClientSize(int32_t width, int32_t height) {
  // Remembered in full screen as well, where setFullScreen falls back on it if the desktop's size
  // is unknown.
  askedWidth_ = width;
  askedHeight_ = height;
  // A full-screen window keeps the display's size.
  if (!fullScreen_) sdlApi().SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::clientSize(int32_t& width, int32_t& height) {
  int w = 0, h = 0;
  sdlApi().SDL_GetWindowSize(window_, &w, &h);
  width = w;
  height = h;
}

void SdlWindow::setPosition(int32_t x, int32_t y) {
  // Moving a full-screen window would uncover part of its display.
  if (!fullScreen_) sdlApi().SDL_SetWindowPosition(window_, x, y);
}

void SdlWindow::position(int32_t& x, int32_t& y) {
  int left = 0, top = 0;
  sdlApi().SDL_GetWindowPosition(window_, &left, &top);
  x = left;
  y = top;
}

void SdlWindow::setFrameSize(int32_t width, int32_t height) {
  frameWidth_ = width;
  frameHeight_ = height;
}

// Worked out anew from the window's size at each call, so a resize counts from the very next
// event.
FrameFit SdlWindow::fit() const {
  int w = 0, h = 0;
  sdlApi().SDL_GetWindowSize(window_, &w, &h);
  return FrameFit(frameWidth_, frameHeight_, w, h);
}

void SdlWindow::mapToFrame(int32_t& x, int32_t& y) const { fit().windowToFrame(x, y); }

std::unique_ptr<SoftPresenter> SdlWindow::createPresenter() {
  std::string error;
  // The caller gets a presenter either way, so a missing renderer does not stop the program.
  if (std::unique_ptr<SoftPresenter> presenter = SdlPresenter::create(*this, error)) return presenter;
  std::fprintf(stderr, "The window cannot show frames (%s); drawing in memory only.\n", error.c_str());
  return std::make_unique<NullPresenter>();
}

} // namespace plat
