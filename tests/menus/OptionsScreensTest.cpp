// The high scores and the option pages over the loaded game root: what each
// page binds in the configuration record, what it applies to the engine and
// when, the reset of the table, the key capture and the language restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "fonts/TextLabel.h"
#include "gfx/QelGraphics.h"
#include "menus/CheckBox.h"
#include "menus/ContextKeyCapture.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/TextChoiceSelector.h"
#include "plat/Audio.h"
#include "session/ContextAdvancedGraphics.h"
#include "session/ContextControls.h"
#include "session/ContextGameplayOptions.h"
#include "session/ContextGraphicsOptions.h"
#include "session/ContextHighScoreOptions.h"
#include "session/ContextHighScores.h"
#include "session/ContextKeyboardControls.h"
#include "session/ContextKeyboardControls2.h"
#include "session/ContextKeyboardOptions.h"
#include "session/ContextOptions.h"
#include "session/ContextSoundOptions.h"
#include "session/ContextTouchControls.h"
#include "session/KeyBindingItem.h"

namespace OptionsScreensTest {

namespace {

using menutest::MenuFixture;

// Key codes in the form the configuration record stores them: the capture tests compare these
// numbers directly with the bound controls and the chat key.
constexpr int kKeyEscape = 1, kKeyT = 20, kKeyA = 30, kKeyM = 50;
// Must match the logged text to the letter, because restartLines() compares whole lines. With any
// other wording the count would stay at 0 and the checks for "no restart" would pass without
// testing anything.
constexpr const char* kRestartLine = "QelGraphics::changePresentationParameters(): Restarting to apply configuration.";

// Each test starts from the default record with no high score row marked as new. Pages are pushed
// on the screen stack and worked by mouse presses; the tests then compare the record, which the
// widgets write, with the engine's state, which some pages change only when they close.
class OptionsScreensTest : public MenuFixture {
 protected:
  // The base set-up comes first, since the configuration, the root and the resource manager are
  // used right after it.
  void SetUp() override {
    MenuFixture::SetUp();
    config().setDefaults();
    root->newHighScoreIndex = -1;
    click = dynamic_cast<Sound*>(qel->pResourceManager->find(true, u"mouseClick"));
    ASSERT_NE(click, nullptr);
    // Stands for "not played". clicked() compares with this exact value, so both places must use
    // the same number.
    click->lastPlayTime = -1000.0;
  }

  GameConfiguration& config() const { return root->gameConfiguration; }
  Context* top() const { return manager().getTop(); }
  // A press and release at a point of the top screen.
  using MenuFixture::pressAt;
  // The point is in the coordinates of whichever screen is on top at the time of the call. The
  // using declaration above keeps the inherited overload visible, which this one would otherwise
  // hide.
  void pressAt(const V3& world) { pressAt(top(), world); }
  // The widget's own position is taken as the point to press; no parent's offset is added.
  void pressOn(const Renderable* widget) { pressAt(widget->position); }
  // Whether "mouseClick" played since the last call.
  bool clicked() {
    // Reading also rearms the mark, so a test can call this once and drop the answer to forget
    // earlier clicks.
    const bool played = click->lastPlayTime != -1000.0;
    click->lastPlayTime = -1000.0;
    return played;
  }
  // The first navigable widget of that class on the screen, in list order.
  template <class Widget>
  std::vector<Widget*> widgetsOf(Context* screen) {
    // Collects the direct children that are of the class or derived from it; widgets nested deeper
    // are not visited. The tests pick boxes by index, so the order in which a page adds its
    // widgets matters to them.
    std::vector<Widget*> found;
    for (BasicLink* child = screen->pFirstChild; child; child = child->pNext)
      if (auto* w = dynamic_cast<Widget*>(static_cast<QelBase*>(child))) found.push_back(w);
    return found;
  }
  // Closes the top screen as Escape would.
  void closeTop() {
    // The flag is a request that the screen stack acts on during the following frames. After the
    // two frames the page is gone and whatever it applies on closing can be checked.
    top()->bCloseRequested = true;
    frames(2);
  }
  // Counts over the whole log so far, so a test takes a starting count and looks at the
  // difference.
  int restartLines() {
    const std::vector<std::string> lines = data.logLines();
    return int(std::count(lines.begin(), lines.end(), kRestartLine));
  }

