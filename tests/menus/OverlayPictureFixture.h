#pragma once
// The menu pictures' device and sheets, with the in-game overlays' sheets
// painted too (four bubble frames with a dark rim, a pointer), and one tick
// of a screen with the keys and the character of that frame.

#include <algorithm>
#include "support/TestsFolder.h"
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>

#include "menus/MenuPicturesFixture.h"
#include "support/GoldenImage.h"

namespace overlaytest {

class OverlayPictureFixture : public menutest::MenuPicturesFixture {
 protected:
  // The engine step of tickScreen.
  static constexpr double kTick = 0.025;

  void SetUp() override {
    MenuPicturesFixture::SetUp();
    paintSheet(u"gui-game-speechBubble", 256, 64, [](int x, int y, int, int) {
      const int lx = x % 64;
      const bool edge = lx < 3 || lx >= 61 || y < 3 || y >= 61;
      const uint32_t fills[] = {0xFFF0F0E0u, 0xFFE0F0F0u, 0xFFF0E0F0u, 0xFFE0E0E0u};
      return edge ? 0xFF202020u : fills[x / 64];
    });
    paintSheet(u"mousePointer", 64, 32, [](int x, int y, int, int) {
      return x % 32 < 12 && y < 16 && x % 32 <= y ? 0xFFFFFF00u : 0u;
    });
  }

  static std::string goldenFolder() {
    return zk5test::goldenFolderOf("game");
  }

  // One tick of the screen at the engine step: the keys held now (the input's
  // previous table is the last tick's) and the character typed in it.
  void tickScreen(Context& screen, std::initializer_list<int> held = {}, char16_t typed = 0) {
    QelInput& in = input();
    in.poll();
    std::fill(std::begin(in.keyState), std::end(in.keyState), uint8_t(0));
    for (int k : held) in.keyState[k] = 0x80;
    in.typedChar = typed;
    ++qel->frameNumber;
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = kTick;
    screen.doTick(0.0, 0.0);
    in.typedChar = 0;
  }
};

} // namespace overlaytest
