#pragma once
// The application shell: opens the program's one window, runs its event loop,
// builds the engine and the game root once the window has the focus, runs one
// engine frame per turn of the loop, tears both down for a restart and when
// the window closes.

#include <memory>

#include "engine/GameRoot.h"
#include "plat/App.h"
#include "WMhooks.h"

class AppShell {
 public:
  explicit AppShell(GameRootFactory factory = nullptr);
  // Deletes a game root and an engine that are still there.
  ~AppShell();
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  // The program: the window, then the loop until the window has closed. The
  // exit code: 0, or 1 when no window could be made.
  int run();
  // Opens the window ("Zarnok QVLTR", 100 x 100 at 50, 50); false when it failed.
  bool openWindow();
  // One turn of the loop: the window's events go to the window procedure,
  // then the loop step runs. False once the window has closed.
  bool runLoopTurn();
  // The loop step: builds engine and game root when there are none and the
  // window has the focus, runs one frame, carries out a requested restart.
  // False when no screen is left.
  bool runApplicationFrame();
  // Builds the engine, then the game root.
  void createQEL();
  // Deletes the game root, then the engine, each when present.
  void destroyQEL();
  // Hands one window event to its hook; true when it was the close request,
  // after which the window is gone.
  bool windowProc(const plat::AppEvent& event);

  GameRootFactory gameRootFactory = nullptr;
  std::unique_ptr<GameRoot> gameRoot;
  // The window takes touch input.
  bool bTouchWindow = false;
  // The loop step tears engine and game down after its frame, so that the
  // next steps build them again in the same window.
  bool bRestartRequested = false;
  WMhooks hooks{*this};
};
