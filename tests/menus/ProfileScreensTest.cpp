// The main menu's greeting, the profile list and the name entry over the
// loaded game root: who opens what, the rules of a typed name, and what
// adding, selecting and deleting a profile does to the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "audio/Sound.h"
#include "base/StringUtils.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "menus/ContextMessageBox.h"
#include "menus/KeyboardKeyItem.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "object/ChildIterator.h"
#include "plat/KeyCodes.h"
#include "session/ContextEnterName.h"
#include "menus/ContextCareerHub.h"
#include "menus/ContextCredits.h"
#include "session/ContextGameMainMenu.h"
#include "session/ContextPlayers.h"
#include "session/PlayerGreetingButton.h"

namespace ProfileScreensTest {

namespace {

using menutest::MenuFixture;
namespace fs = std::filesystem;

// Drives the name entry, the profile list and the main menu over a loaded game root, and checks
// the stored profiles, the screen on top and the log. SetUp() resets the profile slots and makes
// slot 0 current, so a test begins without players and adds the ones it needs. Tests push a
// screen, feed it characters, clicks or flags and then run frames, because the screens act on
// their input in their ticks. The pop sound's last play time is shared state: popped() both reads
// and resets it, so a call made only to discard earlier sounds matters as much as one that is
// checked.
class ProfileScreensTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    for (int i = 0; i < ProfileManager::kProfileCount; ++i) profiles().initProfile(i);
    profiles().currentProfile = 0;
    pop = dynamic_cast<Sound*>(qel->pResourceManager->find(true, u"pop"));
    ASSERT_NE(pop, nullptr);
    // -1000 stands for "not played". popped() compares with exactly this value and writes it back,
    // so the three places must change together.
    pop->lastPlayTime = -1000.0;
  }

  ProfileManager& profiles() const { return root->profileManager; }
  void addProfiles(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) profiles().createProfile(name);
  }
  // Walks the slots from 0 up to the count, so it shows the order as well as the names. Each name
  // is followed by a comma: two profiles read as "Ann,Bob,".
  std::u16string names() const {
    std::u16string all;
    for (int i = 0; i < profiles().countProfiles(); ++i) all += profiles().getProfileName(i) + u",";
    return all;
  }
  // Each character gets a frame of its own, since typedChar holds just one. It is cleared
  // afterwards so that a later frame() does not deliver it again.
  void type(char16_t c) {
    input().typedChar = c;
    frame();
    input().typedChar = 0;
  }
  void typeText(const std::u16string& text) {
    for (char16_t c : text) type(c);
  }
  // Whether "pop" played since the last call.
  bool popped() {
    const bool played = pop->lastPlayTime != -1000.0;
    pop->lastPlayTime = -1000.0;
    return played;
  }
  template <class Child>
  static int countChildren(QelBase* parent) {
    int n = 0;
    // The comparison adds 0 or 1, so children of other classes do not count, while classes derived
    // from Child do.
    for (ChildIterator it(parent); !it.bAtEnd; it.step()) n += dynamic_cast<Child*>(it.get<QelBase>()) != nullptr;
    return n;
  }
  PlayerGreetingButton* greetingOf(Context* menu) {
    for (ChildIterator it(menu); !it.bAtEnd; it.step())
      if (auto* g = dynamic_cast<PlayerGreetingButton*>(it.get<QelBase>())) return g;
    return nullptr;
  }

  Sound* pop = nullptr;
};

TEST_F(ProfileScreensTest, ATypedNameKeepsSixteenCharactersAndIsConfirmedTrimmed) {
  auto* entry = push(new ContextEnterName(true));
  typeText(u"abcdefghijklmnop");
  // Throws away the sounds of the sixteen letters, so that the next popped() speaks for the
  // seventeenth alone.
  popped();
  type(u'q');
  EXPECT_EQ(entry->name, u"abcdefghijklmnop") << "the 17th character is dropped";
  EXPECT_FALSE(popped()) << "silently";
  for (int k = 0; k < 16; ++k) type(ContextEnterName::kBackspace);
  EXPECT_TRUE(entry->name.empty());
  popped();
  type(ContextEnterName::kBackspace);
  EXPECT_FALSE(popped()) << "backspace on an empty name plays nothing";

  // Control characters are ignored; a name of blanks cannot be confirmed.
  typeText(u"  \x01 ");
  EXPECT_EQ(entry->name, u"   ");
  // The button's state is checked one frame after the last character, when the entry has ticked
  // with the finished name.
  frame();
  EXPECT_TRUE(entry->okButton->bDisabled);
  type(ContextEnterName::kReturn);
  EXPECT_EQ(profiles().countProfiles(), 0);
  EXPECT_FALSE(entry->bCloseRequested);

  // Switched off first, so that the check at the end proves that confirming the name switched it
  // on.
  root->gameConfiguration.bTutorial = false;
  // The three blanks from before are still in the field, so the name confirmed is three blanks,
  // "Ann" and one more blank.
  typeText(u"Ann ");
  frame();
  EXPECT_FALSE(entry->okButton->bDisabled);
  type(ContextEnterName::kReturn);
  EXPECT_EQ(names(), u"Ann,") << "blanks trimmed at both ends";
  EXPECT_TRUE(root->gameConfiguration.bTutorial) << "the in-game help is switched on";
}

