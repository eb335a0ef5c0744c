// A menu frame drawn headless on one core at 800 x 480 with point filtering,
// over the data that the build writes beside the program: a screen of twelve
// captioned buttons and a panel, under a YES / NO message box (which draws the
// screen beneath it first). Reported beside the frame's clear alone; the whole
// frame should stay under 2 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "BenchGameFolder.h"
#include "base/Format.h"
#include "base/StringUtils.h"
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

namespace bench_menu_frame {

namespace {

// The engine, its game root through the whole loading screen, and the menu on
// the stack; its own data folder, the headless backends and one drawing thread.
class MenuFrame {
 public:
  MenuFrame() {
    folder_ = makeHeadlessGameFolder("/tmp/bench_menu_frame.XXXXXX");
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
    QelGraphics& g = *qel->pQelGraphics;
    g.dxDevice->beginScene();
    g.beginFrame();
    root_->contextManager->doRender();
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

void BM_MenuClearBaseline(benchmark::State& state) {
  MenuFrame frame;
  if (!frame.ready()) {
    state.SkipWithError("no 800 x 480 device");
    return;
  }
  for (auto _ : state) frame.clear();
}
ZK5_BENCHMARK(BM_MenuClearBaseline)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  MenuFrame frame;
  if (!frame.ready()) {
    state.SkipWithError("no 800 x 480 device");
    return;
  }
  for (auto _ : state) frame.draw();
}
ZK5_BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace bench_menu_frame
