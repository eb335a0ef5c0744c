// The medals page over the loaded game root: three cabinets of thirteen
// medals each, drawn by the profile's counts, the camera's moves between the
// overview and a cabinet, and the medals' reaction to the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "base/Format.h"
#include "engine/ContextBlender.h"
#include "engine/ResourceManager.h"
#include "gfx/BlendCamera.h"
#include "gfx/PlanetCamera.h"
#include "gfx/QelGraphics.h"
#include "gfx/Skin.h"
#include "language/Language.h"
#include "menus/ContextCareerMedals.h"
#include "menus/MedalItem.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "object/ChildIterator.h"

namespace CareerMedalsTest {

namespace {

using menutest::MenuFixture;

class CareerMedalsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    root->profileManager.createProfile(u"Pilot");
  }
  ProfileData& profile() const { return root->profileManager.getCurrentProfile(); }
  ContextCareerMedals* openPage() { return push(new ContextCareerMedals()); }
  // Returns the items cabinet by cabinet, so medal k of cabinet d is at 13 * d + k. Hidden
  // children are asked for too, which keeps the indices fixed whatever the page shows.
  static std::vector<MedalItem*> medals(ContextCareerMedals* page) {
    std::vector<MedalItem*> items;
    for (ChildIterator it(page->stage, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* item = dynamic_cast<MedalItem*>(it.get<QelBase>())) items.push_back(item);
    return items;
  }
  // Lists an item's children in child order, which the tests take as drawing order: the last entry
  // is the front copy.
  static std::vector<Renderable*> copies(MedalItem* item) {
    std::vector<Renderable*> list;
    for (ChildIterator it(item, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) list.push_back(it.get<Renderable>());
    return list;
  }
  static QelBase* medalSkin(int n) { return qel->pResourceManager->find(false, formatString(u"medals:%d", n)); }
  // The mouse over the item, in cursor coordinates of the stage's current view.
  void pointAt(ContextCareerMedals* page, MedalItem* item) { moveMouse(page->stage->worldToCursor(item->position)); }
};

TEST_F(CareerMedalsTest, TheCountsShowASilhouetteOrUpToThreeStackedCopiesAndTheTrophyFollowsTheDifficulty) {
  // Rookie: medal 0 never, 1 once, 2 twice, 3 five times.
  const int32_t counts[] = {0, 1, 2, 5};
  // Only Rookie's first four counts are set. The trophy takes index 0 of a cabinet, so medal id n
  // of these four is item n + 1.
  for (int id = 0; id < 4; ++id) profile().medalCounts[id].value = counts[id];
  ContextCareerMedals* page = openPage();
  const std::vector<MedalItem*> items = medals(page);
  ASSERT_EQ(items.size(), 39u);
  EXPECT_EQ(page->itemList.getChildCount(), 39 + 4) << "the medals, BACK and the three buttons are navigable";
  // The order of a cabinet, and the trophy's skin in each.
  const int32_t order[] = {12, 0, 1, 2, 3, 4, 5, 7, 8, 6, 10, 9, 11};
  // The slots do not follow the ids: slot 7 holds medal 7 and slot 9 holds medal 6. All three
  // cabinets share the same order, so the id alone does not tell the difficulty.
  for (int d = 0; d < 3; ++d)
    for (int k = 0; k < 13; ++k) EXPECT_EQ(items[size_t(13 * d + k)]->medalId, order[k]);
  // The trophy keeps id 12 in each cabinet but takes skins medals:12, 13 and 14 in turn.
  for (int d = 0; d < 3; ++d) EXPECT_EQ(static_cast<QelBase*>(items[size_t(13 * d)]->pSkin), medalSkin(12 + d));
  EXPECT_EQ(static_cast<QelBase*>(items[1]->pSkin), medalSkin(0));
  EXPECT_EQ(items[1]->name, qel->pLanguage->getText(u"MEDALWAVE40MULTIKILL"));
  EXPECT_EQ(items[1]->hint, qel->pLanguage->getText(u"MEDALWAVE40MULTIKILLHINT"));
  EXPECT_EQ(items[7]->hint, qel->pLanguage->getText(u"MEDALPLANETNOSATELLITESSHINT"));
  // The cabinets stand one logical screen width apart; local y is squeezed by 0.8.
  EXPECT_EQ(items[0]->position, V3(-800.0f, 96.0f, 0.0f));
  // Item 14 is medal 0 of the middle cabinet, whose centre is at x = 0. Its y of -80 is a local
  // -100 times 0.8, as the trophy's 96 is 120 times 0.8.
  EXPECT_EQ(items[13 + 1]->position, V3(-320.0f, -80.0f, 0.0f));
  EXPECT_EQ(items[26]->position, V3(800.0f, 96.0f, 0.0f));

  struct Expected {
    size_t item;
    std::vector<UColor> colours;  // drawing order: the smaller, darker copies first
    std::vector<float> scales;
  } const cases[] = {
      {1, {0x80000000u}, {1.0f}},
      {2, {0xFFFFFFFFu}, {1.0f}},
      {3, {0xFFB2B2B2u, 0xFFFFFFFFu}, {0.75f, 1.0f}},
      {4, {0xFF666666u, 0xFFB2B2B2u, 0xFFFFFFFFu}, {0.5f, 0.75f, 1.0f}},
  };
  // A count of 5 gives the same three copies as a count of 3 would: the stack is capped. Item 4
  // therefore expects scales 0.5, 0.75 and 1.
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.item);
    const std::vector<Renderable*> list = copies(items[c.item]);
    ASSERT_EQ(list.size(), c.colours.size());
    for (size_t k = 0; k < list.size(); ++k) {
      EXPECT_EQ(list[k]->color, c.colours[k]);
      EXPECT_EQ(list[k]->scale.x, c.scales[k]);
      EXPECT_EQ(list[k]->pSkin, items[c.item]->pSkin);
    }
  }
  // The third copy sits a quarter radius down-left, in the item's transform.
  MedalItem* five = items[4];
  // The smallest copy is drawn first, so the third one is at index 0.
  Renderable* third = copies(five)[0];
  // A child's position is in the item's own space, so the item's scale has to be divided out of
  // the radius. With an unscaled radius of 100 the copy would sit at (-25, -12.5).
  const float quarter = 0.25f * five->boundsRadius / five->scale.x;  // a quarter of the unscaled radius
  EXPECT_NEAR(third->position.x, -quarter, 1e-3f);
  EXPECT_NEAR(third->position.y, -0.5f * quarter, 1e-3f);
  // Row 3 of the matrix holds the translation.
  EXPECT_EQ(third->postXform.m[3][0], five->xform.m[3][0]) << "the copies follow the item";
}