TEST_F(ProfileScreensTest, ASurrogatePairIsKeptWholeAndALoneHalfIsDropped) {
  auto* entry = push(new ContextEnterName(true));
  // 0xDC00 is a low half with no high half before it, and the first 0xD83D is followed by "b", so
  // both are dropped. Only the last two units form a pair, U+1F600, which takes two of the sixteen
  // places.
  for (char16_t c : {char16_t(0xDC00), char16_t(u'a'), char16_t(0xD83D), char16_t(u'b'), char16_t(0xD83D),
                     char16_t(0xDE00)})
    type(c);
  EXPECT_EQ(entry->name, u"ab\U0001F600");
  type(ContextEnterName::kBackspace);
  EXPECT_EQ(entry->name, u"ab") << "the pair goes as one";
  // "ab" and these fourteen letters make sixteen units, so the name is full before the pair
  // arrives.
  typeText(u"cdefghijklmnop");
  type(0xD83D);
  type(0xDE00);
  EXPECT_EQ(entry->name.size(), 16u) << "no room for both halves";
  entry->okButton->onClick();
  frame();
  EXPECT_EQ(fromUtf8(toUtf8(profiles().getProfileName(0))), u"abcdefghijklmnop");
}

TEST_F(ProfileScreensTest, TheGreetingsEntryIgnoresEscapeAndAddsOneClosesWithoutAProfile) {
  for (bool bCancellable : {false, true}) {
    auto* entry = push(new ContextEnterName(bCancellable));
    typeText(u"Zed");
    // Escape is down for this frame only; the second frame gives a requested close time to take
    // effect.
    frame({plat::KEY_ESCAPE});
    frame();
    EXPECT_EQ(manager().getTop() == entry, !bCancellable) << bCancellable;
    EXPECT_EQ(profiles().countProfiles(), 0);
    // The entry that ignored Escape is still on top and is closed by hand, so the next pass does
    // not start above it.
    if (manager().getTop() == entry) {
      entry->bCloseRequested = true;
      frame();
    }
  }
}

TEST_F(ProfileScreensTest, TouchInputRebuildsTheEntryWithItsKeyboardAndKeepsTheName) {
  auto* entry = push(new ContextEnterName(true));
  typeText(u"Jo");
  EXPECT_EQ(countChildren<KeyboardKeyItem>(entry), 0);
  input().setInputMode(QelInput::INPUT_TOUCH);
  frame();
  EXPECT_EQ(countChildren<KeyboardKeyItem>(entry), 28);
  EXPECT_EQ(entry->name, u"Jo");
  EXPECT_EQ(entry->okButton->position, V3(0, -150, 0));
  // The keys write into the entry in its tick: "z" is the last letter
  // (column 1, row 3), the backspace key the last key. A button clicks in its
  // next tick after a Yes, as after a tap.
  const auto keyAt = [&](const V3& at) -> KeyboardKeyItem* {
    // Keys are found by position, and comparing exactly works because the coordinates are whole
    // numbers, which floats hold without rounding.
    for (ChildIterator it(entry); !it.bAtEnd; it.step())
      if (auto* key = dynamic_cast<KeyboardKeyItem*>(it.get<QelBase>()); key && key->position == at) return key;
    return nullptr;
  };
  // The two taps build on each other: "z" turns "Jo" into "Joz" and backspace brings back "Jo",
  // which the last check of the test relies on.
  for (const auto& [at, after] : {std::pair{V3(74, -100, 0), u"Joz"}, std::pair{V3(222, -100, 0), u"Jo"}}) {
    KeyboardKeyItem* key = keyAt(at);
    ASSERT_NE(key, nullptr);
    key->confirmResult = 0;
    frame();
    EXPECT_EQ(entry->name, after);
  }
  input().setInputMode(QelInput::INPUT_MOUSE);
  frame();
  EXPECT_EQ(countChildren<KeyboardKeyItem>(entry), 0);
  EXPECT_EQ(entry->okButton->position, V3(0, -80, 0));
  EXPECT_EQ(entry->name, u"Jo");
}

