// The editor's picture board (tick and draw) headless at 1280 x 768 over the
// data that the build writes beside the program: every skin of the
// catalogue as an icon, the marker blinking on the current one and the
// pointer over an icon, whose name follows it. Set against the busy frame in
// the same run: the board may take at most half of it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "BenchGameFolder.h"
#include "SceneOverBusyFrame.h"
#include "editor/EditorIconLabel.h"
#include "editor/EditorMarkerOverlay.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "gfx/Skin.h"
#include "input/QelInput.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

namespace bench_picture_board {

namespace {

constexpr double kMostOfBusy = 0.5;
constexpr int kFrames = 60;

// The edited object: a skin field.
struct EditedItem : QelBase {
  Skin* skin = nullptr;
};

class PictureBoardScene {
 public:
  PictureBoardScene() {
    folder_ = makeHeadlessGameFolder("/tmp/bench_picture_board.XXXXXX", 1280, 768);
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
    board_ = std::make_unique<EditorMarkerOverlay>();
    board_->setTarget(&item_, &item_.skin, Skin::staticClass());
    icons_ = board_->getChildCount();
    // The current value and the pointer on icons in view.
    int n = 0;
    for (BasicLink* p = board_->pFirstChild; p && n < 12; p = p->pNext, ++n) {
      auto* label = static_cast<EditorIconLabel*>(static_cast<QelBase*>(p));
      if (n == 5) item_.skin = label->icon.pSkin;
      if (n == 11) pointerAt_ = label->icon.position;
    }
    manager.addContext(board_.get());
    tick();
    const V3 cursor = board_->worldToCursor(pointerAt_);
    const V3 w = QelInput::logicalToWindow(cursor);
    qel->pQelInput->onWindowMouseMove(int32_t(w.x), int32_t(w.y));
    for (int k = 0; k < 3; ++k) tick();
  }
  ~PictureBoardScene() {
    if (board_ && board_->getParent()) root_->contextManager->BasicLink::removeChild(board_.get());
    root_->contextManager->activeContext = root_->contextManager->topContext = nullptr;
    board_.reset();
    root_.reset();
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  PictureBoardScene(const PictureBoardScene&) = delete;
  PictureBoardScene& operator=(const PictureBoardScene&) = delete;

  std::string reach() const {
    const QelGraphics& g = *qel->pQelGraphics;
    if (!g.dxDevice || g.backBufferWidth != 1280 || g.backBufferHeight != 768) return "no 1280 x 768 device";
    if (icons_ < 12 || !item_.skin) return "the catalogue holds too few skins";
    return root_->contextManager->getTop() == board_.get() ? "" : "the board is not on top";
  }
  int icons() const { return icons_; }
  // The median of kFrames frames.
  double milliseconds() {
    StepTimes t;
    for (int k = 0; k < kFrames; ++k) t.time([&] { frame(); });
    return t.median();
  }

 private:
  void frame() {
    tick();
    QelGraphics& g = *qel->pQelGraphics;
    g.dxDevice->beginScene();
    g.beginFrame();
    root_->contextManager->doRender();
    g.dxDevice->endScene();
    g.flip();
  }
  void tick() {
    qel->frameTimer.previousTime = qel->frameTimer.currentTime;
    qel->frameTimer.currentTime += 0.016;
    ++qel->frameNumber;
    qel->pQelInput->poll();
    root_->contextManager->doTick(0.0, 0.0);
  }

  std::string folder_;
  std::unique_ptr<Qel> engine_;
  std::unique_ptr<MyGlobal> root_;
  std::unique_ptr<EditorMarkerOverlay> board_;
  EditedItem item_;
  V3 pointerAt_;
  int icons_ = 0;
};

double g_ratio = 0.0;

void BM_PictureBoardOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) {
    g_ratio = sceneOverBusyFrame<PictureBoardScene>(
        state, 30, SceneBound{"picture board of every skin", "board_ms", "at most", kMostOfBusy},
        [&state](PictureBoardScene& scene) { state.counters["icons"] = scene.icons(); });
  }
}
ZK5_BENCHMARK(BM_PictureBoardOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfBusy ? 0 : 1; });

}  // namespace bench_picture_board
