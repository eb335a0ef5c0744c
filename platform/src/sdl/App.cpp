/*
 * Runs the application's one window on SDL and gathers window system events, scripted events and
 * close requests in one queue of AppEvents. createAppWindow reads the test controls, starts video
 * and resets g_app, the state that the functions here share. beginAppFrame opens a loop step by
 * counting the frame and queueing the script's due events, pumpAppEvents adds what SDL reports,
 * and pollAppEvent takes events out one at a time. In a headless run SDL's events are thrown away
 * and focus, size and full-screen state are simulated, so a script can drive the run without a
 * display.
 */
#include "plat/App.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "plat/AppScript.h"
#include "plat/FileIO.h"
#include "plat/Input.h"
#include "sdl/SdlAppWindow.h"
#include "sdl/SdlKeys.h"

namespace plat {

namespace {

struct AppState {
  SDL_Window* window = nullptr;
  bool headless = false;
  std::string error;

  // Filled by push and emptied by pollAppEvent, which may let other events overtake waiting
  // characters.
  std::deque<AppEvent> queue;
  bool characterHandedOut = false;  // in the current loop step
  uint32_t frame = 0;
  // In ascending frame order, as parseAppScript leaves it; nextScripted is the index of the first
  // entry not yet queued.
  std::vector<ScriptedEvent> script;
  size_t nextScripted = 0;
  uint32_t maxFrames = 0;           // 0: no limit
  bool windowSystemClosed = false;  // the window system's close request is queued once
  bool scriptedFocus = true;        // false from a scripted focus loss to a scripted gain

  // Headless placement: there is no screen, the client area lies at its origin.
  int32_t width = 0;
  int32_t height = 0;
  bool fullScreen = false;

  // Touch contacts of the window system, by device and finger, and the ids they were given.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, uint32_t> contacts;
  // The id given to the latest finger that landed while no other contact was live.
  uint32_t primaryContact = 0;
};

AppState g_app;

[[noreturn]] void failTestControl(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::exit(2);
}

// The whole of a regular file (a folder or a pipe is no script); false with
// the reason in lastErrorNumber().
bool readScriptFile(const char* path, std::string& text) {
  const FileHandle file = openFileRead(path);
  if (file == kNoFile) return false;
  const int64_t length = fileLength(file);
  bool ok = length >= 0;
  if (ok) {
    text.resize(size_t(length));
    const int64_t got = readFile(file, text.data(), text.size());
    // A file that shrank after its length was taken gives fewer bytes than asked for. That is no
    // system error, so errno gets a reason of its own below; a failed read keeps the one it set.
    ok = got == length;
    if (got >= 0 && !ok) errno = EIO;  // it changed while being read
  }
  // Closing the file may change errno, so the reason is kept across the call.
  const int reason = errno;
  closeFile(file);
  errno = reason;
  return ok;
}

// Reads ZK5_SCRIPT and ZK5_MAX_FRAMES; a bad value ends the run with status 2.
void readTestControls() {
  g_app.script.clear();
  g_app.nextScripted = 0;
  g_app.maxFrames = 0;

  const char* scriptPath = std::getenv("ZK5_SCRIPT");
  if (scriptPath && *scriptPath) {
    std::string text;
    if (!readScriptFile(scriptPath, text))
      failTestControl(std::string("ZK5_SCRIPT: cannot read \"") + scriptPath + "\" (" + errorText(lastErrorNumber()) +
                      ")");
    ScriptError error;
    if (!parseAppScript(text, g_app.script, error))
      failTestControl(std::string(scriptPath) + ":" + std::to_string(error.line) +
                      ": malformed script line: " + error.message);
  }

  const char* maxFrames = std::getenv("ZK5_MAX_FRAMES");
  if (maxFrames && *maxFrames) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(maxFrames, &end, 10);
    // strtoul itself would skip leading blanks and accept a sign, so the first character must be a
    // digit. " 5", "-1", "5x" and "0" are all refused. The upper limit keeps maxFrames + 1, which
    // beginAppFrame computes, within 32 bits.
    if (*maxFrames < '0' || *maxFrames > '9' || *end != 0 || errno != 0 || value == 0 ||
        value > 0xFFFFFFFEul)
      failTestControl(std::string("ZK5_MAX_FRAMES: bad frame count \"") + maxFrames + "\"");
    g_app.maxFrames = uint32_t(value);
  }
}

void push(const AppEvent& event) { g_app.queue.push_back(event); }

// A scripted event also sets the input devices' view of it: a key's state, and
// whether the window is in front.
void applyScripted(const AppEvent& event) {
  switch (event.kind) {
    case AppEventKind::KeyDown: setScriptedKey(event.keyCode, true); break;
    case AppEventKind::KeyUp: setScriptedKey(event.keyCode, false); break;
    case AppEventKind::FocusLost: g_app.scriptedFocus = false; break;
    case AppEventKind::FocusGained: g_app.scriptedFocus = true; break;
    default: break;
  }
}

AppEvent eventOf(AppEventKind kind) {
  AppEvent event;
  event.kind = kind;
  return event;
}

// Queues each UTF-16 unit of typed text as a character of its own.
void pushText(const char* text) {
  // A character outside the basic plane becomes two events, one for each surrogate, and
  // pollAppEvent hands them out in two different loop steps.
  for (char16_t unit : utf16FromTypedText(text)) {
    AppEvent event = eventOf(AppEventKind::Character);
    event.character = unit;
    push(event);
  }
}

int32_t mouseButtonNumber(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Other buttons, such as the side buttons, have no number here, and translate drops their
    // events.
    default: return -1;
  }
}