TEST_F(ProfileScreensTest, AddStopsAtEightProfilesAndDeleteAtOne) {
  addProfiles({u"A"});
  auto* players = push(new ContextPlayers());
  frame();
  EXPECT_FALSE(players->addButton->bDisabled);
  EXPECT_TRUE(players->deleteButton->bDisabled);
  // One profile and these six make seven, one short of the limit, so Add and Delete are both
  // enabled. The next one, "H", fills the eighth place.
  addProfiles({u"B", u"C", u"D", u"E", u"F", u"G"});
  frame();
  EXPECT_FALSE(players->addButton->bDisabled);
  EXPECT_FALSE(players->deleteButton->bDisabled);
  addProfiles({u"H"});
  frame();
  EXPECT_TRUE(players->addButton->bDisabled);

  // Add opens a name entry that can be dismissed.
  players->addButton->bDisabled = false;
  // The flag was cleared by hand because eight profiles exist; this step is about which screen Add
  // opens, not about the limit.
  players->addButton->onClick();
  frame();
  auto* entry = dynamic_cast<ContextEnterName*>(manager().getTop());
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->bClosable);
}

TEST_F(ProfileScreensTest, DeleteAsksAndYesRemovesTheCurrentProfileWithItsSavedGames) {
  addProfiles({u"Ann", u"Bob", u"Cy"});
  profiles().currentProfile = 1;
  // The paths are taken while slot 1 is still Bob's. After the deletion the same slot belongs to
  // Cy.
  const std::string wave = toUtf8(profiles().getProfile(1).getSavegameFile(SAVEGAME_WAVE));
  const std::string planet = toUtf8(profiles().getProfile(1).getSavegameFile(SAVEGAME_PLANET));
  std::ofstream(wave) << "w";
  std::ofstream(planet) << "p";
  // Without this check, files that were never written would pass for deleted ones at the end.
  ASSERT_TRUE(fs::exists(wave) && fs::exists(planet));
  auto* players = push(new ContextPlayers());
  // 1 presses the second button, No, and 0 the first, Yes. No comes first so that all three
  // profiles are still there for the second round.
  for (int answer : {1, 0}) {
    pressAt(players, V3(0, -128, 0));
    auto* box = dynamic_cast<ContextMessageBox*>(manager().getTop());
    ASSERT_NE(box, nullptr) << "Delete asks first";
    frame();
    EXPECT_EQ(box->text, u"Are you sure?");
    (answer == 0 ? box->firstButton : box->secondButton)->onClick();
    frames(3);
    ASSERT_EQ(manager().getTop(), players);
    if (answer == 1) {
      EXPECT_EQ(names(), u"Ann,Bob,Cy,") << "No keeps it";
    }
  }
  EXPECT_EQ(names(), u"Ann,Cy,") << "the later row moves up";
  EXPECT_EQ(profiles().currentProfile, 1);
  EXPECT_FALSE(fs::exists(wave));
  EXPECT_FALSE(fs::exists(planet));
  // The current index is 1 before and after the deletion, but the profile behind it changes from
  // Bob to Cy. The second line in the log shows that this counts as a change of profile.
  const std::string cy = "ProfileManager::onCurrentProfileChanged(): Changing profile to 'Cy'...";
  const std::vector<std::string> log = logFrom("ProfileManager::onCurrentProfileChanged(): Changing profile to 'Ann'");
  EXPECT_EQ(std::count(log.begin(), log.end(), cy), 2) << "made current when created, and again when it moves into the slot";
}

