#pragma once
// A level document edited on the engine object, driven by scripted input the
// way the editor is driven in play: each frame the scripted keyboard's held
// keys and the window's mouse messages go through the input poll, every
// screen of the level takes its mouse point from the cursor, and the event
// dispatcher sends the frame's key, drag and click events to the object with
// the input focus. Typed keys repeat while held, by the input's own clock.
// The editor's icon sheets are painted flat, so that items without a skin
// of their own are hit-tested with their icons.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

#include "base/IntRect.h"
#include "base/V3.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObject.h"
#include "editor/ParallaxLayer.h"
#include "engine/Qel.h"
#include "game/WidgetFixture.h"
#include "gfx/QelGraphics.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "plat/Input.h"
#include "support/ScriptedWindow.h"
#include "support/game/ServicesOverride.h"

namespace editorinput {

class EditorInputTest : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  static constexpr double kStep = 0.0625;
  static constexpr int kLeftShift = 0x2A, kLeftCtrl = 0x1D;

  // The level the game root edits.
  struct Editing : ServicesOverride {
    SceneryLevel* currentLevel() override { return level; }
    EditorLevel* level = nullptr;
  };

  void SetUp() override {
    window.open("");
    WidgetTestOn::SetUp();
    // Window pixels are the logical screen's (y down in the window).
    engine->pQelGraphics->viewportRect = QelGraphics::ViewportRect{0, 0, 480, 800};
    for (const char* name : {"editor_icons", "editor_symbols"}) flatSheetOf(name, 24, 16);
    for (const char* name : {"editor_circle", "editor_x", "kolvenorstudios", "crystal", "tentacle"})
      flatSheetOf(name, 1, 32);
    flatSheetOf("cavePlant", 5, 32);
    level = new EditorLevel();
    editing.level = level;
    level->local_construct();
    // 1:1 with the logical screen, the level's origin at its centre.
    level->setCamera(0.0f, 0.0f, -400.0f);
    ASSERT_TRUE(EditorObject::isEditorActive());
    input().setInputMode(QelInput::INPUT_MOUSE);
    frame();
  }
  void TearDown() override {
    held.clear();
    plat::clearScriptedInput();
    editing.level = nullptr;
    delete level;
    level = nullptr;
    WidgetTestOn::TearDown();
    window.close();
  }

  QelInput& input() const { return *engine->pQelInput; }
  EventDispatcher& dispatcher() const { return *engine->pEventDispatcher; }
  ContextEditor& editor() const { return *level->editor; }

  // An item of the class in the list at the position, read in as a level's
  // items are.
  template <class T>
  T* add(QelBase* list, V3 at) {
    auto* item = new T();
    list->addChild(item);
    item->position = at;
    item->updateXform();
    item->netPostReplicate();
    item->netPostReplicateLate();
    return item;
  }

  // One frame with exactly these keys held: the poll, the screens' mouse
  // points, the dispatcher's events.
  void frame(std::initializer_list<int> keys = {}) {
    const std::set<int> now(keys);
    for (int code : held)
      if (!now.count(code)) plat::setScriptedKey(uint8_t(code), false);
    for (int code : now) plat::setScriptedKey(uint8_t(code), true);
    held = now;
    ++engine->frameNumber;
    engine->frameTimer.previousTime = 0.0;
    engine->frameTimer.currentTime = kStep;
    input().poll();
    level->updateMousePosition();
    for (int32_t i = 0; i < SceneryLevel::LAYER_COUNT; ++i)
      if (ParallaxLayer* layer = level->getLayer(i)) layer->updateMousePosition();
    dispatcher().update(level);
  }
  // The keys down for one frame, then up.
  void press(std::initializer_list<int> keys) {
    frame(keys);
    frame();
  }
  // The keys held for that many frames, then up.
  void hold(std::initializer_list<int> keys, int frames) {
    for (int k = 0; k < frames; ++k) frame(keys);
    frame();
  }
  // The window's mouse moves to where the level point is shown (in the
  // level's own screen, or that of the layer); the next frame sees it.
  void mouseAt(V3 point, const Context* screen = nullptr) {
    const V3 w = QelInput::logicalToWindow((screen ? screen : level)->worldToCursor(point));
    input().onWindowMouseMove(int32_t(std::lround(w.x)), int32_t(std::lround(w.y)));
  }
  // The left button at the level point, in one frame each way: what is under
  // it takes the focus.
  void clickAt(V3 point, const Context* screen = nullptr) {
    mouseAt(point, screen);
    frame();
    buttonAt(true, point, screen);
    frame();
    buttonAt(false, point, screen);
    frame();
  }
  void buttonAt(bool down, V3 point, const Context* screen = nullptr) {
    const V3 w = QelInput::logicalToWindow((screen ? screen : level)->worldToCursor(point));
    const int32_t x = int32_t(std::lround(w.x)), y = int32_t(std::lround(w.y));
    if (down) input().onWindowMouseDown(x, y, 0);
    else input().onWindowMouseUp(x, y, 0);
  }
  void focus(QelBase* object) { dispatcher().setFocus(object); }

  ScriptedWindow window;
  Editing editing;
  EditorLevel* level = nullptr;
  std::set<int> held;

 private:
  // A sheet of n flat skins, each size x size.
  void flatSheetOf(const char* name, int32_t n, int32_t size) {
    std::vector<IntRect> rects(size_t(n), IntRect{0, 0, size, size});
    sheet(name, uint32_t(size), uint32_t(size), rects, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
  }
};

}  // namespace editorinput