void pushTouch(const SDL_TouchFingerEvent& finger) {
  const auto key = std::make_pair(finger.touchId, finger.fingerId);
  AppEvent event;
  uint32_t id = 0;
  if (finger.type == SDL_FINGERDOWN) {
    // A finger that lands again without a release having been seen starts a new contact. Its old
    // entry goes first, so that the old id counts as free in the search below.
    if (auto old = g_app.contacts.find(key); old != g_app.contacts.end()) g_app.contacts.erase(old);
    // The lowest id that no live contact has, from 1: 0 stays the mouse's.
    for (id = 1;; ++id) {
      bool used = false;
      for (const auto& contact : g_app.contacts) used = used || contact.second == id;
      if (!used) break;
    }
    if (g_app.contacts.empty()) g_app.primaryContact = id;
    g_app.contacts[key] = id;
    event.kind = AppEventKind::TouchDown;
    event.touch.flags = TouchFlag::Down;
  } else {
    auto found = g_app.contacts.find(key);
    // Motion and release need a known contact; without one there is no id to report.
    if (found == g_app.contacts.end()) return;  // began before the window existed
    id = found->second;
    if (finger.type == SDL_FINGERUP) {
      g_app.contacts.erase(found);
      event.kind = AppEventKind::TouchUp;
      event.touch.flags = TouchFlag::Up;
    } else {
      event.kind = AppEventKind::TouchMove;
      event.touch.flags = TouchFlag::Move;
    }
  }
  if (id == g_app.primaryContact) event.touch.flags |= TouchFlag::Primary;

  // Finger positions are fractions of the window, 1 standing for its last pixel.
  int w = 0, h = 0, left = 0, top = 0;
  // The result is in hundredths of a pixel on the screen, not in the client area. With a window
  // 640 wide at left 100, finger.x 0.5 gives (100 + 0.5 * 639) * 100 = 41950. A size of 1 or less
  // counts as a span of 1.
  SDL_GetWindowSize(g_app.window, &w, &h);
  SDL_GetWindowPosition(g_app.window, &left, &top);
  event.touch.x = int32_t(std::lround((double(left) + double(finger.x) * double(w > 1 ? w - 1 : 1)) * 100.0));
  event.touch.y = int32_t(std::lround((double(top) + double(finger.y) * double(h > 1 ? h - 1 : 1)) * 100.0));
  event.touch.id = id;
  event.touch.source = uint32_t(finger.touchId);
  event.touch.time = finger.timestamp;
  push(event);
}

void translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // The message box and other SDL windows have events too; those must not change this window's
      // focus or close it.
      if (e.window.windowID != SDL_GetWindowID(g_app.window)) break;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) push(eventOf(AppEventKind::FocusGained));
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) push(eventOf(AppEventKind::FocusLost));
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE && !g_app.windowSystemClosed) {
        g_app.windowSystemClosed = true;
        push(eventOf(AppEventKind::Close));
      }
      break;
    case SDL_QUIT:
      // SDL_QUIT shares the flag with the window's close event, so the two together queue one
      // Close. requestAppClose and the frame limit do not look at the flag.
      if (!g_app.windowSystemClosed) {
        g_app.windowSystemClosed = true;
        push(eventOf(AppEventKind::Close));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint8_t code = directInputCodeForScancode(e.key.keysym.scancode);
      // Code 0 stands for a key without a code. Auto-repeat is left out, so a held key gives one
      // KeyDown until it is released.
      if (code != 0 && !e.key.repeat) {
        AppEvent event = eventOf(e.type == SDL_KEYDOWN ? AppEventKind::KeyDown : AppEventKind::KeyUp);
        event.keyCode = code;
        push(event);
      }
      // Unlike KeyDown, this part also runs for repeats, so holding a key that has a control
      // character queues that character again and again.
      if (e.type == SDL_KEYDOWN) {
        const uint16_t mod = e.key.keysym.mod;
        const char16_t c = controlCharacterForKey(e.key.keysym.sym, (mod & KMOD_CTRL) != 0,
                                                  (mod & KMOD_ALT) != 0);
        if (c != 0) {
          AppEvent event = eventOf(AppEventKind::Character);
          event.character = c;
          push(event);
        }
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Left Alt with a key is a command, not typing; Right Alt may be the
      // layout's AltGr, whose characters are typed.
      if ((SDL_GetModState() & KMOD_LALT) == 0) pushText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        AppEvent event = eventOf(AppEventKind::MouseMove);
        event.x = e.motion.x;
        event.y = e.motion.y;
        push(event);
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
      event.button = button;
      push(event);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      double notches = e.wheel.preciseY;
      // SDL marks a reversed scrolling direction instead of undoing it; negating brings the sign
      // back to the usual one.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // One notch counts 120, so half a notch of a fine-grained wheel gives 60. A movement that
      // rounds to 0, such as 0.004 notches, is dropped and not carried over to the next event.
      const long delta = std::lround(notches * 120.0);
      if (delta == 0) break;
      AppEvent event = eventOf(AppEventKind::MouseWheel);
      event.wheelDelta = int32_t(delta);
      push(event);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      pushTouch(e.tfinger);
      break;
    default:
      break;
  }
}

bool startVideo(const char* driver) {
  // Override priority is needed to win over a driver named in the environment, which a plain
  // SDL_SetHint would leave in force.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

} // namespace

SDL_Window* sdlAppWindow() { return g_app.window; }

// Both must hold: a scripted focus loss takes input away even from a window that really has the
// focus. In a headless run the script alone decides, since appWindowHasFocus is then true for as
// long as the window exists.
bool sdlInputForeground() { return g_app.scriptedFocus && appWindowHasFocus(); }

bool isHeadlessRun() {
  const char* value = std::getenv("ZK5_HEADLESS");
  return value && std::string(value) == "1";
}