TEST_F(ProfileScreensTest, ClickingARowMakesItsProfileCurrent) {
  addProfiles({u"Ann", u"Bob", u"Cy"});
  auto* players = push(new ContextPlayers());
  // Row i spans y from 150 - 30 i down to (not including) 120 - 30 i, x from -150 to (not including) 150.
  const struct {
    // Where a click should count, the start differs from the target, so an ignored click cannot
    // pass. y = 120 is the top of row 1 and 120.5 still row 0. x = 150 lies just past the right
    // edge, and y = 60 would be row 3, which has no profile.
    V3 at;
    int from, to;
  } cases[] = {{V3(0, 120.5f, 0), 2, 0}, {V3(0, 120, 0), 0, 1},  {V3(-150, 90, 0), 0, 2},
               {V3(149.5f, 150, 0), 2, 0}, {V3(150, 120, 0), 0, 0}, {V3(0, 60, 0), 1, 1}};
  for (const auto& c : cases) {
    profiles().currentProfile = c.from;
    pressAt(players, c.at);
    EXPECT_EQ(profiles().currentProfile, c.to) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ProfileScreensTest, TheGreetingAsksForANameAtOnceAndOpensTheListFromItsBand) {
  auto* menu = push(new ContextGameMainMenu());
  auto* entry = dynamic_cast<ContextEnterName*>(manager().getTop());
  ASSERT_NE(entry, nullptr) << "no player yet: the name entry opens on the first tick";
  EXPECT_FALSE(entry->bClosable);
  typeText(u"Pilot");
  type(ContextEnterName::kReturn);
  frames(2);
  ASSERT_EQ(manager().getTop(), menu);
  PlayerGreetingButton* greeting = greetingOf(menu);
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->helloLabel->text, u"Hello, Pilot!");
  EXPECT_EQ(greeting->helloLabel->textFlags, 0x205u);
  EXPECT_EQ(greeting->hintLabel->text, u"Click here to change players.");

  // The band reaches from the greeting's y (35) over the whole hint line
  // (at 5, in the menu buttons' font): it is wider than 200 and deeper than 36.
  FontQuad& hintFont = *greeting->hintLabel->font;
  ASSERT_EQ(&hintFont, root->fontMedium);
  const float half = std::floor(hintFont.measureText(false, nullptr, 5, greeting->hintLabel->text).width / 2);
  const float bottom = 5.0f - float(hintFont.fontHeight);
  // These guards give the last press its meaning: with half above 100, its point at x = -half lies
  // outside a band only 200 wide.
  ASSERT_GT(half, 100.0f);
  ASSERT_LT(bottom, -1.0f);
  // Each point lies just past one edge: half a unit below, one unit to the right, one to the left,
  // and one above the top at 35.
  for (const V3& outside : {V3(0, bottom - 0.5f, 0), V3(half + 1, 20, 0), V3(-half - 1, 20, 0), V3(0, 36, 0)}) {
    pressAt(menu, outside);
    EXPECT_EQ(manager().getTop(), menu) << outside.x << "," << outside.y;
  }
  moveMouse(menu->worldToCursor(V3(-half, 20, 0)));
  frame();
  EXPECT_EQ(greeting->helloLabel->color, 0xFFFFFFFFu) << "hovered";
  pressAt(menu, V3(-half, bottom + 0.5f, 0));
  EXPECT_NE(dynamic_cast<ContextPlayers*>(manager().getTop()), nullptr);

  input().setInputMode(QelInput::INPUT_TOUCH);
  // No frame runs between the switch and this check, so the new text must be in place when
  // setInputMode() returns.
  EXPECT_EQ(greeting->hintLabel->text, u"Tap here to change players.");
  V3 focus;
  greeting->getFocusPoint(focus, 0);
  EXPECT_EQ(focus, menu->worldToCursor(V3(0, float(35 - root->fontMedium->fontHeight / 2), 0)));
  // Index 0 is the greeting's one focus point; the next index answers with -1 in all three
  // coordinates.
  greeting->getFocusPoint(focus, 1);
  EXPECT_EQ(focus, V3(-1, -1, -1));
}

TEST_F(ProfileScreensTest, OnlyTheGamesMenuStartsTheHubAndTheMenuSavesWhenItComesOnTop) {
  // With a player in the store, the game's menu does not open the name entry over itself and stays
  // on top.
  addProfiles({u"Pilot"});
  for (bool bGame : {false, true}) {
    ContextMainMenu* menu = push(bGame ? new ContextGameMainMenu() : new ContextMainMenu());
    menu->startButton->onClick();
    frame();
    EXPECT_EQ(dynamic_cast<ContextCareerHub*>(manager().getTop()) != nullptr, bGame) << bGame;
    EXPECT_FALSE(menu->startButton->bActivated);
    if (bGame) {
      manager().getTop()->bCloseRequested = true;
      frames(2);
    }
    // The credits page closes back to the menu, which saves the player data.
    const auto saves = [&] {
      const std::vector<std::string> lines = data.logLines();
      return std::count(lines.begin(), lines.end(), "Global::saveUserData(): Saving.");
    };
    // Counted after the hub has closed, so that a save made on that return to the menu is not
    // mistaken for the one after the credits.
    const auto savesBefore = saves();
    menu->creditsButton->onClick();
    frame();
    ASSERT_NE(dynamic_cast<ContextCredits*>(manager().getTop()), nullptr);
    frame();
    manager().getTop()->bCloseRequested = true;
    frames(2);
    ASSERT_EQ(manager().getTop(), menu);
    EXPECT_EQ(saves(), savesBefore + 1);
    // The menu is closed so that the second pass does not push its own on top of it.
    menu->bCloseRequested = true;
    frames(2);
  }
}

} // namespace

}  // namespace ProfileScreensTest
