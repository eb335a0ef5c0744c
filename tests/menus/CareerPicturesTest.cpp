// Pictures of the career statistics, the unlockables strip and the
// customisation page with Base's grid, drawn on a small software device with
// sheets painted by the test (each sheet a flat field with a dark border).
#include <gtest/gtest.h>

#include <string>

#include "menus/ContextCareerStatistics.h"
#include "menus/ContextCareerUnlockables.h"
#include "menus/ContextCustomization.h"
#include "menus/MenuButton.h"
#include "menus/MenuPicturesFixture.h"
#include "support/GoldenImage.h"
#include "world/ProfileData.h"

namespace CareerPicturesTest {

namespace {

// Paints plain sheets for the art the pages use, fills a fresh profile with fixed values, then
// shows one page at a time and compares its picture with a stored golden image. SetUp must finish
// before a test builds its page, since the sheets and the profile are what the page draws from.
// Each test writes its profile values first, opens the page through open, runs a few frames and
// only then draws it.
class CareerPicturesTest : public menutest::MenuPicturesFixture {
 protected:
  void SetUp() override {
    MenuPicturesFixture::SetUp();
    root->profileManager.createProfile(u"Pilot");
    const struct {
      const char16_t* name;
      uint32_t fill;
    } sheets[] = {{u"keyIcon", 0xFFE0C020u},
                  {u"gui-game-colorSwatch", 0xFFFFFFFFu},
                  {u"spaceshipClassicPlain", 0xFFFFFFFFu},
                  {u"spaceshipClassicCockpit", 0xFFFFFFFFu},
                  {u"spaceshipClassicSpecular", 0x40FFFFFFu},
                  {u"spaceshipClassicPaintjobFuselageA", 0xFFFFFFFFu},
                  {u"spaceshipClassicPaintjobWingB", 0xFFFFFFFFu},
                  {u"exhaustSpaceship", 0x80FFFFFFu}};
    // Each sheet is looked up by name first, because the painting needs its real size; a name that
    // yields no texture stops SetUp here.
    for (const auto& s : sheets) {
      auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, s.name));
      ASSERT_NE(sheet, nullptr);
      const uint32_t fill = s.fill;
      // The border repeats every 64 texels and is 3 wide: x 64 to 66 is dark and x 67 takes the
      // fill again, so a shifted or stretched piece shows in the picture.
      paintSheet(s.name, sheet->realWidth, sheet->realHeight, [fill](int x, int y, int, int) {
        return x % 64 < 3 || y % 64 < 3 ? 0xFF202020u : fill;
      });
    }
  }
  ProfileData& profile() const { return root->profileManager.getCurrentProfile(); }
  // The page without the menus' backdrop, which is not what these pictures show.
  template <class Page>
  Page* open(Page* page) {
    page->background = nullptr;
    push(page);
    return page;
  }
};

TEST_F(CareerPicturesTest, TheCareerStatisticsRows) {
  Stats& s = profile().careerStats;
  s.score = 4567;
  s.scoreBillions = 3;
  s.flightTime = 360000.0;
  s.missionsFlown = 12;
  s.shotsFired = 3;
  s.shotsImpacted = 2;
  auto* page = open(new ContextCareerStatistics());
  frame();
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "career_statistics", draw(*page)));
}

TEST_F(CareerPicturesTest, TheUnlockablesStripWithItsArrowsAndPrices) {
  // The balance and the state of unlockable 0 are set before the page is built, so the picture
  // can't depend on when the page reads them.
  profile().keys.value = 15;
  profile().unlockablePurchased[0] = true;
  profile().unlockableEnabled[0] = 1;
  auto* page = open(new ContextCareerUnlockables());
  frames(6);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "unlockables_strip", draw(*page)));
}

TEST_F(CareerPicturesTest, TheCustomisationPageWithBasesGrid) {
  auto* page = open(new ContextCustomization());
  // Setting the flag stands in for a click on the button; the frames that follow let the page
  // react before it is drawn.
  page->baseButton->bActivated = true;
  frames(2);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "customization_base", draw(*page)));
}

} // namespace

} // namespace CareerPicturesTest
