#pragma once
// The engine and the game root through the whole loading screen, headless in
// a data folder of its own, with the screen stack emptied: the base of the
// benches that tick and draw screens of the game as the game does, one stack
// frame at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGameFolder.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

class LoadedGameScreens {
 public:
  // The folder from the template ("/tmp/name.XXXXXX"), a width x height
  // window, the loading screen ticked at loadStep seconds a frame.
  LoadedGameScreens(const char* folderPattern, int32_t width, int32_t height, double loadStep) {
    folder_ = makeHeadlessGameFolder(folderPattern, width, height);
    engine_ = std::make_unique<Qel>();
    root_ = std::make_unique<MyGlobal>();
    root_->initPreLoader();
    auto* loader = static_cast<Loader*>(root_->contextManager->pFirstChild);
    while (loader->currentStep < Loader::STEP_COUNT) tick(loadStep);
    ContextManager& stack = manager();
    while (Context* top = stack.getTop()) {
      stack.BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    stack.activeContext = stack.topContext = nullptr;
  }
  ~LoadedGameScreens() {
    root_.reset();
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  LoadedGameScreens(const LoadedGameScreens&) = delete;
  LoadedGameScreens& operator=(const LoadedGameScreens&) = delete;

  MyGlobal& root() const { return *root_; }
  ContextManager& manager() const { return *root_->contextManager; }

  // Whether the device is width x height.
  static bool drawsAt(int32_t width, int32_t height) {
    const QelGraphics& g = *qel->pQelGraphics;
    return g.dxDevice && g.backBufferWidth == width && g.backBufferHeight == height;
  }

  // The engine's frame clock on by step seconds, the input polled when asked,
  // and the stack ticked.
  void tick(double step, bool bPollInput = false) {
    qel->frameTimer.previousTime = qel->frameTimer.currentTime;
    qel->frameTimer.currentTime += step;
    ++qel->frameNumber;
    if (bPollInput) qel->pQelInput->poll();
    manager().doTick(0.0, 0.0);
  }

  // One presented frame of the stack.
  void draw() {
    QelGraphics& g = *qel->pQelGraphics;
    g.dxDevice->beginScene();
    g.beginFrame();
    manager().doRender();
    g.dxDevice->endScene();
    g.flip();
  }

 private:
  std::string folder_;
  std::unique_ptr<Qel> engine_;
  std::unique_ptr<MyGlobal> root_;
};
