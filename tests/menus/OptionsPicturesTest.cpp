// Pictures of the high-score table and of the option pages on the software
// device, with the test's flat frames and block glyphs (the typed names go
// through the system font): placement, bars, greyed boxes and the pulsing row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "language/Language.h"
#include "menus/CheckBox.h"
#include "menus/ContextMenu.h"
#include "menus/MenuPicturesFixture.h"
#include "session/ContextAdvancedGraphics.h"
#include "session/ContextHighScores.h"
#include "session/ContextKeyboardControls.h"
#include "session/ContextSoundOptions.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace OptionsPicturesTest {

namespace {

std::string optionsGoldenFolder() { return zk5test::goldenFolderOf("menus"); }

class OptionsPicturesTest : public menutest::MenuPicturesFixture {
 protected:
  void SetUp() override {
    MenuPicturesFixture::SetUp();
    root->gameConfiguration.setDefaults();
    root->newHighScoreIndex = -1;
  }
  void TearDown() override {
    qel->pLanguage->bRightToLeft = 0;
    ContextMenu::readingOrder = ReadingOrderLayout();
    MenuPicturesFixture::TearDown();
  }
  // The page alone, without the menus' backdrop.
  template <class Screen>
  Screen* page(Screen* screen) {
    push(screen);
    screen->background = nullptr;
    // The pointer in the top right corner, off every widget.
    moveMouse(screen->worldToCursor(V3(395, 235, 0)));
    frames(3);
    return screen;
  }
};

TEST_F(OptionsPicturesTest, TheHighScoreTableWithAWonCampaignAndThePulsingRow) {
  HIGHSCOREENTRY& won = root->gameConfiguration.highScores[2];
  std::strcpy(won.name, "Ace");
  won.wave = 121;
  root->newHighScoreIndex = 2;
  auto* screen = page(new ContextHighScores());
  ASSERT_NE(screen->highlightColour, 0xFFFFFFFFu);
  EXPECT_TRUE(matchesGolden(optionsGoldenFolder(), "highscores_table", draw(*screen)));
}

TEST_F(OptionsPicturesTest, RightToLeftTheNameAndTheScoreSwapSides) {
  // Row 0 at y 150: the score "100,000" ends at its point, the name "..."
  // starts at its point: nothing lies outside the two.
  const auto inkIn = [](const TgaImage& image, float x0, float x1) {
    int ink = 0;
    for (float x = x0; x <= x1; x += 2)
      for (float y = 140; y <= 160; y += 2) ink += pixelAt(image, x, y) != 0 ? 1 : 0;
    return ink > 0;
  };
  auto* ltr = page(new ContextHighScores());
  const TgaImage left = draw(*ltr);
  ltr->bCloseRequested = true;
  frames(2);
  EXPECT_TRUE(inkIn(left, 230, 248)) << "the score up to 250";
  EXPECT_FALSE(inkIn(left, 254, 300));
  EXPECT_FALSE(inkIn(left, -300, -254)) << "the name from -250";

  qel->pLanguage->bRightToLeft = 1;
  auto* rtl = page(new ContextHighScores());
  const TgaImage right = draw(*rtl);
  EXPECT_TRUE(inkIn(right, -270, -252)) << "ending there: it reaches left of -250";
  EXPECT_FALSE(inkIn(right, -240, -150)) << "nothing right of the score's end";
  EXPECT_FALSE(inkIn(right, 254, 300)) << "the name ends at 250";
}

TEST_F(OptionsPicturesTest, TheSoundPageWithItsVolumeBars) {
  root->gameConfiguration.soundVolume = 23;
  auto* screen = page(new ContextSoundOptions());
  EXPECT_TRUE(matchesGolden(optionsGoldenFolder(), "options_sound", draw(*screen)));
}

TEST_F(OptionsPicturesTest, ThePlayerKeyPageWithItsMouseButtons) {
  root->gameConfiguration.controls[GameConfiguration::CONTROL_MISSILE][0] = 0;
  auto* screen = page(new ContextKeyboardControls());
  EXPECT_TRUE(matchesGolden(optionsGoldenFolder(), "options_keys", draw(*screen)));
}

TEST_F(OptionsPicturesTest, TheAdvancedPageWithLetterboxGreyedInAWindow) {
  QelGraphics& g = *qel->pQelGraphics;
  g.videoModes.deleteChildren();
  g.addVideoMode(800, 600);
  g.addVideoMode(1280, 720);
  g.videoModeWidth = 1280;
  g.videoModeHeight = 720;
  root->gameConfiguration.bFullScreen = false;
  auto* screen = page(new ContextAdvancedGraphics());
  ASSERT_TRUE(screen->letterboxBox->bDisabled);
  ASSERT_EQ(screen->modeIndex, 1);
  EXPECT_TRUE(matchesGolden(optionsGoldenFolder(), "options_advanced", draw(*screen)));
}

} // namespace

}  // namespace OptionsPicturesTest
