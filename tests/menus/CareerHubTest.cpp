// The career hub and the fly-mission page over the loaded game root: the
// choices the page offers by the current profile's saved games, unlockables
// and chapters, and what NEXT leaves in the profile before the session screen
// exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fonts/TextLabel.h"
#include "menus/ContextCareerHub.h"
#include "menus/ContextCareerMedals.h"
#include "menus/ContextCustomization.h"
#include "menus/ContextFlyMission.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/RadioButton.h"
#include "menus/ValueSelector.h"
#include "object/ChildIterator.h"
#include "support/game/ServicesOverride.h"

namespace CareerHubTest {

namespace {

using menutest::MenuFixture;

// The profile's saved-game flags when the session screen was asked for.
struct SessionRequest {
  int count = 0;
  bool flags[2] = {};
  int32_t startChapter = 0;
};
SessionRequest g_request;

// Reads the current profile at the moment the session screen is asked for, so the record holds
// what NEXT has already written and nothing that a later frame might change. The bare Context
// returned gives the manager a real screen to show and close.
Context* recordSoloSession() {
  const ProfileData& p = theGlobal->profileManager.getCurrentProfile();
  ++g_request.count;
  g_request.flags[0] = p.savegameExists[0];
  g_request.flags[1] = p.savegameExists[1];
  g_request.startChapter = p.startChapter;
  auto* screen = new Context();
  screen->bDeleteWhenDone = true;
  return screen;
}

// Every test starts with a loaded root, one profile and an empty request record. A test sets the
// profile's fields first and opens the page afterwards, because several checks concern what
// opening does to them.
class CareerHubTest : public MenuFixture {
 protected:
  void SetUp() override {
    // The base comes first because the next lines use the root that it prepares.
    MenuFixture::SetUp();
    root->profileManager.createProfile(u"Pilot");
    // The record is a global and outlives a single test, so counts from an earlier one must be
    // cleared here.
    g_request = SessionRequest();
    soloSessions = std::make_unique<RecordedSoloSessions>();
  }
  void TearDown() override {
    // The override goes before the base tears down the root, in the reverse order of SetUp.
    soloSessions.reset();
    MenuFixture::TearDown();
  }
  ProfileData& profile() const { return root->profileManager.getCurrentProfile(); }
  // Collects the labels in child order. The tests compare the whole list, so an extra hint, a
  // missing one or a changed order fails as well as a wrong text.
  static std::vector<std::u16string> labelTexts(Context* page) {
    std::vector<std::u16string> texts;
    for (ChildIterator it(page); !it.bAtEnd; it.step())
      if (auto* label = dynamic_cast<TextLabel*>(it.get<QelBase>())) texts.push_back(label->text);
    return texts;
  }
  // One frame runs before the page is handed back, so the tests see the state after its first
  // update.
  ContextFlyMission* openPage() {
    auto* page = push(new ContextFlyMission());
    frame();
    return page;
  }