TEST_F(CareerMedalsTest, MedalsReactToThePointerOnlyAtACabinetAndShowTheirTextsAtFullHover) {
  ContextCareerMedals* page = openPage();
  MedalItem* medal = medals(page)[1];  // Rookie's medal 0
  frames(20);                          // the camera reaches the overview
  EXPECT_FLOAT_EQ(page->stage->camera->eye.z, -1200.0f);
  // The cursor point is worked out from the camera as it stands, so the camera must have come to
  // rest before this call.
  pointAt(page, medal);
  frames(10);
  EXPECT_EQ(medal->hover, 0.0) << "at the overview no medal reacts";
  EXPECT_FLOAT_EQ(medal->scale.x, 0.75f);

  // Sets the flag that the page reads in its next frame, without moving the pointer off the medal.
  page->difficultyButtons[0]->bActivated = true;
  frame();
  EXPECT_EQ(page->state, ContextCareerMedals::STATE_CABINET);
  // The buttons are hidden a frame after the state changes, so one more frame is needed before the
  // check.
  frame();
  for (MenuButton* button : page->difficultyButtons) EXPECT_TRUE(button->bHidden);
  // Twenty frames of 1/16 s make 1.25 s, longer than the camera's move of one second.
  frames(20);
  EXPECT_FLOAT_EQ(page->stage->camera->eye.x, -800.0f);
  EXPECT_FLOAT_EQ(page->stage->camera->eye.z, -400.0f);
  // The camera has moved, so the same medal now lies at another cursor position.
  pointAt(page, medal);
  frames(3);
  // Hover rises by 0.25 a frame, four a second at 1/16 s. These values are exact in binary, so
  // they can be compared with EXPECT_EQ.
  EXPECT_EQ(medal->hover, 0.75);
  frame();
  EXPECT_EQ(medal->hover, 1.0) << "full after 0.25 s of pointing";
  EXPECT_FLOAT_EQ(medal->scale.x, 1.0f);
  moveMouse(V3(0.0f, 230.0f, 0.0f));
  frame();
  // It falls at the rate it rose: one frame takes 1.0 to 0.75.
  EXPECT_EQ(medal->hover, 0.75) << "falling as soon as the pointer leaves";
}

