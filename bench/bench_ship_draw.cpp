// Ships on one core through the engine's own path on the software drawing
// device at the logical screen (800 x 480): the tick and draw of 4 spaceship
// models with their exhausts (side flames, flame sprites and particles at high
// detail) and 16 exhaust jets of 20 elements, one frame a 60 Hz step. The
// baseline, measured in the same run, is the empty frame (clear and present).
// The budget is a tenth of a 60 Hz frame, 1.67 ms. The sheets are made here,
// so the frame does not depend on the generated pictures.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "BenchEngine.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/ExhaustParticles.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/ScreenView.h"
#include "gfx/Texture.h"
#include "plat/Gfx.h"
#include "ship/SpaceshipModel.h"

namespace bench_ship_draw {

namespace {

constexpr double kStep = 1.0 / 60;

// A sheet of cells x cells frames of size x size texels, each a soft disc of
// the colour, registered as name and name:index.
Texture* addSheet(const char16_t* name, int size, int cells, uint32_t rgb) {
  const int side = size * cells;
  Texture* t = new Texture(side, side, 0);
  MemoryImageFile image{side, side};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = float(x % size) - float(size - 1) / 2, dy = float(y % size) - float(size - 1) / 2;
      const float a = std::fmax(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy) / float(size));
      image.pImageData[y * side + x] = uint32_t(a * 255.0f) << 24 | rgb;
    }
  }
  t->copyImageData(&image, nullptr, nullptr);
  t->bHasAlpha = true;
  for (Skin* s : t->skins) s->release();
  t->skins.clear();
  for (int k = 0; k < cells * cells; ++k) {
    Quad* q = new Quad();
    q->pTexture = t;
    const int left = size * (k % cells), top = size * (k / cells);
    q->setTextureRect(IntRect{left, top, top + size, left + size});
    t->skins.push_back(q);
    qel->pResourceManager->addResource(q, formatString(u"%s:%d", UString(name), k));
  }
  qel->pResourceManager->addResource(t, UString(name));
  return t;
}

class ShipFrame {
 public:
  ShipFrame() : bench_(800, 480) {
    EffectHooks::detailSetting = [] { return 1; };
    for (const char16_t* name : {u"spaceshipClassicPlain", u"spaceshipClassicCockpit", u"spaceshipClassicSpecular",
                                 u"spaceshipClassicPaintjobFuselageB", u"spaceshipClassicPaintjobPodsC",
                                 u"spaceshipClassicPaintjobWingB"})
      sheets_.push_back(addSheet(name, 64, 4, 0xC0C8D0u));
    sheets_.push_back(addSheet(u"exhaustSpaceship", 32, 2, 0xFFA040u));
    sheets_.push_back(addSheet(u"particleExhaust", 8, 1, 0xFFFFFFu));
    screen_ = std::make_unique<Context>();
    engine_->pCurrentContext = screen_.get();
    ScreenView::current = screen_.get();
    gameRandomSeed = 1;
    for (int i = 0; i < 4; ++i) {
      auto& m = *models_.emplace_back(std::make_unique<SpaceshipModel>());
      m.setPaintColours(0xFFC0C8D0u, 0xFF40C0FFu, 0xFFE04020u, 0xFF20C060u, 0xFFF0C020u, 0x80FFFFFFu, 0x40FFFFFFu,
                        0xFFFFA040u, 0xFFFFF0C0u);
      m.applyPaintJobs(2, 3, 2);
      m.setPosition(-300.0f + 200.0f * float(i), 100.0f, 0.0f);
      m.exhaust.setThrust(16.0f, 1.0f + 0.5f * float(i));
    }
    for (int i = 0; i < 16; ++i) {
      auto& jet = *jets_.emplace_back(std::make_unique<ExhaustParticles>(20));
      jet.nozzle = V3(-350.0f + 45.0f * float(i), -120.0f, 0.0f);
      jet.direction = -1.5708f + 0.1f * float(i % 4);
      jet.colour = 0xFFFFC080u;
    }
  }
  ~ShipFrame() {
    jets_.clear();
    models_.clear();
    EffectHooks::detailSetting = nullptr;
    ScreenView::current = nullptr;
    engine_->pCurrentContext = nullptr;
    screen_.reset();
    for (Texture* t : sheets_) delete t;
  }

  // One frame; the ships and jets ticked and drawn unless empty.
  void frame(bool empty) {
    time_ += kStep;
    if (!empty) {
      for (size_t i = 0; i < models_.size(); ++i) {
        SpaceshipModel& m = *models_[i];
        m.rotation.z = float(time_) + float(i);
        m.updateXform();
        m.setBank(float(std::sin(time_ * 2.0 + double(i))), 0);
        m.tick(time_, kStep);
      }
      for (auto& jet : jets_) jet->tick(time_, kStep);
    }
    bench_.drawScreenFrame(*screen_, [&] {
      if (empty) return;
      for (auto& m : models_) m->render();
      for (auto& jet : jets_) jet->render();
    });
  }

 private:
  // First, so that it goes last.
  BenchEngine bench_;
  Qel* engine_ = &bench_.engine();
  std::vector<Texture*> sheets_;
  std::unique_ptr<Context> screen_;
  std::vector<std::unique_ptr<SpaceshipModel>> models_;
  std::vector<std::unique_ptr<ExhaustParticles>> jets_;
  double time_ = 0.0;
};

void shipFrames(benchmark::State& state, bool empty) {
  setenv("ZK5_DRAW_THREADS", "1", 1);
  {
    ShipFrame scene;
    for (auto _ : state) scene.frame(empty);
  }
  unsetenv("ZK5_DRAW_THREADS");
  state.counters["budget_ms"] = 1000.0 / 60.0 / 10.0;
}

void BM_EmptyFrameBaseline(benchmark::State& state) { shipFrames(state, true); }
ZK5_BENCHMARK(BM_EmptyFrameBaseline)->Unit(benchmark::kMillisecond);

void BM_FourShipsAndSixteenJets(benchmark::State& state) { shipFrames(state, false); }
ZK5_BENCHMARK(BM_FourShipsAndSixteenJets)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace bench_ship_draw
