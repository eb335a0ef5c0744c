#pragma once
// The window hooks: they hand the window's events to the engine (the focus
// flag, the typed character; the mouse and the contacts to the input service,
// which keeps their life cycle) and end the program when the window closes.
// Each does nothing while there is no engine, and the input hooks nothing
// while the engine has no input service.

#include <cstdint>

#include "plat/App.h"

class AppShell;

class WMhooks {
 public:
  explicit WMhooks(AppShell& shell) : shell(shell) {}

  // Deletes the game root and the engine, then opens the document the game
  // left behind.
  void windowClosed();
  void windowFocusGained();
  void windowFocusLost();
  void character(char16_t code);
  // x, y in client pixels; button 0 left, 1 right, 2 middle.
  void mouseButtonDown(int32_t x, int32_t y, int button);
  void mouseButtonUp(int32_t x, int32_t y, int button);
  void mouseMove(int32_t x, int32_t y);
  // 120 per notch.
  void mouseWheel(int delta);
  // The platform's contact records, handed on as they come.
  void touchDown(const plat::TouchPoint& point);
  void touchMove(const plat::TouchPoint& point);
  void touchUp(const plat::TouchPoint& point);

 private:
  AppShell& shell;
};
