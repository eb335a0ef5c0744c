#include "plat/App.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "common/AppWindowBackend.h"
#include "common/Backends.h"
#include "null/ScriptedInput.h"
#include "plat/AppScript.h"
#include "plat/Clock.h"
#include "plat/FileIO.h"
#include "plat/Input.h"
#include "soft/SoftPresenter.h"

namespace plat {

namespace {

struct AppState {
  // The open window, of a display or of none (chosen as it opens).
  std::unique_ptr<AppWindowBackend> window;
  std::string error;

  std::deque<AppEvent> queue;
  bool characterHandedOut = false;  // in the current loop step
  uint32_t frame = 0;
  std::vector<ScriptedEvent> script;
  size_t nextScripted = 0;
  uint32_t maxFrames = 0;     // 0: no limit
  bool scriptedFocus = true;  // false from a scripted focus loss to a scripted gain
  // Whether the frames count yet: from the first loop step in which the
  // window has the input focus (see beginAppFrame), or once the wait for it
  // has given up at focusWaitEnd.
  bool framesCount = false;
  std::chrono::steady_clock::time_point focusWaitEnd;
  // The scripted joystick of each script joystick number 1-4, -1 while unnamed.
  int joysticks[5] = {-1, -1, -1, -1, -1};
};

AppState g_app;

// How long the frames wait for a window's first focus before they count
// without it, so that a run whose window never gets it still ends at its
// frame limit.
constexpr std::chrono::seconds kFocusWait{20};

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
    ok = got == length;
    if (got >= 0 && !ok) errno = EIO;  // it changed while being read
  }
  const int reason = errno;
  closeFile(file);
  errno = reason;
  return ok;
}

bool isJoystickEvent(const AppEvent& event) {
  return event.kind == AppEventKind::JoystickAxis || event.kind == AppEventKind::JoystickButtonDown ||
         event.kind == AppEventKind::JoystickButtonUp;
}

// Each joystick the script names, attached in the order of its first mention.
void attachScriptJoysticks() {
  std::fill(std::begin(g_app.joysticks), std::end(g_app.joysticks), -1);
  std::vector<int> order;
  for (const ScriptedEvent& item : g_app.script) {
    // The lines are sorted by step; the first mention is the earliest step.
    if (!isJoystickEvent(item.event)) continue;
    int& slot = g_app.joysticks[item.event.joystick];
    if (slot >= 0) continue;
    const std::string name = "Scripted joystick " + std::to_string(item.event.joystick);
    slot = addScriptedJoystick(name, name);
  }
}

// Reads ZK5_SCRIPT, ZK5_MAX_FRAMES and ZK5_FIXED_STEP; a bad value ends the
// run with status 2.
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
  attachScriptJoysticks();

  const char* maxFrames = std::getenv("ZK5_MAX_FRAMES");
  if (maxFrames && *maxFrames) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(maxFrames, &end, 10);
    if (*maxFrames < '0' || *maxFrames > '9' || *end != 0 || errno != 0 || value == 0 ||
        value > 0xFFFFFFFEul)
      failTestControl(std::string("ZK5_MAX_FRAMES: bad frame count \"") + maxFrames + "\"");
    g_app.maxFrames = uint32_t(value);
  }

  const char* fixedStep = std::getenv("ZK5_FIXED_STEP");
  double step = 0.0;
  if (!parseFixedStep(fixedStep, step))
    failTestControl(std::string("ZK5_FIXED_STEP: bad step \"") + fixedStep + "\" (seconds per frame, such as 0.02)");
  setFixedStep(step);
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
    case AppEventKind::JoystickAxis:
      setScriptedJoystickAxis(g_app.joysticks[event.joystick],
                              event.joystickControl == 0 ? JoystickAxis::X : JoystickAxis::Y, event.joystickValue);
      break;
    case AppEventKind::JoystickButtonDown:
    case AppEventKind::JoystickButtonUp:
      setScriptedJoystickButton(g_app.joysticks[event.joystick], event.joystickControl,
                                event.kind == AppEventKind::JoystickButtonDown);
      break;
    default: break;
  }
}

AppEvent appEventOf(AppEventKind kind) {
  AppEvent event;
  event.kind = kind;
  return event;
}

} // namespace

bool appInputForeground() { return g_app.scriptedFocus && appWindowHasFocus(); }

