// A menu frame's backdrop and overlays through the engine's own path on the
// software drawing device at 800 x 480: the scrolling starfield tiled behind,
// the pointer, and the screen fade at level 0.5 with its soft edges (high
// detail). The starfield and pointer sheets are made here, so the frame does
// not depend on the generated pictures.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "BenchEngine.h"
#include "base/StringUtils.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/ScreenView.h"
#include "gfx/Texture.h"
#include "menus/MousePointer.h"
#include "menus/ScreenFade.h"
#include "plat/Gfx.h"
#include "ingame/StarfieldBackground.h"

namespace bench_fade_frame {

namespace {

// A sheet of one skin over the whole picture, registered as name and name:0.
Texture* addSheet(const char16_t* name, int size, uint32_t (*paint)(int, int)) {
  Texture* t = new Texture(size, size, 0);
  MemoryImageFile image{size, size};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.pImageData[y * size + x] = paint(x, y);
  t->copyImageData(&image, nullptr, nullptr);
  t->bHasAlpha = true;
  for (Skin* s : t->skins) s->release();
  t->skins.clear();
  Quad* q = new Quad();
  q->pTexture = t;
  q->setTextureRect(IntRect{0, 0, size, size});
  t->skins.push_back(q);
  qel->pResourceManager->addResource(t, UString(name));
  qel->pResourceManager->addResource(q, UString(name) + u":0");
  return t;
}

class FadeFrame {
 public:
  FadeFrame() : bench_(800, 480) {
    sheets_.push_back(addSheet(u"starfieldZK5", 256, [](int x, int y) {
      return (x * 7 + y * 13) % 97 == 0 ? 0xFFFFFFFFu : 0xFF000010u;
    }));
    sheets_.push_back(addSheet(u"mousePointer", 32, [](int x, int y) { return x + y < 32 ? 0xFFE0A020u : 0u; }));
    screen_ = std::make_unique<Context>();
    engine_->pCurrentContext = screen_.get();
    ScreenView::current = screen_.get();
    stars_ = std::make_unique<StarfieldBackground>(false);
    stars_->scrollSpeed.set(40.0f);
    pointer_ = std::make_unique<MousePointer>();
    fade_ = std::make_unique<ScreenFade>();
    fade_->level = fade_->target = 0.5f;
  }
  ~FadeFrame() {
    fade_.reset();
    pointer_.reset();
    stars_.reset();
    ScreenView::current = nullptr;
    engine_->pCurrentContext = nullptr;
    screen_.reset();
    for (Texture* t : sheets_) delete t;
  }

  void frame() {
    stars_->tick(0.0, 1.0 / 60.0);
    pointer_->tick(0.0, 1.0 / 60.0);
    fade_->tick(0.0, 1.0 / 60.0);
    bench_.drawScreenFrame(*screen_, [&] {
      stars_->render();
      pointer_->render();
      fade_->render();
    });
  }

 private:
  // First, so that it goes last.
  BenchEngine bench_;
  Qel* engine_ = &bench_.engine();
  std::vector<Texture*> sheets_;
  std::unique_ptr<Context> screen_;
  std::unique_ptr<StarfieldBackground> stars_;
  std::unique_ptr<MousePointer> pointer_;
  std::unique_ptr<ScreenFade> fade_;
};

void BM_FadeStarfieldPointerFrame(benchmark::State& state) {
  setenv("ZK5_DRAW_THREADS", "1", 1);
  FadeFrame scene;
  for (auto _ : state) scene.frame();
  unsetenv("ZK5_DRAW_THREADS");
}
ZK5_BENCHMARK(BM_FadeStarfieldPointerFrame)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace bench_fade_frame
