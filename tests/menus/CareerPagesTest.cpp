// The career statistics, unlockables and customisation pages over the loaded
// game root: the texts of the statistics, buying and switching features in the
// shop by the pointer, and the paint page's grids, locks and Default.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/TextDrawListener.h"
#include "fonts/TextLabel.h"
#include "gfx/QelGraphics.h"
#include "language/Language.h"
#include "menus/ContextCareerStatistics.h"
#include "menus/ContextCareerUnlockables.h"
#include "menus/ContextCustomization.h"
#include "menus/ContextMessageBox.h"
#include "menus/CustomizationSwatch.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/TextChoiceSelector.h"
#include "menus/UnlockableItem.h"
#include "object/ChildIterator.h"
#include "session/Global.h"
#include "support/EngineTestSupport.h"
#include "ship/SpaceshipModel.h"
#include "world/ProfileData.h"

namespace CareerPagesTest {

namespace {

using menutest::MenuFixture;

// The texts drawn while it lives.
class DrawnTexts : public TextDrawListener {
 public:
  // The listener is a single pointer, so only one recorder can work at a time. The destructor sets
  // it to null and does not bring back an earlier one.
  DrawnTexts() { pListener = this; }
  ~DrawnTexts() override { pListener = nullptr; }
  void onTextDrawn(const DrawnText& t) override { texts.push_back(t.text); }
  // Matches a whole drawn text, not a part of one: a search for "60" is not met by "Unlocked: 60".
  bool has(const std::u16string& text) const {
    for (const auto& t : texts)
      if (t == text) return true;
    return false;
  }
  std::vector<std::u16string> texts;
};

class CareerPagesTest : public MenuFixture {
 protected:
  // The generator's data beside the program: the panels, swatches and ship sheets.
  void writeData() override {}
  // Together with the empty writeData this makes the fixture load the program's own data file
  // instead of one written for the test.
  UString dataFile() const override { return Global::getDataFilePath(); }

  void SetUp() override {
    MenuFixture::SetUp();
    root->profileManager.createProfile(u"Pilot");
  }
  ProfileData& profile() const { return root->profileManager.getCurrentProfile(); }