bool createAppWindow(const std::string& title, int32_t x, int32_t y, int32_t clientWidth,
                     int32_t clientHeight) {
  // This has to come before readTestControls, because destroying a window also clears the script.
  // The old window is gone even if creating the new one fails.
  if (g_app.window) destroyAppWindow();
  readTestControls();
  g_app.headless = isHeadlessRun();
  g_app.error.clear();

  // The crash handler owns the signals; the window delivers its own close request only
  // once; mouse events made up from touch are not wanted.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  bool started;
  if (g_app.headless) {
    // The second driver is tried only when the first one cannot start.
    started = startVideo("offscreen") || startVideo("dummy");
  } else {
    // Takes back the driver that an earlier headless window may have forced through startVideo.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!started) {
    g_app.error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  g_app.window = SDL_CreateWindow(title.c_str(), x, y, clientWidth, clientHeight, SDL_WINDOW_SHOWN);
  if (!g_app.window) {
    g_app.error = std::string("no window: ") + SDL_GetError();
    // Balances the successful start above, since destroyAppWindow returns early without a window
    // and would not do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (!g_app.headless) SDL_RaiseWindow(g_app.window);
  // SDL sends SDL_TEXTINPUT only while text input is on, and typed characters come from those
  // events.
  SDL_StartTextInput();

  g_app.queue.clear();
  g_app.characterHandedOut = false;
  // The first beginAppFrame makes this 1, the lowest frame number a script line may name.
  g_app.frame = 0;
  g_app.windowSystemClosed = false;
  g_app.scriptedFocus = true;
  // Keys held by an earlier window's script are up for this one.
  for (int code = 0; code < kKeyboardStateSize; ++code) setScriptedKey(uint8_t(code), false);
  g_app.width = clientWidth;
  g_app.height = clientHeight;
  g_app.fullScreen = false;
  g_app.contacts.clear();
  g_app.primaryContact = 0;
  return true;
}

// Calling this without a window does nothing, so the video subsystem is quit once per successful
// creation. The frame number is left alone, and appFrameNumber still answers afterwards.
void destroyAppWindow() {
  if (!g_app.window) return;
  SDL_StopTextInput();
  SDL_DestroyWindow(g_app.window);
  g_app.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_app.queue.clear();
  g_app.script.clear();
  g_app.contacts.clear();
}

bool appWindowExists() { return g_app.window != nullptr; }

void* appWindowHandle() { return g_app.window; }

std::string appWindowError() { return g_app.error; }

void beginAppFrame() {
  if (!g_app.window) return;
  ++g_app.frame;
  g_app.characterHandedOut = false;
  // Relies on the script being sorted: the loop stops at the first entry of a later frame. Entries
  // of one frame are queued in the order of their lines.
  while (g_app.nextScripted < g_app.script.size() &&
         g_app.script[g_app.nextScripted].frame <= g_app.frame) {
    const AppEvent& event = g_app.script[g_app.nextScripted++].event;
    // The key state changes here, at the start of the step, before the program polls the matching
    // event. A key that goes down and up in the same frame is therefore already up when the
    // KeyDown is polled.
    applyScripted(event);
    push(event);
  }
  // With a limit of 3 the Close is queued as step 4 begins, after three full frames. The equality
  // makes it happen once, even if the program goes on running.
  if (g_app.maxFrames != 0 && g_app.frame == g_app.maxFrames + 1) push(eventOf(AppEventKind::Close));
}

uint32_t appFrameNumber() { return g_app.frame; }

void pumpAppEvents() {
  if (!g_app.window) return;
  SDL_Event e;
  // SDL's queue is drained in a headless run as well, so that it cannot fill up; the events are
  // just not translated.
  while (SDL_PollEvent(&e)) {
    if (!g_app.headless) translate(e);
  }
}

// Takes out the oldest event that may be handed out now, with at most one character per loop step.
// From a queue of 'a', 'b' and KeyUp, one step gets 'a', then KeyUp, then false; 'b' waits until
// beginAppFrame allows the next character. False therefore does not mean that the queue is empty.
bool pollAppEvent(AppEvent& event) {
  for (auto it = g_app.queue.begin(); it != g_app.queue.end(); ++it) {
    if (it->kind == AppEventKind::Character) {
      if (g_app.characterHandedOut) continue;
      g_app.characterHandedOut = true;
    }
    event = *it;
    g_app.queue.erase(it);
    return true;
  }
  return false;
}

void requestAppClose() {
  if (g_app.window) push(eventOf(AppEventKind::Close));
}

// This leaves scripted focus changes out; sdlInputForeground is the one that combines them.
bool appWindowHasFocus() {
  if (!g_app.window) return false;
  if (g_app.headless) return true;
  return (SDL_GetWindowFlags(g_app.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void setAppCursorVisible(bool visible) {
  if (g_app.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void moveAppCursor(int32_t clientX, int32_t clientY) {
  if (!g_app.window) return;
  if (g_app.headless) {
    // A headless run has no pointer to move, so the event is queued here. Otherwise SDL's warp
    // produces a motion event, which comes in through pumpAppEvents.
    AppEvent event = eventOf(AppEventKind::MouseMove);
    event.x = clientX;
    event.y = clientY;
    push(event);
  } else {
    SDL_WarpMouseInWindow(g_app.window, clientX, clientY);
  }
}

void appScreenToClient(int32_t& x, int32_t& y) {
  int32_t left = 0, top = 0;
  // Without a window, or in a headless run, the position is (0, 0) and the coordinates stay as
  // they are.
  appWindowPosition(left, top);
  x -= left;
  y -= top;
}

void appClientToScreen(int32_t& x, int32_t& y) {
  int32_t left = 0, top = 0;
  appWindowPosition(left, top);
  x += left;
  y += top;
}

void setAppWindowTitle(const std::string& title) {
  if (g_app.window) SDL_SetWindowTitle(g_app.window, title.c_str());
}

void setAppWindowFullScreen(bool fullScreen) {
  if (!g_app.window) return;
  g_app.fullScreen = fullScreen;
  if (g_app.headless) return;
  // Desktop full screen keeps the display's current mode instead of switching it to the window's
  // size.
  SDL_SetWindowFullscreen(g_app.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_SetWindowBordered(g_app.window, fullScreen ? SDL_FALSE : SDL_TRUE);
}

bool appWindowFullScreen() {
  if (!g_app.window) return false;
  if (g_app.headless) return g_app.fullScreen;
  // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so this test covers both kinds of
  // full screen.
  return (SDL_GetWindowFlags(g_app.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void setAppWindowClientSize(int32_t width, int32_t height) {
  if (!g_app.window) return;
  // The stored size is read back only in a headless run; with a real window SDL is asked, and its
  // answer may differ from what was requested.
  g_app.width = width;
  g_app.height = height;
  if (!g_app.headless) SDL_SetWindowSize(g_app.window, width, height);
}

void appWindowClientSize(int32_t& width, int32_t& height) {
  width = height = 0;
  if (!g_app.window) return;
  if (g_app.headless) {
    width = g_app.width;
    height = g_app.height;
    return;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(g_app.window, &w, &h);
  width = w;
  height = h;
}

void setAppWindowPosition(int32_t x, int32_t y) {
  if (g_app.window && !g_app.headless) SDL_SetWindowPosition(g_app.window, x, y);
}

void appWindowPosition(int32_t& x, int32_t& y) {
  x = y = 0;
  if (!g_app.window || g_app.headless) return;
  int left = 0, top = 0;
  SDL_GetWindowPosition(g_app.window, &left, &top);
  x = left;
  y = top;
}

void showMessageBox(const std::string& title, const std::string& text) {
  // A box needs an X11 or Wayland display, and an empty variable counts as none. The window may be
  // null here, which SDL takes as a box without a parent, so this also works before
  // createAppWindow.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasDisplay = (display && *display) || (wayland && *wayland);
  if (!isHeadlessRun() && hasDisplay &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), sdlAppWindow()) == 0)
    return;
  // No box could be shown: the text must still reach the user.
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
}

} // namespace plat
