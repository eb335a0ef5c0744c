#pragma once
// The engine in its headless window with the application shell's window hooks,
// which feed it mouse and touch input between frames.

#include "AppShell.h"
#include "support/engine/EngineInputFixture.h"

class ShellInputTest : public EngineInputTest {
 protected:
  // The engine goes before the shell, which would otherwise delete it itself.
  ~ShellInputTest() override {
    top.reset();
    engine.reset();
  }

  AppShell shell;
  WMhooks& hooks = shell.hooks;
};