  // Gathers the direct children of one type in child order. Callers rely on that order, for
  // example to pair each statistics label with the value after it.
  template <class T>
  static std::vector<T*> childrenOf(QelBase* node) {
    std::vector<T*> found;
    for (ChildIterator it(node); !it.bAtEnd; it.step())
      if (auto* c = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(c);
    return found;
  }
  // Finds a panel by its index field and not by its place in the strip, so it also works when the
  // strip is mirrored. Returns null if no panel has the index.
  static UnlockableItem* panel(ContextCareerUnlockables* page, int index) {
    for (UnlockableItem* p : childrenOf<UnlockableItem>(page->strip))
      if (p->index == index) return p;
    return nullptr;
  }
  // Returns null as long as the panel has no selector, which is how a panel that has not been
  // bought looks.
  static TextChoiceSelector* selectorOf(UnlockableItem* p) {
    const auto found = childrenOf<TextChoiceSelector>(p);
    return found.empty() ? nullptr : found.front();
  }
  // The texts that the page draws in one frame.
  DrawnTexts drawn(Context* page) {
    // The recorder must exist before the page renders. Rendering is called directly, without a
    // frame update, so looking at the texts does not move the page on.
    DrawnTexts texts;
    qel->pQelGraphics->beginFrame();
    page->doRender();
    return texts;
  }
  // Presses the arrow n times, letting the strip come to rest after each.
  void pressArrow(ContextCareerUnlockables* page, MenuButton* arrow, int n) {
    // Each step gets five frames, a little over 0.3 s, to slide one slot. The arrows belong to the
    // page and not to the strip, so their position holds while the strip moves.
    for (int k = 0; k < n; ++k) {
      pressAt(page, arrow->position);
      frames(5);
    }
  }
  // A part button's click; the page reads it in the next frame.
  void pressPart(ContextCustomization* page, MenuButton* button) {
    pressAt(page, button->position);
    frame();
  }
  // A flick over the strip: the pointer goes down, is dragged left by three
  // moves of `step` units a frame and comes up a frame later, as a hand lets go.
  void flick(ContextCareerUnlockables* page, float step) {
    // The start is given in page units, but the steps are taken off the cursor's own x. The
    // pointer is moved there before the button goes down.
    V3 cursor = page->worldToCursor(V3(0.0f, 60.0f, 0.0f));
    moveMouse(cursor);
    frame();
    mouseButton(true, cursor);
    frame();
    for (int k = 0; k < 3; ++k) {
      // The clock moves with each step so that the drag has a speed: 100 units in 1/16 s make
      // 1,600 a second.
      FakeClock::advance(kStep);
      cursor.x -= step;
      moveMouse(cursor);
      frame();
    }
    // Released where the last move ended, so the release adds no distance of its own.
    mouseButton(false, cursor);
    frame();
  }
  // Steps a bought panel's Off/On selector by a press on its arrow.
  void pressSelector(ContextCareerUnlockables* page, UnlockableItem* p, bool bRight) {
    // Brings the panel to the centre at once, so that its arrows are in view; the two frames let
    // the strip's camera follow before the press is converted to cursor coordinates.
    page->scroll.set(p->position.x);
    frames(2);
    // The arrows lie 76 units to either side of the panel's middle and 100 below it, in the
    // strip's coordinates rather than the page's.
    pressAt(page->strip, p->position + V3(bRight ? 76.0f : -76.0f, -100.0f, 0.0f));
  }
};

// Checks the three text functions by themselves, at the edges that a profile can reach: carries,
// very long times and divisors that are not positive.
TEST_F(CareerPagesTest, FormattersOfTheStatistics) {
  // The carry row traced: 2,147,483,647 billions plus 1,500,000,000 units make 2,147,483,648
  // billions and 500,000,000 units, which still fits in a signed 64-bit number.
  const struct {
    int32_t units, billions;
    const char16_t* text;
  } scores[] = {{0, 0, u"0"},
                {4567, 3, u"3,000,004,567"},
                {0, 2, u"2,000,000,000"},
                {5, 1, u"1,000,000,005"},
                {1234567, 0, u"1,234,567"},
                // A hand-edited file: units of a billion and more carry into the billions, in 64 bits.
                {1500000000, 2147483647, u"2,147,483,648,500,000,000"},
                {2000000000, 0, u"2,000,000,000"}};
  for (const auto& s : scores) EXPECT_EQ(formatCareerScore(s.units, s.billions), s.text) << s.units << " " << s.billions;
  // Seconds are cut, not rounded, so 59.99 stays at 59. Hours run past 99 without wrapping, and a
  // huge time stops at 2,147,483,647 seconds: 596,523 hours, 14 minutes and 7 seconds.
  const struct {
    double seconds;
    const char16_t* text;
  } times[] = {{0.0, u"00:00:00"}, {3661.9, u"01:01:01"}, {360000.0, u"100:00:00"}, {59.99, u"00:00:59"},
               {1e300, u"596523:14:07"}};
  for (const auto& t : times) EXPECT_EQ(formatFlightTime(t.seconds), t.text) << t.seconds;
  // Two decimals, rounded: 2 / 3 gives 66.67. More than 100% is kept, and a divisor of zero or
  // below gives 0.00% instead of a division.
  const struct {
    int32_t n, d;
    const char16_t* text;
  } ratios[] = {{1, 3, u"33.33%"}, {2, 3, u"66.67%"}, {5, 4, u"125.00%"}, {7, 0, u"0.00%"}, {7, -2, u"0.00%"},
                {0, 9, u"0.00%"},  {9, 9, u"100.00%"}};
  for (const auto& r : ratios) EXPECT_EQ(formatPercentage(r.n, r.d), r.text) << r.n << "/" << r.d;
}

TEST_F(CareerPagesTest, TheStatisticsShowTheCareerRecordInTwelveRowsMirroredForRightToLeft) {
  Stats& s = profile().careerStats;
  // The figures are chosen so that their rows can be told apart: 1 hit in 3 shots gives 33.33%,
  // and 5 kills of 4 spawned give 125.00%. The fields left alone must show zeros.
  s.score = 4567;
  s.scoreBillions = 3;
  s.flightTime = 3661.9;
  s.missionsFlown = 1234;
  s.shotsFired = 3;
  s.shotsImpacted = 1;
  s.enemiesSpawned = 4;
  s.enemiesKilled = 5;
  for (const bool bRightToLeft : {false, true}) {
    // The flag is on only while the page is built and pushed, so the layout has to be settled by
    // then and must not follow the flag later.
    qel->pLanguage->bRightToLeft = bRightToLeft ? 1 : 0;
    auto* page = push(new ContextCareerStatistics());
    qel->pLanguage->bRightToLeft = 0;
    std::vector<TextLabel*> labels = childrenOf<TextLabel>(page);
    ASSERT_EQ(labels.size(), 1u + 24u) << "the title and twelve rows of two";
    // Seven of the twelve rows, each found by its label. The rows are 30 units apart, from 150
    // down to -180.
    const struct {
      const char16_t* key;
      const char16_t* value;
      float y;
    } rows[] = {{u"STATSCORE", u"3,000,004,567", 150}, {u"STATPLAYTIME", u"01:01:01", 120},
                {u"STATMISSIONSFLOWN", u"1,234", 90},  {u"STATLIVESLOST", u"0", 0},
                {u"STATSHOTACCURACY", u"33.33%", -60}, {u"STATFOODCOLLECTED", u"0.00%", -120},
                {u"STATKILLRATIO", u"125.00%", -180}};
    for (const auto& row : rows) {
      TextLabel *label = nullptr, *value = nullptr;
      // Index 0 is the title; after it labels and values alternate, so k stays odd and k + 1 is
      // the value. If no text matches, label stays null and the check below ends the test.
      for (size_t k = 1; k + 1 < labels.size(); k += 2)
        if (labels[k]->text == ContextMenuPage::text(row.key)) label = labels[k], value = labels[k + 1];
      ASSERT_NE(label, nullptr) << toUtf8(row.key);
      EXPECT_EQ(value->text, row.value) << toUtf8(row.key);
      EXPECT_EQ(label->position.y, row.y);
      EXPECT_EQ(value->position.y, row.y);
      // The two columns start 5 units either side of the centre line and swap sides, and with them
      // their text flags, when the language runs right to left.
      EXPECT_EQ(label->position.x, bRightToLeft ? 5.0f : -5.0f);
      EXPECT_EQ(value->position.x, bRightToLeft ? -5.0f : 5.0f);
      EXPECT_EQ(label->textFlags, bRightToLeft ? 18 : 24) << "the label ends at the centre line";
      EXPECT_EQ(value->textFlags, bRightToLeft ? 24 : 18) << "the value begins at it";
      EXPECT_EQ(label->color, 0xFF00A8F0u);
      EXPECT_FALSE(label->bShadow);
      EXPECT_TRUE(value->bShadow);
    }
    page->bCloseRequested = true;
    frames(2);
  }
}

TEST_F(CareerPagesTest, APanelOffersItsFeatureOnlyForEnoughKeysAndABuyTakesThemOnce) {
  // One key short of the 40 that panel 10 costs, to test the limit from below.
  profile().keys.value = 39;
  auto* page = push(new ContextCareerUnlockables());
  frames(5);
  EXPECT_EQ(page->centreSlot, 1);
  EXPECT_TRUE(page->previousButton->bDisabled) << "at slot 1";
  // Nine steps from slot 1 reach slot 10. Slots are 250 units apart, so the camera rests at 10 *
  // 250 = 2500.
  pressArrow(page, page->nextButton, 9);
  EXPECT_EQ(page->centreSlot, 10);
  EXPECT_FLOAT_EQ(page->strip->camera->eye.x, 2500.0f) << "the strip rests on panel 10";
  UnlockableItem* hero = panel(page, 10);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->state, UnlockableItem::STATE_EXPENSIVE);
  EXPECT_EQ(hero->unlockButton, nullptr);
  bool bPrice = false;
  for (TextLabel* l : childrenOf<TextLabel>(hero)) bPrice |= l->text == u"\u000F 40";
  EXPECT_TRUE(bPrice) << "the price sign and the cost";