// The state stays at the cabinet until the first move back has run its second, so a second press
// in that time queues another move and does not close the page. Only a press made at the overview
// closes it.
TEST_F(CareerMedalsTest, BackTwiceInACabinetKeepsThePageOpenAndAThirdPressAfterTheReturnClosesIt) {
  ContextCareerMedals* page = openPage();
  page->difficultyButtons[2]->bActivated = true;
  frames(20);
  ASSERT_EQ(page->state, ContextCareerMedals::STATE_CABINET);
  EXPECT_FLOAT_EQ(page->stage->camera->eye.x, 800.0f);
  page->backButton->bActivated = true;
  frame();
  page->backButton->bActivated = true;
  frame();
  EXPECT_EQ(page->state, ContextCareerMedals::STATE_CABINET);
  EXPECT_FALSE(page->bCloseRequested);
  int moves = 0;
  // Counts the moves still attached to the camera; a lower bound is enough, since both presses
  // must have added one.
  for (ChildIterator it(page->stage->camera); !it.bAtEnd; it.step()) moves += dynamic_cast<PlanetCamera*>(it.get<QelBase>()) != nullptr;
  EXPECT_GE(moves, 2) << "two moves back queued";
  frames(16);  // 1.0 s after the first press
  EXPECT_EQ(page->state, ContextCareerMedals::STATE_OVERVIEW);
  EXPECT_FALSE(page->bCloseRequested);
  frame();
  EXPECT_FALSE(page->difficultyButtons[0]->bHidden);
  // Long enough for the second queued move to end as well, which must leave the camera at the
  // overview.
  frames(20);
  EXPECT_FLOAT_EQ(page->stage->camera->eye.z, -1200.0f);
  EXPECT_FLOAT_EQ(page->stage->camera->eye.x, 0.0f);
  page->backButton->bActivated = true;
  frame();
  EXPECT_TRUE(page->bCloseRequested);
  frame();
  // The page was the only screen, so the stack is empty and the page pointer must not be used
  // after this.
  EXPECT_EQ(manager().getTop(), nullptr) << "closed and deleted";
}

TEST_F(CareerMedalsTest, ThePageKeepsToTheLogicalScreenWhateverTheWindowsPixels) {
  QelGraphics& g = *qel->pQelGraphics;
  // The size is set before the page is built, so a layout taken from the window's pixels would
  // show up in the positions below. They must equal those at the default size.
  g.viewportWidth = 1600;
  g.viewportHeight = 960;
  ContextCareerMedals* page = openPage();
  EXPECT_EQ(medals(page)[26]->position, V3(800.0f, 96.0f, 0.0f));
  frames(20);
  EXPECT_FLOAT_EQ(page->stage->camera->eye.z, -1200.0f);
  EXPECT_NEAR(page->difficultyButtons[2]->position.x, 264.0f, 1e-3f);
}

} // namespace

}  // namespace CareerMedalsTest
