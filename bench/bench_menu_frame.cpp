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
#include "MenuFrame.h"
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