  // The same panel object must notice the new balance in the next frame and grow its button; the
  // page is not reopened.
  profile().keys.value = 100;
  frame();
  ASSERT_NE(hero->unlockButton, nullptr);
  EXPECT_EQ(hero->unlockButton->caption, ContextMenuPage::text(u"UNLOCK"));
  UnlockableItem* dearer = panel(page, 16);  // 75 keys
  ASSERT_NE(dearer->unlockButton, nullptr);
  auto* collect = dynamic_cast<Sound*>(qel->pResourceManager->find(true, u"keyCollect"));
  ASSERT_NE(collect, nullptr);
  // A time that no real play would leave behind, so any change of it means the sound was started.
  collect->lastPlayTime = -1000.0;
  // The keys and both flags are checked straight after the press: 100 - 40 = 60, and the feature
  // is bought and switched on in one step. The panel's own look changes only with the next frame.
  pressAt(page->strip, hero->unlockButton->position);
  EXPECT_NE(collect->lastPlayTime, -1000.0) << "the purchase plays keyCollect";
  EXPECT_EQ(profile().keys.value, 60);
  EXPECT_TRUE(profile().unlockablePurchased[10]);
  EXPECT_EQ(profile().unlockableEnabled[10], 1);
  frame();
  EXPECT_EQ(hero->state, UnlockableItem::STATE_BOUGHT);
  ASSERT_NE(selectorOf(hero), nullptr);
  EXPECT_EQ(selectorOf(hero)->choiceText(*selectorOf(hero)->pVariable), u"On");
  // The button pointers are read again after the frame, because a panel drops its button when the
  // keys no longer suffice. Having exactly the price is enough: 60 keys still offer the feature
  // that costs 60.
  EXPECT_EQ(dearer->unlockButton, nullptr) << "75 keys are more than the 60 left";
  EXPECT_NE(panel(page, 15)->unlockButton, nullptr) << "60 keys still buy the weapons rush";
  EXPECT_TRUE(drawn(page).has(u"Unlocked: 1/31"));
  EXPECT_TRUE(drawn(page).has(u"60"));