std::unique_ptr<SoftPresenter> createAppWindowPresenter(void* handle) {
  if (!handle || !g_app.window || handle != g_app.window->handle()) return nullptr;
  return g_app.window->createPresenter();
}

bool createAppWindow(const std::string& title, int32_t x, int32_t y, int32_t clientWidth,
                     int32_t clientHeight) {
  if (g_app.window) destroyAppWindow();
  readTestControls();
  g_app.error.clear();
  std::unique_ptr<AppWindowBackend> window = runBackends().createWindow();
  if (!window->open(title, x, y, clientWidth, clientHeight, g_app.error)) return false;
  g_app.window = std::move(window);

  g_app.queue.clear();
  g_app.characterHandedOut = false;
  g_app.frame = 0;
  g_app.scriptedFocus = true;
  g_app.framesCount = false;
  g_app.focusWaitEnd = std::chrono::steady_clock::now() + kFocusWait;
  // Keys held by an earlier window's script are up for this one.
  releaseScriptedKeys();
  return true;
}

void destroyAppWindow() {
  if (!g_app.window) return;
  g_app.window.reset();
  g_app.queue.clear();
  g_app.script.clear();
}

bool appWindowExists() { return g_app.window != nullptr; }

void* appWindowHandle() { return g_app.window ? g_app.window->handle() : nullptr; }

std::string appWindowError() { return g_app.error; }

void beginAppFrame() {
  // A window of a display gets the focus from the window system in its own
  // time. Until it first has it, no frame counts and the fixed-step clock
  // stands, so that a script's frames, the frame limit and the clocks' times
  // mean the same on a busy machine as on an idle one; on the fixed step,
  // where sleeps do not wait, the loop waits here on the real clock.
  if (g_app.window && !g_app.framesCount) {
    g_app.framesCount = g_app.window->hasFocus() || std::chrono::steady_clock::now() >= g_app.focusWaitEnd;
    if (!g_app.framesCount) {
      if (fixedStepClock()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return;
    }
  }
  stepFixedStepClock();
  if (!g_app.window) return;
  ++g_app.frame;
  g_app.characterHandedOut = false;
  while (g_app.nextScripted < g_app.script.size() &&
         g_app.script[g_app.nextScripted].frame <= g_app.frame) {
    const AppEvent& event = g_app.script[g_app.nextScripted++].event;
    applyScripted(event);
    if (!isJoystickEvent(event)) push(event);
  }
  if (g_app.maxFrames != 0 && g_app.frame == g_app.maxFrames + 1) push(appEventOf(AppEventKind::Close));
}

uint32_t appFrameNumber() { return g_app.frame; }

void pumpAppEvents() {
  if (g_app.window) g_app.window->pumpEvents(g_app.queue);
}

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
  if (g_app.window) push(appEventOf(AppEventKind::Close));
}

bool appWindowHasFocus() { return g_app.window && g_app.window->hasFocus(); }

void setAppCursorVisible(bool visible) {
  if (g_app.window) g_app.window->setCursorVisible(visible);
}

void moveAppCursor(int32_t clientX, int32_t clientY) {
  if (g_app.window) g_app.window->moveCursor(clientX, clientY, g_app.queue);
}

void appScreenToClient(int32_t& x, int32_t& y) {
  int32_t left = 0, top = 0;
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
  if (g_app.window) g_app.window->setTitle(title);
}

void setAppWindowFullScreen(bool fullScreen) {
  if (g_app.window) g_app.window->setFullScreen(fullScreen);
}

bool appWindowFullScreen() {
  return g_app.window && g_app.window->fullScreen();
}

void setAppWindowClientSize(int32_t width, int32_t height) {
  if (g_app.window) g_app.window->setClientSize(width, height);
}

void appWindowClientSize(int32_t& width, int32_t& height) {
  width = height = 0;
  if (g_app.window) g_app.window->clientSize(width, height);
}

void setAppWindowPosition(int32_t x, int32_t y) {
  if (g_app.window) g_app.window->setPosition(x, y);
}

void appWindowPosition(int32_t& x, int32_t& y) {
  x = y = 0;
  if (g_app.window) g_app.window->position(x, y);
}

void showMessageBox(const std::string& title, const std::string& text) {
  if (runBackends().showMessageBox(title, text)) return;
  // No box could be shown: the text must still reach the user.
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
}

} // namespace plat
