#pragma once
// The menu frame of the menu benchmarks, drawn headless at 800 x 480 over the
// data that the build writes beside the program: a screen of twelve captioned
// buttons and a panel, under a YES / NO message box (which draws the screen
// beneath it first), on the engine and game root after the whole loading screen.

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGameFolder.h"
#include "base/Format.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "language/Language.h"
#include "menus/ContextMenu.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuButton.h"
#include "menus/MenuPanel.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

// The engine, its game root through the whole loading screen, and the menu on
// the stack; its own data folder, the headless backends and one drawing thread.
class MenuFrame {
 public:
  explicit MenuFrame(const char* folderPattern = "/tmp/bench_menu_frame.XXXXXX") {
    folder_ = makeHeadlessGameFolder(folderPattern);
    engine_ = std::make_unique<Qel>();
    root_ = std::make_unique<MyGlobal>();
    root_->initPreLoader();
    auto* loader = static_cast<Loader*>(root_->contextManager->pFirstChild);
    while (loader->currentStep < Loader::STEP_COUNT) tick();
    ContextManager& manager = *root_->contextManager;
    while (Context* top = manager.getTop()) {
      manager.BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    manager.activeContext = manager.topContext = nullptr;

    auto* menu = new ContextMenu();
    menu->bDeleteWhenDone = true;
    menu->addChild(new MenuPanel(V3(0, 0, 0), 700, 420, false, u"Options"));
    for (int k = 0; k < 12; ++k) {
      const float x = k % 2 == 0 ? -170.0f : 170.0f, y = 150.0f - float(k / 2) * 55.0f;
      auto* button = new MenuButton(V3(x, y, 0), formatString(u"Button %d", k + 1), u"");
      button->setWidth(300);
      menu->addItem(button);
    }
    manager.addContext(menu);
    tick();
    const Language& language = *qel->pLanguage;
    auto* box = new ContextMessageBox();
    box->text = language.getText(u"CONFIRM");
    box->firstButtonText = language.getText(u"YES");
    box->secondButtonText = language.getText(u"NO");
    box->result = &answer_;
    box->build();
    manager.addContext(box);
    tick();
  }
  ~MenuFrame() {
    root_.reset();
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  MenuFrame(const MenuFrame&) = delete;
  MenuFrame& operator=(const MenuFrame&) = delete;

  bool ready() const {
    const QelGraphics& g = *qel->pQelGraphics;
    return g.dxDevice && g.backBufferWidth == 800 && g.backBufferHeight == 480;
  }
  // The frame's clear, done at once.
  void clear() {
    QelGraphics& g = *qel->pQelGraphics;
    g.beginFrame();
    g.dxDevice->flush();
  }
  void draw() {
    draw([] {});
  }
  // The frame with more drawn over the screen stack before the scene ends.
  template <class After>
  void draw(After after) {
    QelGraphics& g = *qel->pQelGraphics;
    g.dxDevice->beginScene();
    g.beginFrame();
    root_->contextManager->doRender();
    after();
    g.dxDevice->endScene();
    g.flip();
  }

 private:
  void tick() {
    qel->frameTimer.previousTime = qel->frameTimer.currentTime;
    qel->frameTimer.currentTime += 0.016;
    ++qel->frameNumber;
    root_->contextManager->doTick(0.0, 0.0);
  }

  std::string folder_;
  std::unique_ptr<Qel> engine_;
  std::unique_ptr<MyGlobal> root_;
  int answer_ = -1;
};