  // Two clicks in one frame (keys and the pointer's tap) buy what the keys cover and no more.
  profile().keys.value = 100;
  frame();
  UnlockableItem* rush = panel(page, 15);     // 60 keys
  UnlockableItem* points = panel(page, 12);   // 50 keys
  ASSERT_TRUE(rush->unlockButton && points->unlockButton);
  // Both buttons were offered while 100 keys were there, so the price has to be tested again at
  // each purchase. Panel 12 is served first and leaves 50; panel 15 then finds too few keys and
  // buys nothing.
  rush->unlockButton->bActivated = points->unlockButton->bActivated = true;
  frame();
  EXPECT_EQ(profile().keys.value, 50);
  EXPECT_TRUE(profile().unlockablePurchased[12]);
  EXPECT_FALSE(profile().unlockablePurchased[15]);
}

TEST_F(CareerPagesTest, TheArrowsStopAtTheEndsAndTheStripTakesTheReadingOrder) {
  auto* page = push(new ContextCareerUnlockables());
  frames(5);
  EXPECT_FLOAT_EQ(page->scroll.value, 250.0f) << "slid in to slots 0 to 2";
  pressArrow(page, page->previousButton, 1);
  EXPECT_EQ(page->centreSlot, 1) << "a disabled arrow does nothing";
  // Puts the strip at its last position, 29 * 250 = 7250, with the slot set one short. The first
  // press moves to 29, and the second finds the arrow disabled. Slot 29 is the last centre because
  // it shows panels 28 to 30.
  page->scroll.set(7250.0f);
  page->centreSlot = 28;
  pressArrow(page, page->nextButton, 2);
  EXPECT_EQ(page->centreSlot, 29);
  EXPECT_TRUE(page->nextButton->bDisabled);
  EXPECT_FALSE(page->previousButton->bDisabled);
  page->bCloseRequested = true;
  frames(2);

  // As on the statistics page, the direction is taken while the page is built, so the flag is put
  // back at once.
  qel->pLanguage->bRightToLeft = 1;
  auto* mirrored = push(new ContextCareerUnlockables());
  qel->pLanguage->bRightToLeft = 0;
  frames(5);
  EXPECT_EQ(mirrored->centreSlot, 29);
  EXPECT_FLOAT_EQ(mirrored->scroll.value, 7250.0f);
  // The order is reversed over 31 panels: index 0 goes to place 30, at 30 * 250 = 7500, and the
  // page starts at that end.
  EXPECT_EQ(panel(mirrored, 0)->position.x, 7500.0f) << "index 0 at the right end";
  EXPECT_EQ(mirrored->previousButton->position.x, -128.0f);
  EXPECT_EQ(mirrored->nextButton->position.x, 128.0f);
}

TEST_F(CareerPagesTest, AGlideRunsToTheEndOfTheStripAndANewPageStartsAtRest) {
  auto* page = push(new ContextCareerUnlockables());
  frames(5);
  flick(page, 100.0f);  // 100 units in a 1/16 s frame: 1,600 a second
  // Negative because the pointer moved left, while the scroll value grows.
  EXPECT_FLOAT_EQ(page->glideVelocity, -1600.0f) << "the release velocity";
  const float released = page->scroll.value;
  // 250, then the two moves after the one that makes the press a drag, then the release frame's glide.
  EXPECT_FLOAT_EQ(released, 250.0f + 200.0f + 100.0f) << "the strip follows the pointer";
  // 1,600 a second over 1/16 s is 100 a frame, so three frames bring the strip from 550 to 850.
  frames(3);
  EXPECT_FLOAT_EQ(page->scroll.value, released + 300.0f) << "it glides on at 100 a frame";
  // From 850 to 7250 is 6,400 units, or 64 frames at that speed. The rest of the 80 show that the
  // strip stays pinned and does not run on.
  frames(80);
  EXPECT_FLOAT_EQ(page->scroll.value, 7250.0f) << "pinned at the end";
  EXPECT_EQ(page->centreSlot, 29);
  page->bCloseRequested = true;
  frames(2);
  // The glide belongs to the page that was flicked; a new one must not inherit its speed or
  // position.
  auto* again = push(new ContextCareerUnlockables());
  frames(8);
  EXPECT_FLOAT_EQ(again->scroll.value, 250.0f) << "the new page rests at its start";
  EXPECT_EQ(again->centreSlot, 1);
}

// Within each of the two groups, switching one feature on switches the others off, whether it was
// turned on by its selector or by being bought. Switching one off leaves the others as they are.
TEST_F(CareerPagesTest, OneRarePaintJobAndOneBackgroundAreOnAtATime) {
  ProfileData& p = profile();
  // Ownership is written straight into the profile so that these panels get their selectors.
  // Feature 2 is left out, to be bought below with the 10 keys.
  for (int i : {0, 1, 28, 29}) p.unlockablePurchased[i] = true;
  p.unlockableEnabled[29] = 1;
  p.keys.value = 10;
  auto* page = push(new ContextCareerUnlockables());
  frames(5);
  pressSelector(page, panel(page, 28), true);
  EXPECT_EQ(p.unlockableEnabled[28], 1);
  EXPECT_EQ(p.unlockableEnabled[29], 0) << "Gold Digger on turns White Knight off";
  pressSelector(page, panel(page, 28), false);
  EXPECT_EQ(p.unlockableEnabled[28], 0);
  EXPECT_EQ(p.unlockableEnabled[29], 0) << "switching off turns none on";
  EXPECT_EQ(p.unlockableEnabled[30], 0);

  // A background already on, so the purchase of feature 2 has something to switch off. The strip
  // is moved to 2 * 250 = 500 to bring that panel to the centre.
  p.unlockableEnabled[0] = 1;
  page->scroll.set(500.0f);
  frames(2);
  UnlockableItem* second = panel(page, 2);
  ASSERT_NE(second->unlockButton, nullptr);
  pressAt(page->strip, second->unlockButton->position);
  EXPECT_EQ(p.unlockableEnabled[2], 1) << "bought and on";
  EXPECT_EQ(p.unlockableEnabled[0], 0) << "the other background goes off";
  EXPECT_EQ(p.unlockableEnabled[1], 0);

  // The total counts the features bought, not those switched on, so one frame with all the flags
  // set must give 31 of 31.
  for (bool& b : p.unlockablePurchased) b = true;
  frame();
  EXPECT_TRUE(drawn(page).has(u"Unlocked: 31/31"));
}

// The swatches the grid shows.
std::vector<CustomizationSwatch*> swatches(ContextCustomization* page) {
  // Reads the grid as it is now. Choosing another part replaces the swatches, so the list must be
  // fetched again after each press on a part button.
  std::vector<CustomizationSwatch*> found;
  for (ChildIterator it(page->choices); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<CustomizationSwatch*>(it.get<QelBase>())) found.push_back(s);
  return found;
}

TEST_F(CareerPagesTest, TheCustomisationLocksItsPartsUntilTheirFeaturesAreOn) {
  auto* page = push(new ContextCustomization());
  // The lock sign and a space, two characters put before the caption; only that prefix is compared
  // below.
  const UString lock = u"\u000E ";
  for (MenuButton* b : {page->fuselageButton, page->fuselagePaintJobButton, page->podsButton, page->podsPaintJobButton,
                        page->wingButton, page->wingPaintJobButton, page->densityButton, page->specularButton})
    EXPECT_EQ(b->caption.substr(0, 2), lock) << toUtf8(b->caption);
  for (MenuButton* b : {page->baseButton, page->cockpitButton, page->exhaustOuterButton, page->exhaustInnerButton})
    EXPECT_NE(b->caption.substr(0, 2), lock) << toUtf8(b->caption);
  EXPECT_EQ(page->baseButton->position.x, 80.0f - 385.0f);
  EXPECT_EQ(page->cockpitButton->position.x, 240.0f - 385.0f);
  EXPECT_EQ(page->densityButton->position.y, -125.0f);

  // A locked part can still be opened and shows its full grid. The lock acts when a swatch is
  // pressed.
  pressPart(page, page->podsButton);
  std::vector<CustomizationSwatch*> grid = swatches(page);
  ASSERT_EQ(grid.size(), 42u);
  // Kept to prove that the press on the locked swatch raises the box and writes nothing.
  const uint32_t before = profile().customization.podsColour;
  pressAt(page, grid[0]->position);
  auto* box = dynamic_cast<ContextMessageBox*>(manager().getTop());
  ASSERT_NE(box, nullptr) << "a locked swatch raises the box";
  EXPECT_EQ(box->text, u"This feature has not been unlocked yet");
  EXPECT_EQ(profile().customization.podsColour, before);
  // The box is closed before the page under it, with two frames for each to leave the stack.
  box->bCloseRequested = true;
  frames(2);
  page->bCloseRequested = true;
  frames(2);

  // Feature 6 unlocks the pods. Both flags are set, since one that is on without being bought
  // would break the profile's rule, and a new page is opened to show the captions.
  profile().unlockablePurchased[6] = true;
  profile().unlockableEnabled[6] = 1;
  auto* open = push(new ContextCustomization());
  EXPECT_NE(open->podsButton->caption.substr(0, 2), lock);
  pressPart(open, open->podsPaintJobButton);
  grid = swatches(open);
  ASSERT_EQ(grid.size(), 4u) << "none and the pods' three paint jobs";
  // Index 0 is "none", so the swatch's index is also the paint job's number: the fourth swatch
  // stores 3.
  pressAt(open, grid[3]->position);
  EXPECT_EQ(profile().customization.podsPaintJob, 3);
  EXPECT_EQ(manager().getTop(), open);
}

TEST_F(CareerPagesTest, TheGridsHoldTheirColourSetsAndAChoiceReachesThePreview) {
  auto* page = push(new ContextCustomization());
  pressPart(page, page->baseButton);
  std::vector<CustomizationSwatch*> grid = swatches(page);
  ASSERT_EQ(grid.size(), 42u);
  // The grid is filled row by row, six to a row, so row r and column c are at 6 * r + c. The sixth
  // row therefore starts at 30 and the greys at 36.
  const uint32_t firstRow[] = {0xFF7F0000u, 0xFF7F003Fu, 0xFF7F007Fu, 0xFF3F007Fu, 0xFF00007Fu, 0xFF003F7Fu};
  const uint32_t sixthRow[] = {0xFF7FFFFFu, 0xFF7FFFBFu, 0xFF7FFF7Fu, 0xFFBFFF7Fu, 0xFFFFFF7Fu, 0xFFFFBF7Fu};
  const uint32_t greys[] = {0xFF202020u, 0xFF404040u, 0xFF606060u, 0xFF808080u, 0xFFA0A0A0u, 0xFFC0C0C0u};
  // k serves twice: as a column for the three colour rows, and as a row for the positions, where
  // row 5 lies at 125 - 250 = -125.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(grid[size_t(k)]->value, firstRow[k]) << k;
    EXPECT_EQ(grid[size_t(30 + k)]->value, sixthRow[k]) << k;
    EXPECT_EQ(grid[size_t(36 + k)]->value, greys[k]) << k;
    EXPECT_EQ(grid[size_t(6 * k)]->position.x, 111.0f) << "six to a row";
    EXPECT_EQ(grid[size_t(6 * k)]->position.y, 125.0f - 50.0f * float(k));
  }
  for (CustomizationSwatch* s : grid) EXPECT_FALSE(s->isSelected()) << "the default base colour is in no set";
  // Index 8 is row 1, column 2. The press stores the colour in the profile at once; the preview
  // ship takes it over in the next frame.
  pressAt(page, grid[8]->position);
  EXPECT_EQ(profile().customization.baseColour, 0xFFFF00FFu) << "the full row's magenta";
  EXPECT_TRUE(grid[8]->isSelected());
  frame();
  EXPECT_EQ(page->previewShip->plainLayer.color, 0xFFFF00FFu) << "the preview shows the choice";