  // The session screens asked for are recorded in place of the root's.
  struct RecordedSoloSessions : ServicesOverride {
    Context* createSoloSession() override { return recordSoloSession(); }
  };
  std::unique_ptr<RecordedSoloSessions> soloSessions;
};

TEST_F(CareerHubTest, WithoutASavedGameOnlyANewMissionCanBeChosen) {
  // Any value but 1 would do; it shows that opening the page writes the chapter rather than
  // finding it at 1.
  profile().startChapter = 7;
  ContextFlyMission* page = openPage();
  EXPECT_EQ(profile().startChapter, 1) << "every time the page opens";
  EXPECT_TRUE(page->continueButton->bDisabled);
  EXPECT_EQ(page->continueButton->disabledHint, u"You don't have a saved mission yet.");
  EXPECT_EQ(page->missionChoice, ContextFlyMission::MISSION_NEW);
  const std::vector<std::u16string> expected = {u"Fly Mission", u"Select mission difficulty:"};
  EXPECT_EQ(labelTexts(page), expected);
  EXPECT_FALSE(page->difficultyButtons[0]->bDisabled);
  EXPECT_FALSE(page->difficultyButtons[1]->bDisabled);
}

// The second flag is true in both cases and is enough to offer Continue; the first decides only
// which hint is shown.
TEST_F(CareerHubTest, TheHintsFollowTheSavedGames) {
  const struct {
    bool wave, planet;
    std::vector<std::u16string> labels;
  } cases[] = {
      {false, true,
       {u"Fly Mission", u"Start at last visited star system.", u"WARNING: Any existing progress will be lost!"}},
      {true, true,
       {u"Fly Mission", u"Continue your game from where you left off.", u"WARNING: Any existing progress will be lost!"}},
  };
  // Each case opens a fresh page after setting the flags and closes it at the end, so no page is
  // left beneath the next.
  for (const auto& c : cases) {
    profile().savegameExists[0] = c.wave;
    profile().savegameExists[1] = c.planet;
    ContextFlyMission* page = openPage();
    EXPECT_EQ(labelTexts(page), c.labels);
    EXPECT_FALSE(page->continueButton->bDisabled);
    EXPECT_EQ(page->missionChoice, ContextFlyMission::MISSION_CONTINUE);
    for (RadioButton* b : page->difficultyButtons) EXPECT_TRUE(b->bDisabled) << "continuing ignores the difficulty";
    EXPECT_TRUE(page->startingChapterSelector->bDisabled);
    page->bCloseRequested = true;
    frame();
  }
}

TEST_F(CareerHubTest, NextKeepsTheFlagsForAContinueAndClearsThemForANewMission) {
  // The flags are set again on each pass, since the new mission is expected to clear them.
  for (int32_t choice : {ContextFlyMission::MISSION_CONTINUE, ContextFlyMission::MISSION_NEW}) {
    profile().savegameExists[0] = profile().savegameExists[1] = true;
    g_request = SessionRequest();
    ContextFlyMission* page = openPage();
    // With both flags set the page preselects Continue, so the choice is written directly to reach
    // the new mission too.
    page->missionChoice = choice;
    page->nextButton->onClick();
    frame();
    EXPECT_TRUE(page->bCloseRequested);
    ASSERT_EQ(g_request.count, 1) << choice;
    const bool kept = choice == ContextFlyMission::MISSION_CONTINUE;
    // For a continue both flags must still be true and for a new mission both false, as recorded
    // when the screen was asked for. Reading the profile here instead would not prove that order.
    EXPECT_EQ(g_request.flags[0], kept) << "before the session screen exists";
    EXPECT_EQ(g_request.flags[1], kept);
    EXPECT_EQ(g_request.startChapter, 1);
    frame();
    // Closes the screen left on top, so the next pass opens its page without it.
    manager().getTop()->bCloseRequested = true;
    frame();
  }
}

// Feature 10 has two flags, purchased and enabled, and the top difficulty needs the second.
// Without it a stored difficulty of 2 falls to 1, both in the hub and on the page.
TEST_F(CareerHubTest, TheTopDifficultyNeedsItsUnlockableSwitchedOn) {
  profile().difficulty = 2;
  profile().unlockablePurchased[10] = true;  // bought but switched off
  auto* hub = push(new ContextCareerHub());
  EXPECT_EQ(profile().difficulty, 1) << "the hub";
  // The hub has already lowered the value, so it is raised again; otherwise the check on the page
  // would pass without the page doing anything.
  profile().difficulty = 2;
  ContextFlyMission* page = openPage();
  EXPECT_EQ(profile().difficulty, 1) << "the page";
  EXPECT_TRUE(page->difficultyButtons[2]->bDisabled);
  EXPECT_EQ(page->difficultyButtons[2]->disabledHint, u"This feature has not been unlocked yet");
  // The feature is switched on while the page is open: one frame must unlock the button and leave
  // the 2 alone, with no need to reopen.
  profile().unlockableEnabled[10] = 1;
  profile().difficulty = 2;
  frame();
  EXPECT_EQ(profile().difficulty, 2);
  EXPECT_FALSE(page->difficultyButtons[2]->bDisabled);
  page->bCloseRequested = true;
  frames(2);
  EXPECT_EQ(manager().getTop(), hub);
}

// With no chapter reached the range is 1 to 1, which leaves nothing to choose, so the selector is
// disabled; with 11 reached it is 1 to 12.
TEST_F(CareerHubTest, TheChapterSelectorRunsToOneAboveTheHighestChapter) {
  const struct {
    int32_t highest;
    bool disabled;
    int32_t max;
  } cases[] = {{0, true, 1}, {11, false, 12}};
  for (const auto& c : cases) {
    profile().highestChapter = c.highest;
    ContextFlyMission* page = openPage();
    EXPECT_EQ(page->startingChapterSelector->bDisabled, c.disabled) << c.highest;
    EXPECT_EQ(page->startingChapterSelector->minValue, 1);
    EXPECT_EQ(page->startingChapterSelector->maxValue, c.max);
    // The addresses are compared: the selector must work on the profile's own field, not on a copy
    // that NEXT would have to write back.
    EXPECT_EQ(page->startingChapterSelector->pVariable, &profile().startChapter);
    page->bCloseRequested = true;
    frame();
  }
}

TEST_F(CareerHubTest, TheHubOpensEachPageAboveItself) {
  auto* hub = push(new ContextCareerHub());
  // Each row pairs a button with a check of the type it should open. The lambdas capture nothing,
  // so they convert to plain function pointers.
  const struct {
    MenuButton* button;
    bool (*is)(Context*);
  } cases[] = {
      {hub->flyMissionButton, [](Context* c) { return dynamic_cast<ContextFlyMission*>(c) != nullptr; }},
      {hub->medalsButton, [](Context* c) { return dynamic_cast<ContextCareerMedals*>(c) != nullptr; }},
      {hub->customizeButton, [](Context* c) { return dynamic_cast<ContextCustomization*>(c) != nullptr; }},
  };
  for (const auto& c : cases) {
    c.button->onClick();
    frame();
    Context* top = manager().getTop();
    // A fatal check, so that a wrong screen, such as the hub itself, is not closed by the lines
    // below.
    ASSERT_TRUE(c.is(top));
    frame();
    top->bCloseRequested = true;
    frames(2);
    EXPECT_EQ(manager().getTop(), hub);
  }
  EXPECT_EQ(hub->flyMissionButton->position.y, 100.0f) << "an empty row above the other pages";
  EXPECT_EQ(hub->customizeButton->position.y, 0.0f);
}

} // namespace

}  // namespace CareerHubTest
