// Pictures of the start-up intro, the credits and the medals page over the
// drifting starfield, drawn on a small software device with sheets painted by
// the test (stars a sparse grid of dots, each picture a flat field).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ContextBlender.h"
#include "base/StringUtils.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "gfx/Texture.h"
#include "menus/ContextStartupBlender.h"
#include "menus/ContextCareerMedals.h"
#include "menus/ContextCredits.h"
#include "menus/MedalItem.h"
#include "menus/MenuButton.h"
#include "menus/MenuPicturesFixture.h"
#include "object/ChildIterator.h"
#include "session/ContextIntro.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace StartupPicturesTest {

namespace {

int g_highDetail() { return 1; }

class StartupPicturesTest : public menutest::MenuPicturesFixture {
 protected:
  void SetUp() override {
    MenuPicturesFixture::SetUp();
    savedDetail = EffectHooks::detailSetting;
    EffectHooks::detailSetting = g_highDetail;
    paintPieces(u"starfieldZK5", 1024, 512, [](int x, int y, int, int) {
      return (x % 37 == 5 && y % 23 == 7) || (x % 53 == 20 && y % 41 == 30) ? 0xFFFFFFFFu : 0xFF080818u;
    });
    paintPieces(u"logo", 512, 128, [](int x, int y, int, int) {
      return x < 8 || x >= 504 || y < 8 || y >= 120 ? 0xFFFFC000u : 0xFF6040A0u;
    });
    paintPieces(u"logoTwirl", 128, 128, [](int x, int y, int, int) {
      const int dx = x - 64, dy = y - 64;
      const int r2 = dx * dx + dy * dy;
      return r2 < 60 * 60 && r2 > 48 * 48 ? 0xC040C0FFu : 0x00000000u;
    });
    // One colour per medal skin, with a light border.
    paintPieces(u"medals", 320, 192, [](int x, int y, int, int) {
      const int skin = (y / 64) * 5 + x / 64, lx = x % 64, ly = y % 64;
      if (lx < 3 || lx >= 61 || ly < 3 || ly >= 61) return 0xFFE0E0E0u;
      return 0xFF000000u | uint32_t(40 + 13 * skin) << 16 | uint32_t(200 - 9 * skin) << 8 | uint32_t(60 + 11 * skin);
    });
  }
  void TearDown() override {
    EffectHooks::detailSetting = savedDetail;
    MenuPicturesFixture::TearDown();
  }
  // paintSheet for a picture that the device holds in pieces: each piece is
  // painted from the sheet pixel its name gives ("file@(x,y)") on.
  template <class Paint>
  void paintPieces(const char16_t* name, int sheetWidth, int sheetHeight, Paint paint) {
    auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, name));
    ASSERT_NE(sheet, nullptr);
    if (!sheet->pieces || !sheet->pieces->pFirstChild) {
      paintSheet(name, sheetWidth, sheetHeight, paint);
      return;
    }
    for (ChildIterator it(sheet->pieces, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      auto* piece = it.get<Texture>();
      const std::string label = toUtf8(piece->textureName);
      int x0 = 0, y0 = 0;
      ASSERT_EQ(std::sscanf(label.c_str() + label.rfind('@'), "@(%d,%d)", &x0, &y0), 2) << label;
      const int w = piece->realWidth, h = piece->realHeight;
      std::vector<uint32_t> texels(size_t(w) * size_t(h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          texels[size_t(y) * size_t(w) + size_t(x)] =
              paint(std::min(x0 + x, sheetWidth - 1), std::min(y0 + y, sheetHeight - 1), sheetWidth, sheetHeight);
      piece->dxTexture = kit.texture(uint32_t(w), uint32_t(h), texels);
    }
  }
  static void tickFor(Context& screen, int frames) {
    for (int k = 0; k < frames; ++k) {
      qel->frameTimer.previousTime = 0.0;
      qel->frameTimer.currentTime = kStep;
      screen.doTick(0.0, 0.0);
    }
  }
  EffectHooks::DetailFunction savedDetail = nullptr;
};

TEST_F(StartupPicturesTest, TheIntrosTitleAndItsStoryCrawl) {
  ContextIntro intro;
  intro.background = root->startupBlender.get();
  tickFor(intro, 128);  // 8 s: the title logo and the legal notice
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "startup_intro_title", draw(intro)));
  tickFor(intro, 512);  // 40 s: the story well under way
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "startup_intro_crawl", draw(intro)));
}

TEST_F(StartupPicturesTest, TheCreditsCrawlWithTheVersionInTheCorner) {
  auto* credits = push(new ContextCredits());
  tickFor(*credits, 400);  // 25 s
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "credits_crawl", draw(*credits)));
}

TEST_F(StartupPicturesTest, AMedalCabinetWithAHoveredMedalAndCounts) {
  root->profileManager.createProfile(u"Pilot");
  ProfileData& profile = root->profileManager.getCurrentProfile();
  // Rookie: the trophy once, medal 0 twice, medal 1 five times, medal 2 never.
  profile.medalCounts[12].value = 1;
  profile.medalCounts[0].value = 2;
  profile.medalCounts[1].value = 5;
  for (int id = 3; id < 12; ++id) profile.medalCounts[id].value = id % 3;
  auto* page = push(new ContextCareerMedals());
  page->difficultyButtons[0]->bActivated = true;
  frames(24);
  MedalItem* hovered = nullptr;
  for (ChildIterator it(page->stage); !it.bAtEnd; it.step())
    if (auto* item = dynamic_cast<MedalItem*>(it.get<QelBase>()); item && !hovered && item->medalId == 1) hovered = item;
  ASSERT_NE(hovered, nullptr);
  moveMouse(page->stage->worldToCursor(hovered->position));
  frames(5);
  ASSERT_EQ(hovered->hover, 1.0);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "medals_cabinet", draw(*page)));
}

} // namespace

}  // namespace StartupPicturesTest