  pressPart(page, page->exhaustInnerButton);
  grid = swatches(page);
  // The hues fill indices 0 to 23, so black is at 24 and white at 25.
  ASSERT_EQ(grid.size(), 26u) << "the replaced grid: 24 bright hues, black and white";
  EXPECT_EQ(grid[1]->value, 0xFFFF003Fu);
  EXPECT_EQ(grid[24]->value, 0xFF000000u);
  EXPECT_EQ(grid[25]->value, 0xFFFFFFFFu);

  // Density sets the alpha of the paint layer, the top byte of its colour. The lowest step gives
  // 32, so the paint never vanishes, and the highest gives 255.
  profile().customization.paintDensity = 0;
  frame();
  EXPECT_EQ(page->previewShip->fuselagePaintLayer.color >> 24, 32u);
  profile().customization.paintDensity = 4;
  frame();
  EXPECT_EQ(page->previewShip->fuselagePaintLayer.color >> 24, 255u);
}

TEST_F(CareerPagesTest, DefaultRestoresThePaintOnlyAfterYes) {
  SpaceshipCustomizationData& d = profile().customization;
  auto* page = push(new ContextCustomization());
  // Two fields are moved off their usual values, so that both an unwanted reset and a missing one
  // can be seen.
  d.baseColour = 0xFF123456u;
  d.paintDensity = 1;
  SpaceshipCustomizationData changed = d;
  // No comes first, while the changed paint is still there to be kept; Yes then resets it.
  for (const bool bYes : {false, true}) {
    pressPart(page, page->defaultButton);
    auto* box = dynamic_cast<ContextMessageBox*>(manager().getTop());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, u"Are you sure?");
    // The box gets a frame of its own before it is pressed. Its first button is Yes and the second
    // No.
    frame();
    pressAt(box, (bYes ? box->firstButton : box->secondButton)->position);
    frames(2);
    ASSERT_EQ(manager().getTop(), page);
    if (!bYes) {
      // Compares the bytes of the whole structure, so a change in any field is noticed.
      EXPECT_EQ(std::memcmp(&d, &changed, sizeof d), 0) << "No changes nothing";
    }
  }
  const SpaceshipCustomizationData defaults;
  // Reads the paint through its byte offset in the profile, so this also fails if the block moves
  // from 110016 or its first 48 bytes no longer match a new one.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&profile()) + 110016, &defaults, 48), 0);
  EXPECT_EQ(page->previewShip->plainLayer.color, defaults.baseColour);
}

