#pragma once
// The game root after its whole loading screen, in a headless window, with
// the start-up screens gone: the menu classes find their fonts, picture sheets
// and sounds. Frames run the input poll and the screen stack; the keys held
// in a frame are given to it, the pointer goes through the window's hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "game/LoaderFixture.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "menus/ContextMenu.h"
#include "plat/App.h"
#include "session/MyGlobal.h"
#include "support/ScriptedWindow.h"

namespace menutest {

class MenuFixture : public loadertest::LoaderFixture {
 protected:
  static constexpr double kStep = 0.0625;

  void SetUp() override {
    window.open("");
    LoaderFixture::SetUp();
    ContextMenu::MenuNavigationMode = ContextMenu::NAVIGATION_POINTER;
    ContextMenu::menuNavigationModeFrame = -1;
    ContextMenu::readingOrder = ReadingOrderLayout();
    root->initPreLoader();
    while (loader()->currentStep < Loader::STEP_COUNT) tick();
    ContextManager& m = manager();
    while (Context* top = m.getTop()) {
      m.BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    m.activeContext = m.topContext = nullptr;
    QelGraphics& g = *qel->pQelGraphics;
    g.viewportRect = QelGraphics::ViewportRect{0, 0, 480, 800};
    g.viewportWidth = 800;
    g.viewportHeight = 480;
    QelInput& in = input();
    in.bTrackKeyboard = false;
    in.bTrackJoystick = false;
    in.setInputMode(QelInput::INPUT_MOUSE);
  }
  void TearDown() override {
    ContextManager& m = manager();
    while (Context* top = m.getTop()) {
      m.BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    LoaderFixture::TearDown();
    window.close();
  }

  ContextManager& manager() const { return *root->contextManager; }
  QelInput& input() const { return *qel->pQelInput; }

  // One frame: the window's pointer messages, the poll, the keys held now,
  // the screen stack.
  void frame(std::initializer_list<int> held = {}) {
    plat::pumpAppEvents();
    plat::AppEvent e;
    QelInput& in = input();
    while (plat::pollAppEvent(e)) {
      switch (e.kind) {
        case plat::AppEventKind::MouseMove: in.onWindowMouseMove(e.x, e.y); break;
        case plat::AppEventKind::MouseDown: in.onWindowMouseDown(e.x, e.y, e.button); break;
        case plat::AppEventKind::MouseUp: in.onWindowMouseUp(e.x, e.y, e.button); break;
        default: break;
      }
    }
    ++qel->frameNumber;
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = kStep;
    in.poll();
    std::fill(std::begin(in.keyState), std::end(in.keyState), uint8_t(0));
    for (int k : held) in.keyState[k] = 0x80;
    manager().doTick(0.0, 0.0);
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }
  // A key pressed in one frame and released in the next.
  void press(int key) {
    frame({key});
    frame();
  }
  // The mouse at a cursor point of the logical screen (y up).
  void moveMouse(const V3& cursor) {
    const V3 w = QelInput::logicalToWindow(cursor);
    input().onWindowMouseMove(int32_t(w.x), int32_t(w.y));
  }
  void mouseButton(bool down, const V3& cursor) {
    const V3 w = QelInput::logicalToWindow(cursor);
    if (down) input().onWindowMouseDown(int32_t(w.x), int32_t(w.y), 0);
    else input().onWindowMouseUp(int32_t(w.x), int32_t(w.y), 0);
  }
  // The pointer moves to a point of the screen, goes down and comes up there.
  void pressAt(const Context* screen, const V3& world) {
    const V3 cursor = screen->worldToCursor(world);
    moveMouse(cursor);
    frame();
    mouseButton(true, cursor);
    frame();
    mouseButton(false, cursor);
    frame();
  }
  // Puts the screen on top and activates it.
  template <class Screen>
  Screen* push(Screen* screen) {
    manager().addContext(screen);
    frame();
    return screen;
  }
  std::vector<std::string> logFrom(const std::string& marker) const { return data.logLinesFrom(marker); }

  ScriptedWindow window;
};

} // namespace menutest
