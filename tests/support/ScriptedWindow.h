#pragma once
// A headless window that plays a script of keys, mouse and joysticks: what the
// input tests of the input service and of the whole engine share.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "base/LogicalScreen.h"
#include "plat/App.h"
#include "plat/Input.h"
#include "support/EngineTestSupport.h"

class ScriptedWindow {
 public:
  // A headless window of the logical screen's size that plays the script.
  void open(const std::string& script) {
    const std::string path = folder.path() + "/input.script";
    std::ofstream(path) << script;
    scriptEnv.reset();
    scriptEnv = std::make_unique<ScopedEnv>("ZK5_SCRIPT", path.c_str());
    ASSERT_TRUE(plat::createAppWindow("input", 0, 0, kLogicalScreenWidth, kLogicalScreenHeight))
        << plat::appWindowError();
  }
  // Called once the engine that reads the window has gone.
  void close() {
    plat::clearScriptedInput();
    plat::destroyAppWindow();
  }

 private:
  TempFolder folder;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  ScopedEnv noLimit{"ZK5_MAX_FRAMES", nullptr};
  std::unique_ptr<ScopedEnv> scriptEnv;
};