// Needs no page or root, only ProfileData. Every row damages a new profile in one way, and
// validate must report it, mend it, and find nothing on a second call.
TEST(CareerProfileMends, ADamagedProfileIsBroughtIntoLineWhenLoaded) {
  const struct {
    const char* what;
    void (*damage)(ProfileData&);
    bool (*mended)(const ProfileData&);
  } rows[] = {
      {"a feature on that was never bought", [](ProfileData& p) { p.unlockableEnabled[12] = 1; },
       [](const ProfileData& p) { return p.unlockableEnabled[12] == 0; }},
      {"a bought feature's flag of 7",
       [](ProfileData& p) {
         // Marked as bought, so that only the odd flag value is wrong; any other state would be
         // cleared by the rule of the row above instead of becoming 1.
         p.unlockablePurchased[12] = true;
         p.unlockableEnabled[12] = 7;
       },
       [](const ProfileData& p) { return p.unlockableEnabled[12] == 1; }},
      {"two backgrounds on",
       [](ProfileData& p) {
         // Both are owned, so the only fault is that two are on. The lowest index stays on and the
         // other goes off.
         for (int i : {1, 3}) p.unlockablePurchased[i] = true, p.unlockableEnabled[i] = 1;
       },
       [](const ProfileData& p) { return p.unlockableEnabled[1] == 1 && p.unlockableEnabled[3] == 0; }},
      {"three rare paint jobs on",
       [](ProfileData& p) {
         // The same rule for a group of three: 28 stays, 29 and 30 go off.
         for (int i : {28, 29, 30}) p.unlockablePurchased[i] = true, p.unlockableEnabled[i] = 1;
       },
       [](const ProfileData& p) {
         return p.unlockableEnabled[28] == 1 && p.unlockableEnabled[29] == 0 && p.unlockableEnabled[30] == 0;
       }},
      {"the pods' paint job 4", [](ProfileData& p) { p.customization.podsPaintJob = 4; },
       [](const ProfileData& p) { return p.customization.podsPaintJob == 3; }},
  };
  for (const auto& row : rows) {
    // A new profile for each row, so that one row's damage cannot hide or cause another's result.
    ProfileData p;
    EXPECT_EQ(p.validate(u"Pilot"), 0) << "a new profile is sound";
    row.damage(p);
    EXPECT_GT(p.validate(u"Pilot"), 0) << row.what;
    EXPECT_TRUE(row.mended(p)) << row.what;
    EXPECT_EQ(p.validate(u"Pilot"), 0) << row.what << ": mended at once";
  }
}

} // namespace

} // namespace CareerPagesTest
