/*
 * Runs the program as a loop of turns: each turn drains the window's events into the hooks, then
 * runs one engine frame. The engine and game root are built by the first frame step that finds the
 * window focused, not when the window opens. The loop ends when a Close event has been handled; a
 * frame that has no screen left only asks for that close.
 */
#include "AppShell.h"

#include <cstdio>

#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"
#include "input/QelInput.h"

namespace {
void logAs(const char16_t* name, const UString& message) {
  // Without a current logger the message is dropped.
  if (Logger* logger = Logger::current()) logger->log(u"%s(): %s", name, message);
}
} // namespace

AppShell::AppShell(GameRootFactory factory) : gameRootFactory(factory) {}

AppShell::~AppShell() { destroyQEL(); }

int AppShell::run() {
  if (!openWindow()) {
    std::fprintf(stderr, "No window could be opened: %s\n", plat::appWindowError().c_str());
    return 1;
  }
  while (runLoopTurn()) {
  }
  return 0;
}

bool AppShell::openWindow() {
  if (!plat::createAppWindow("Zarnok QVLTR", 50, 50, 100, 100)) return false;
  // Touch contacts reach the window as their own events, and the window
  // system's mouse events made from touch never arrive.
  bTouchWindow = true;
  return true;
}

bool AppShell::runLoopTurn() {
  plat::beginAppFrame();
  plat::pumpAppEvents();
  plat::AppEvent event;
  // A Close event ends the turn at once, so neither later events nor a frame run after the window
  // is destroyed.
  while (plat::pollAppEvent(event))
    if (windowProc(event)) return false;
  if (!runApplicationFrame()) plat::requestAppClose();
  return true;
}

bool AppShell::windowProc(const plat::AppEvent& event) {
  using plat::AppEventKind;
  switch (event.kind) {
    case AppEventKind::Close:
      // The hook runs while the window still exists.
      hooks.windowClosed();
      plat::destroyAppWindow();
      return true;
    case AppEventKind::FocusGained: hooks.windowFocusGained(); break;
    case AppEventKind::FocusLost: hooks.windowFocusLost(); break;
    case AppEventKind::Character: hooks.character(event.character); break;
    case AppEventKind::MouseMove: hooks.mouseMove(event.x, event.y); break;
    case AppEventKind::MouseDown: hooks.mouseButtonDown(event.x, event.y, event.button); break;
    case AppEventKind::MouseUp: hooks.mouseButtonUp(event.x, event.y, event.button); break;
    case AppEventKind::MouseWheel: hooks.mouseWheel(event.wheelDelta); break;
    case AppEventKind::TouchDown:
    case AppEventKind::TouchMove:
    case AppEventKind::TouchUp:
      if (!bTouchWindow) break;
      // Each flag on its own, in this order.
      if (event.touch.flags & plat::TouchFlag::Down) hooks.touchDown(event.touch);
      if (event.touch.flags & plat::TouchFlag::Up) hooks.touchUp(event.touch);
      if (event.touch.flags & plat::TouchFlag::Move) hooks.touchMove(event.touch);
      break;
    case AppEventKind::KeyDown:
    case AppEventKind::KeyUp:
    case AppEventKind::JoystickAxis:
    case AppEventKind::JoystickButtonDown:
    case AppEventKind::JoystickButtonUp:
      // The keyboard and the joysticks are the input service's own devices.
      break;
  }
  return false;
}

bool AppShell::runApplicationFrame() {
  if (!qel) {
    // Nothing is built while the program starts in the background.
    if (!plat::appWindowHasFocus()) {
      // The pause keeps the waiting loop from spinning; returning true matters, since false would
      // request the close.
      sleepMs(100);
      return true;
    }
    createQEL();
  }
  // Without a factory there is no game root, and the engine runs its frames with no context
  // manager.
  qel->frame(gameRoot ? gameRoot->getContextManager() : nullptr);
  // Checked before the restart, so running out of screens wins when both happen in one frame.
  if (gameRoot && gameRoot->isNoScreenLeft()) return false;
  if (gameRoot && qel->pQelInput->wasFullScreenSwitchPressed()) gameRoot->onFullScreenSwitch();
  if (gameRoot && gameRoot->isRestartRequested()) bRestartRequested = true;
  // The teardown waits until the frame has returned and the game root has been queried, so neither
  // is destroyed while in use.
  if (bRestartRequested) {
    destroyQEL();
    bRestartRequested = false;
  }
  return true;
}

void AppShell::createQEL() {
  // The engine comes first so that it already exists when the factory builds the game root.
  qel = new Qel();
  // The game root's first start-up phase builds the class array.
  if (gameRootFactory) gameRoot = gameRootFactory();
  logAs(u"createQEL", u"Entering game loop.");
}

void AppShell::destroyQEL() {
  // Reverse order of creation: the game root's destructor runs while the engine is still there.
  gameRoot.reset();
  delete qel;
}
