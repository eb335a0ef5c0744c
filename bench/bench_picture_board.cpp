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
#include "LoadedGameScreens.h"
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
  PictureBoardScene() : game_("/tmp/bench_picture_board.XXXXXX", 1280, 768, 0.016) {
    ContextManager& manager = game_.manager();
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
    if (board_ && board_->getParent()) game_.manager().BasicLink::removeChild(board_.get());
    game_.manager().activeContext = game_.manager().topContext = nullptr;
  }
  PictureBoardScene(const PictureBoardScene&) = delete;
  PictureBoardScene& operator=(const PictureBoardScene&) = delete;

  std::string reach() const {
    if (!LoadedGameScreens::drawsAt(1280, 768)) return "no 1280 x 768 device";
    if (icons_ < 12 || !item_.skin) return "the catalogue holds too few skins";
    return game_.manager().getTop() == board_.get() ? "" : "the board is not on top";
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
    game_.draw();
  }
  void tick() { game_.tick(0.016, true); }

  LoadedGameScreens game_;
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