  Sound* click = nullptr;
};

TEST_F(OptionsScreensTest, TheHighScoreRowOfTheLastGamePulsesFromTheScreensTime) {
  // s = 0.5 sin(16 t) + 0.5: red 128 + 64 s, green 255, blue 128 s, truncated.
  EXPECT_EQ(ContextHighScores::pulseColour(0.0), 0xFFA0FF40u);
  // 16 t is pi/2 at the crest and 3 pi/2 at the trough. With s = 1 red is 192 (C0) and blue 128
  // (80); with s = 0 red is 128 (80) and blue 0. At t = 0, s is 0.5, which gives 160 (A0) and 64
  // (40).
  const double crest = 3.14159265358979 / 32.0, trough = 3.0 * 3.14159265358979 / 32.0;
  EXPECT_EQ(ContextHighScores::pulseColour(crest), 0xFFC0FF80u);
  EXPECT_EQ(ContextHighScores::pulseColour(trough), 0xFF80FF00u);
  auto* screen = push(new ContextHighScores());
  frames(3);
  EXPECT_EQ(screen->highlightColour, ContextHighScores::pulseColour(screen->localTime));
  // Blue never rises above 80 in the pulse, so plain white would mean that the colour was not set
  // at all.
  EXPECT_NE(screen->highlightColour, 0xFFFFFFFFu);
}

TEST_F(OptionsScreensTest, ResetScoresAsksFirstNoKeepsTheTableYesResetsItAndStopsThePulse) {
  // The name and the score both differ from what a reset writes, so a kept row and a reset row
  // cannot be confused.
  std::strcpy(config().highScores[0].name, "Ace");
  config().highScores[0].score = 999999;
  root->newHighScoreIndex = 0;
  auto* scores = push(new ContextHighScores());
  pressOn(scores->optionsButton);
  auto* options = dynamic_cast<ContextHighScoreOptions*>(top());
  ASSERT_NE(options, nullptr) << "More options... opens the page";
  // No has to come first: after Yes the entry that No must preserve is gone. Both rounds use the
  // same page, which has to be on top again after each answer.
  for (const bool bYes : {false, true}) {
    pressOn(options->resetButton);
    auto* box = dynamic_cast<ContextMessageBox*>(top());
    ASSERT_NE(box, nullptr) << "the reset asks first";
    EXPECT_EQ(box->text, u"Are you sure?");
    // The first button of the box answers Yes, the second No.
    pressOn(bYes ? box->firstButton : box->secondButton);
    frames(2);
    ASSERT_EQ(top(), options);
    if (!bYes) {
      EXPECT_STREQ(config().highScores[0].name, "Ace") << "No keeps the table";
      EXPECT_EQ(root->newHighScoreIndex, 0);
    }
  }
  EXPECT_STREQ(config().highScores[0].name, "");
  // The reset table runs from 100000 in the first row down to 10000 in the tenth, with the first
  // name empty.
  EXPECT_EQ(config().highScores[0].score, 100000);
  EXPECT_EQ(config().highScores[9].score, 10000);
  EXPECT_EQ(root->newHighScoreIndex, -1) << "no row pulses after a reset";
}

TEST_F(OptionsScreensTest, TheHubOpensEachGroupAndOffersTheLanguageOnlyInMultiLanguageMode) {
  // The language settings belong to the shared engine object, so the value is kept here and put
  // back at the end.
  const int single = qel->singleLanguage;
  qel->singleLanguage = 0;
  auto* hub = push(new ContextOptions());
  EXPECT_EQ(hub->languageButton, nullptr) << "single-language mode";
  // Pairs each button with a test for the class of page it must open. The lambdas capture nothing
  // and so convert to plain function pointers.
  const struct {
    MenuButton* button;
    bool (*isPage)(Context*);
  } groups[] = {
      {hub->gameplayButton, [](Context* c) { return dynamic_cast<ContextGameplayOptions*>(c) != nullptr; }},
      {hub->controlsButton, [](Context* c) { return dynamic_cast<ContextControls*>(c) != nullptr; }},
      {hub->graphicsButton, [](Context* c) { return dynamic_cast<ContextGraphicsOptions*>(c) != nullptr; }},
      {hub->soundButton, [](Context* c) { return dynamic_cast<ContextSoundOptions*>(c) != nullptr; }},
  };
  for (const auto& g : groups) {
    pressOn(g.button);
    EXPECT_TRUE(g.isPage(top())) << "the button at y " << g.button->position.y;
    // Each page is closed before the next press, because pressOn() acts on the top screen and the
    // next button is on the hub.
    closeTop();
    ASSERT_EQ(top(), hub) << "the hub is back";
  }
  closeTop();

  qel->singleLanguage = -1;
  // Any value other than -1 serves here: it shows that the -1 found later was written by the
  // press.
  qel->defaultLanguage = 0;
  hub = push(new ContextOptions());
  ASSERT_NE(hub->languageButton, nullptr);
  EXPECT_FLOAT_EQ(hub->languageButton->position.y, -150.0f);
  EXPECT_FALSE(root->isRestartRequested());
  pressOn(hub->languageButton);
  EXPECT_EQ(qel->defaultLanguage, -1) << "the next start asks for the language";
  EXPECT_TRUE(root->isRestartRequested());
  // The press leaves a standing request on the root; it is cleared so that nothing acts on it
  // after the check.
  root->bRestartRequested = false;
  qel->singleLanguage = single;
}

TEST_F(OptionsScreensTest, GameplayBoxesWriteTheirRecordBytesAtTheClick) {
  auto* page = push(new ContextGameplayOptions());
  const std::vector<CheckBox*> boxes = widgetsOf<CheckBox>(page);
  ASSERT_EQ(boxes.size(), 3u);
  // Raw byte positions in the record, one for each box in list order. They pin the layout as well
  // as the binding: moving a field fails the test even if the box still works.
  const size_t offsets[] = {3097, 3098, 3099};
  const uint8_t defaults[] = {1, 0, 1};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(config().bytes()[offsets[k]], defaults[k]);
    pressOn(boxes[k]);
    // The boxes are toggles, so 1 becomes 0 and 0 becomes 1. The page is still open here, which
    // shows that the byte does not wait for closing.
    EXPECT_EQ(config().bytes()[offsets[k]], 1 - defaults[k]) << "byte " << offsets[k];
  }
}

TEST_F(OptionsScreensTest, SoundVolumesApplyAtEveryPressMuteSilencesAllAndTheRateGoesOverOnClosing) {
  // Brings the engine's volumes in line with the default record, on which the readings below
  // depend.
  root->applySoundSettings(-1, -1);
  auto* page = push(new ContextSoundOptions());
  const auto global = [](uint32_t option) { return plat::audioGetConfig(option); };
  using plat::AudioConfig::GlobalMusicVolume, plat::AudioConfig::GlobalSampleVolume,
      plat::AudioConfig::GlobalStreamVolume;
  ASSERT_EQ(global(GlobalSampleVolume), 10000u);
  // Volumes run in 24 steps up to 10000: 15 x 10000 / 24 = 6250. The streams follow the music
  // volume.
  EXPECT_EQ(global(GlobalMusicVolume), 6250u) << "music 15";
  EXPECT_EQ(global(GlobalStreamVolume), 6250u);
  // The sound volume's left arrow, 104 left of the selector at (64, 50).
  clicked();
  pressAt(V3(64 - 104, 50, 0));
  EXPECT_EQ(config().soundVolume, 23);
  // 23 x 10000 / 24 = 9583.3, cut to 9583.
  EXPECT_EQ(global(GlobalSampleVolume), 9583u) << "at the press";
  EXPECT_TRUE(clicked());

  const std::vector<CheckBox*> boxes = widgetsOf<CheckBox>(page);
  ASSERT_EQ(boxes.size(), 2u);
  pressOn(boxes[1]);
  ASSERT_TRUE(config().bMuteAudio);
  EXPECT_EQ(global(GlobalSampleVolume), 0u);
  EXPECT_EQ(global(GlobalMusicVolume), 0u);
  EXPECT_EQ(global(GlobalStreamVolume), 0u);
  // The music selector's left arrow. Muting zeroes what the engine plays but leaves the record's
  // volumes alone, so the step from 15 to 14 is stored while the engine stays at 0.
  pressAt(V3(64 - 104, 0, 0));
  EXPECT_EQ(config().musicVolume, 14) << "stored while muted";
  EXPECT_EQ(global(GlobalMusicVolume), 0u);
  EXPECT_EQ(config().soundVolume, 23);

  // Audio quality Very high: the running device keeps its rate until the page closes.
  qel->pQelAudio->frequency = 22050;
  // The right arrow of the quality row. The device's rate was set to 22050 just before, so the
  // 44100 read at the end must come from closing the page.
  pressAt(V3(64 + 104, 100, 0));
  EXPECT_EQ(config().soundQuality, 2);
  EXPECT_EQ(qel->pQelAudio->frequency, 22050);
  closeTop();
  EXPECT_EQ(qel->pQelAudio->frequency, 44100) << "applied on closing";
}

TEST_F(OptionsScreensTest, TheAdvancedPageAppliesOnClosingAndResetsOnlyForWhatNeedsIt) {
  QelGraphics& g = *qel->pQelGraphics;
  // The record as the loading screen leaves it: the engine's own flags.
  config().bFullScreen = g.bFullScreen;
  // Closing the page compares the record with the engine, so any flag that differed beforehand
  // could cause a restart in the untouched case.
  config().bLetterbox = g.bAllowLetterbox;
  config().bVSync = g.bUseVSync;
  const int32_t width = g.videoModeWidth, height = g.videoModeHeight;
  int restarts = restartLines();

  push(new ContextAdvancedGraphics());
  closeTop();
  EXPECT_EQ(restartLines(), restarts) << "untouched";
  EXPECT_EQ(g.videoModeWidth, width);
  EXPECT_EQ(g.videoModeHeight, height);

  auto* page = push(new ContextAdvancedGraphics());
  // Full screen is switched on in the record alone, so that the letterbox box starts out enabled
  // and the click has something to grey out.
  config().bFullScreen = true;
  const V3 box = page->worldToCursor(page->fullScreenBox->position);
  moveMouse(box);
  frame();
  EXPECT_FALSE(page->letterboxBox->bDisabled);
  // Press and release are sent by hand instead of through pressOn(), because the state has to be
  // checked in the frame between them.
  mouseButton(true, box);
  frame();
  EXPECT_FALSE(config().bFullScreen);
  EXPECT_TRUE(page->letterboxBox->bDisabled) << "greyed in the frame of the click";
  mouseButton(false, box);
  frame();
  // Takes the full screen change back before closing, which leaves the filter as the one
  // difference this page has made.
  config().bFullScreen = g.bFullScreen;
  const std::vector<CheckBox*> boxes = widgetsOf<CheckBox>(page);
  ASSERT_EQ(boxes.size(), 5u);
  pressOn(boxes[3]);
  // The click has changed the record while the engine still has its old value.
  ASSERT_NE(config().bBilinearFilter, g.bBilinearFilter);
  closeTop();
  EXPECT_EQ(restartLines(), restarts) << "the filter alone re-applies the render states";
  EXPECT_EQ(g.bBilinearFilter, config().bBilinearFilter);

  page = push(new ContextAdvancedGraphics());
  // The third box is V-Sync, which cannot be changed without a restart; exactly one more line is
  // expected.
  pressOn(widgetsOf<CheckBox>(page)[2]);
  closeTop();
  EXPECT_EQ(restartLines(), restarts + 1) << "V-Sync";
  EXPECT_TRUE(g.bUseVSync);
}

TEST_F(OptionsScreensTest, TheAdvancedPageStartsOnTheDisplaysModeAndKeepsAnUnlistedOneWhenUntouched) {
  QelGraphics& g = *qel->pQelGraphics;
  // The machine's own modes are replaced by a fixed list, so the indices below do not depend on
  // the display.
  g.videoModes.deleteChildren();
  g.addVideoMode(640, 480);
  g.addVideoMode(800, 600);
  g.addVideoMode(1024, 768);
  int32_t w = 0, h = 0;
  // A size of -1 means "keep the current one". 800x600 is entry 1 and comes back as itself.
  // 1280x1024 is not listed: the selector shows entry 0, yet 640x480 is not applied unless
  // something is chosen. 800x480 shares its width with an entry but counts as unlisted, so both
  // dimensions must match.
  const struct {
    int32_t displayW, displayH;
    int32_t startIndex;
    int32_t choose;  // -1 leaves the selector
    int32_t appliedW, appliedH;
  } cases[] = {
      {800, 600, 1, -1, 800, 600},
      {1280, 1024, 0, -1, -1, -1},
      {1280, 1024, 0, 2, 1024, 768},
      {800, 480, 0, -1, -1, -1},
  };
  for (const auto& c : cases) {
    g.videoModeWidth = c.displayW;
    g.videoModeHeight = c.displayH;
    // Built without being pushed: the constructor already reads the mode list and the current
    // size, so these must be set before it.
    ContextAdvancedGraphics page;
    EXPECT_EQ(page.modeNames.size(), 3u);
    EXPECT_EQ(page.modeIndex, c.startIndex) << c.displayW << "x" << c.displayH;
    if (c.choose >= 0) page.modeIndex = c.choose;
    page.chosenSize(w, h);
    EXPECT_EQ(w, c.appliedW) << c.displayW << "x" << c.displayH << " choose " << c.choose;
    EXPECT_EQ(h, c.appliedH);
  }
  g.videoModes.deleteChildren();
  ContextAdvancedGraphics empty;
  EXPECT_TRUE(empty.modeNames.empty());
  empty.chosenSize(w, h);
  EXPECT_EQ(w, -1) << "an empty list keeps the size";
  EXPECT_EQ(h, -1);
}

// Adds the capture steps to the option page tests. The default bindings are back for every test,
// so each can rely on who owns a key at the start.
class KeyCaptureTest : public OptionsScreensTest {
 protected:
  // Clicks the binding, then presses the key (none: a click) in the box.
  void capture(KeyBindingItem* item, int key) {
    Context* page = top();
    pressOn(item);
    ASSERT_NE(dynamic_cast<ContextKeyCapture*>(top()), nullptr) << "the capture box";
    // A key of 0 stands for a mouse click, which must also close the box.
    if (key > 0) {
      press(key);
    } else {
      pressAt(V3(-300, 100, 0));
    }
    frames(2);
    ASSERT_EQ(top(), page) << "the box has closed";
  }
  // Returns a reference, so that a test can compare its address with an item's binding as well as
  // read the value.
  int32_t& control(int action, int player) { return config().controls[action][player]; }
};

TEST_F(KeyCaptureTest, ACapturedKeyIsTakenFromEveryOtherControlThenBound) {
  auto* page = push(new ContextKeyboardControls());
  const std::vector<KeyBindingItem*> items = widgetsOf<KeyBindingItem>(page);
  ASSERT_EQ(items.size(), 7u);
  KeyBindingItem* fire = items[4];
  ASSERT_EQ(fire->binding, &control(GameConfiguration::CONTROL_FIRE, 0));
  // The test needs A to be in use by the other player, or there would be nothing to take away.
  ASSERT_EQ(control(GameConfiguration::CONTROL_LEFT, 1), kKeyA);

  capture(fire, kKeyA);
  // Reads the lowest byte of the stored integer, which is enough for a key code of 30.
  EXPECT_EQ(config().bytes()[3216], kKeyA) << "player 1 fire at 3216";
  EXPECT_EQ(control(GameConfiguration::CONTROL_LEFT, 1), 0) << "player 2 left at 3188 lost A";

  capture(items[5], kKeyT);
  EXPECT_EQ(control(GameConfiguration::CONTROL_SATELLITE_FIRE, 0), kKeyT);
  // The chat key lies outside the controls table but is searched too. 0 means that no key is
  // bound.
  EXPECT_EQ(config().chatKey, 0) << "the chat key lost T";

  // Escape, a click and the key it already has all leave the binding as it is.
  for (int key : {kKeyEscape, 0, kKeyA}) {
    // Fire still holds A here, so the last round captures its own key again; taking A from its
    // owner must not leave fire at 0.
    capture(fire, key);
    EXPECT_EQ(control(GameConfiguration::CONTROL_FIRE, 0), kKeyA) << "key " << key;
  }
  EXPECT_EQ(fire->capturedKey, 0);
}

TEST_F(KeyCaptureTest, ThePlayerTwoPageBindsTheSecondColumnAndTheChatKey) {
  push(new ContextControls());
  pressOn(dynamic_cast<ContextControls*>(top())->playerKeys2Button);
  auto* page = dynamic_cast<ContextKeyboardControls2*>(top());
  ASSERT_NE(page, nullptr);
  const std::vector<KeyBindingItem*> items = widgetsOf<KeyBindingItem>(page);
  ASSERT_EQ(items.size(), 8u);
  capture(items[4], kKeyM);
  EXPECT_EQ(control(GameConfiguration::CONTROL_FIRE, 1), kKeyM);
  // M was player 1's satellite fire by default, so taking keys away also works from the second
  // player's page.
  EXPECT_EQ(control(GameConfiguration::CONTROL_SATELLITE_FIRE, 0), 0) << "player 1 lost M";
  ASSERT_EQ(items[7]->binding, &config().chatKey);
  capture(items[7], kKeyA);
  EXPECT_EQ(config().chatKey, kKeyA);
  EXPECT_EQ(control(GameConfiguration::CONTROL_LEFT, 1), 0);
}

TEST_F(OptionsScreensTest, TheTouchPageRebuildsItsDescriptionsOnlyForMethodAndMode) {
  auto* page = push(new ContextTouchControls());
  // The texts of the description labels, block by block.
  const auto descriptions = [&] {
    std::vector<std::u16string> texts;
    for (BasicLink* block = page->descriptionGroup->pFirstChild; block; block = block->pNext)
      for (BasicLink* line = block->pFirstChild; line; line = line->pNext)
        if (auto* label = dynamic_cast<TextLabel*>(static_cast<QelBase*>(line))) texts.push_back(label->text);
    return texts;
  };
  const std::vector<std::u16string> drag = descriptions();
  ASSERT_EQ(config().controlMethod, 1);
  ASSERT_FALSE(drag.empty());
  // rfind() with position 0 looks at the very start of the text, so a result of 0 means "begins
  // with".
  EXPECT_EQ(drag.front().rfind(u"Your spaceship mimics", 0), 0u);
  // Marked, so that a rebuild would show.
  dynamic_cast<TextLabel*>(static_cast<QelBase*>(page->descriptionGroup->pFirstChild->pFirstChild))->text = u"marked";
  // The left arrows, 104 left of the column's x.
  const float leftArrow = page->controlMethodChoice->position.x - 104;
  // The sensitivity row's arrow. A rebuild would replace the marked label, so finding the mark
  // again proves that the labels were left alone.
  pressAt(V3(leftArrow, -125, 0));
  EXPECT_EQ(config().touchSensitivity, 0);
  EXPECT_EQ(descriptions().front(), u"marked") << "the sensitivity rebuilds nothing";
  // The method row's arrow takes the method from 1 to 0, and now the mark has to be gone.
  pressAt(V3(leftArrow, 125, 0));
  EXPECT_EQ(config().controlMethod, 0);
  EXPECT_EQ(descriptions().front().rfind(u"Your spaceship follows", 0), 0u) << "the method's text anew";
}

} // namespace

}  // namespace OptionsScreensTest
