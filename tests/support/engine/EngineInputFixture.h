#pragma once
// An engine in a headless window of the logical screen's size, with scripted
// keys and joysticks, polled or run a whole frame at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "file/MemoryIniFile.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "plat/App.h"
#include "plat/Input.h"
#include "support/EngineTestSupport.h"
#include "support/ScriptedWindow.h"

class EngineInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openWindow("");
    build();
  }
  void TearDown() override {
    top.reset();
    engine.reset();
    window.close();
  }

  // A headless window of 800 x 480 that plays the script.
  void openWindow(const std::string& script) {
    window.open(script);
  }
  // A new engine; its first poll takes the devices.
  void build() {
    engine.reset();
    engine = std::make_unique<Qel>();
    // The tests' positions assume the whole 800 x 480 window as the viewport.
    engine->pQelGraphics->viewportRect = QelGraphics::ViewportRect{0, 0, 480, 800};
    top = std::make_unique<Context>();
    poll();
  }
  // The engine goes first: it saves its configuration when it is deleted.
  void writeUserConfig(const std::string& text) {
    top.reset();
    engine.reset();
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary) << "\xEF\xBB\xBF" << text;
  }
  QelInput& input() const { return *engine->pQelInput; }
  // One poll with that time step, numbered as the frame numbers it.
  void poll(double step = 0.0625) {
    engine->frameTimer.previousTime = 0.0;
    engine->frameTimer.currentTime = step;
    ++engine->frameNumber;
    engine->pQelInput->poll();
  }
  // One whole ticking frame with the top object.
  void frame() { engine->frame(top.get()); }
  void setKeys(std::initializer_list<int> codes, bool down) {
    for (int code : codes) plat::setScriptedKey(uint8_t(code), down);
  }

  TestDataFolder data;
  FakeClock clock;
  ScriptedWindow window;
  std::unique_ptr<Qel> engine;
  std::unique_ptr<Context> top;
};
