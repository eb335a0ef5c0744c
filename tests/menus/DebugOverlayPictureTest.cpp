// The debug overlay with its three parts (the frame line, the clocks and
// counters, the frame-time and memory graphs) over a menu, drawn on the
// software device from fixed statistics, so that the picture shows the
// layout of the texts and the graphs alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/DebugOverlay.h"
#include "engine/Qel.h"
#include "file/MemoryFile.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Texture.h"
#include "menus/ContextMenu.h"
#include "menus/MenuButton.h"
#include "menus/MenuPicturesFixture.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace DebugOverlayPictureTest {

namespace {

// The resident byte totals, fixed for the picture and given back afterwards.
struct ResidentBytes {
  ResidentBytes(int32_t textures, int32_t images, int32_t sounds, int32_t streams, int32_t files)
      : saved{residentTextureBytes, residentMemoryImageFileBytes, residentSoundBytes, residentStreamBytes,
              residentMemoryFileBytes} {
    set(textures, images, sounds, streams, files);
  }
  ~ResidentBytes() { set(saved[0], saved[1], saved[2], saved[3], saved[4]); }
  static void set(int32_t textures, int32_t images, int32_t sounds, int32_t streams, int32_t files) {
    residentTextureBytes = textures;
    residentMemoryImageFileBytes = images;
    residentSoundBytes = sounds;
    residentStreamBytes = streams;
    residentMemoryFileBytes = files;
  }
  int32_t saved[5];
};

class DebugOverlayPictureTest : public menutest::MenuPicturesFixture {};

TEST_F(DebugOverlayPictureTest, AllThreePartsOverAMenu) {
  auto* screen = push(new ContextMenu());
  screen->bDeleteWhenDone = true;
  for (int k = 0; k < 3; ++k) {
    auto* button = new MenuButton(V3(0, 100.0f - 90.0f * float(k), 0), u"Button", u"");
    button->setWidth(240);
    screen->addItem(button);
  }
  frames(3);

  Qel& e = *qel;
  constexpr int kMB = 1 << 20;
  const ResidentBytes fixed(6 * kMB, 3 * kMB / 2, kMB, kMB / 2, 300 * 1024);
  e.frameNumber = 700;
  e.fps = 60.0;
  e.workRate = 125.0;
  e.totalWorkTime = 5.6;
  e.frameTimer.period = 0.016;
  e.frameTimer.accuracy = 0.0004;
  e.frameTimer.currentTime = 11.6875;
  PhaseStamps& t = e.phaseStamps;
  t.afterWait = 11.600;
  t.afterInput = 11.601;
  t.tickStart = 11.601;
  t.afterTick = 11.604;
  t.afterConsole = 11.605;
  t.afterRender = 11.609;
  t.hud = 0.001;
  t.beforePresent = 11.590;
  t.beforeWait = 11.592;
  const int32_t counters[COUNTER_COUNT] = {120, 96, 4000, 14, 300000, 25, 40, 180, 60};
  std::copy(std::begin(counters), std::end(counters), std::begin(e.shownCounters));
  std::copy(std::begin(counters), std::end(counters), std::begin(e.FrameCounters));
  // Work that rises and falls over the frames, memory that grows in steps.
  for (int k = 0; k < FrameHistory::SIZE; ++k) {
    e.frameHistory.workMs[k] = 4 + (k * 7) % 23;
    e.frameHistory.textureBytes[k] = (4 + k / 128) * kMB;
    e.frameHistory.memoryImageFileBytes[k] = 3 * kMB / 2;
    e.frameHistory.streamBytes[k] = kMB / 2;
    e.frameHistory.soundBytes[k] = kMB;
  }
  e.pQelInput->setCursorPosition(V3(-100.0f, 50.0f, 0.0f));
  e.debugLevel = 7;
  kit.clear(0xFF000000u);
  screen->doRender();
  DebugOverlay::draw(e);
  e.debugLevel = 0;
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "debug_overlay", kit.backBuffer()));
}

} // namespace

} // namespace DebugOverlayPictureTest
