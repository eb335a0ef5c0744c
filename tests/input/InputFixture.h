#pragma once
// The input service on a small engine state, in a headless window of the
// logical screen's size that plays a script of keys and joysticks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/IntRect.h"
#include "base/LogicalScreen.h"
#include "file/MemoryIniFile.h"
#include "input/QelInput.h"
#include "plat/App.h"
#include "plat/Input.h"
#include "support/EngineTestSupport.h"
#include "support/ScriptedWindow.h"
#include "support/file/TestCore.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openWindow("");
    build();
  }
  void TearDown() override {
    engine.reset();
    window.close();
  }

  // A headless window of the logical screen's size that plays the script.
  void openWindow(const std::string& script) {
    window.open(script);
  }
  // A new input service; its first poll takes the devices.
  void build() {
    engine.reset();
    engine = std::make_unique<TestCore>();
    engine->pViewportRect = &viewport;
    engine->pQelInput = new QelInput();
    poll();
  }
  // The state goes first: it saves its configuration when it is deleted.
  void writeUserConfig(const std::string& text) {
    engine.reset();
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary) << "\xEF\xBB\xBF" << text;
  }
  QelInput& input() const { return *engine->pQelInput; }
  // One poll with that time step, numbered as the frame numbers it.
  void poll(double step = 0.0625) {
    engine->timeStep = step;
    ++engine->frameNumber;
    engine->pQelInput->poll();
  }
  void setKeys(const std::vector<int>& codes, bool down) {
    for (int code : codes) plat::setScriptedKey(uint8_t(code), down);
  }

  TestDataFolder data;
  FakeClock clock;
  ScriptedWindow window;
  // The tests' positions assume the whole window as the viewport.
  IntRect viewport{0, 0, kLogicalScreenHeight, kLogicalScreenWidth};
  // The engine state the service reads: a small one of the test's own.
  std::unique_ptr<TestCore> engine;
};
