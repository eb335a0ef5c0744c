// The widgets that edit a variable of their screen: value selectors and their
// arrows, text choices, radio groups, check boxes (one that applies the sound
// settings at once) and text fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"
#include "language/Language.h"
#include "menus/CheckBox.h"
#include "menus/ContextMenu.h"
#include "menus/MenuFixture.h"
#include "menus/RadioButton.h"
#include "menus/SoundCheckBox.h"
#include "menus/TextChoiceSelector.h"
#include "menus/TextField.h"
#include "menus/ValueSelector.h"
#include "plat/Audio.h"

namespace ChoiceWidgetsTest {

namespace {

using menutest::MenuFixture;

// Drives each widget with simulated pointer and keyboard input, frame by frame, and checks the
// variable it edits, its activation flag and the click sound. Widgets are added to the current
// screen, and positions are given in world units and turned into cursor positions through that
// same screen. The helpers run the frames themselves, so input reaches a widget only as they
// advance. The click sound's last play time is shared state: clicked reads and resets it, so a
// test calls it once beforehand to drop older clicks.
class ChoiceWidgetsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    screen = newScreen();
    click = dynamic_cast<Sound*>(qel->pResourceManager->find(true, u"mouseClick"));
    ASSERT_NE(click, nullptr);
    click->lastPlayTime = -1000.0;
  }
  ContextMenu* newScreen() {
    auto* s = new ContextMenu();
    s->bDeleteWhenDone = true;
    return push(s);
  }
  template <class Widget>
  Widget* add(Widget* widget) {
    screen->addItem(widget);
    return widget;
  }
  V3 cursorAt(const V3& world) const { return screen->worldToCursor(world); }
  // The pointer moves there, goes down, is held for two more frames and is
  // released there.
  void pressAt(const V3& world) {
    // The pointer gets a frame at its new place before the button goes down, so the press finds
    // the widget already hovered. The button is then down for three frames, which exposes a widget
    // that acts on every held frame instead of once.
    moveMouse(cursorAt(world));
    frame();
    mouseButton(true, cursorAt(world));
    frame();
    frames(2);
    mouseButton(false, cursorAt(world));
    frame();
  }
  // Whether "mouseClick" played since the last call.
  bool clicked() {
    const bool played = click->lastPlayTime != -1000.0;
    // The reset makes every call consume the click: a second call with no new sound returns false.
    // The value -1000 serves as the mark for "not played", the same one SetUp writes.
    click->lastPlayTime = -1000.0;
    return played;
  }
  void type(char16_t c) {
    input().typedChar = c;
    frame();
    // The character is cleared after its frame; left in place, the next frame would type it again.
    input().typedChar = 0;
  }

  ContextMenu* screen = nullptr;
  Sound* click = nullptr;
};

// An arrow takes presses within a distance between 46 and 54 units of its point: x 58 is 46 away
// from 104 and steps, x 50 is 54 away and doesn't. The result is limited after the step, not
// before: -7 on the right arrow becomes -6 and then 0, where limiting first would give 1. In the
// same way 9 plus 3 is 12 and ends at 10.
TEST_F(ChoiceWidgetsTest, ASelectorStepsOncePerPressNearAnArrowAndClicksAnywhere) {
  // Frame 256 wide at the origin: the arrows' points at x -104 and +104.
  const struct {
    const char* name;
    float x;     // where the press goes down (world, y 0)
    int32_t from, step, to;
  } cases[] = {
      {"middle", 0, 5, 1, 5},
      {"on the right arrow", 104, 5, 1, 6},
      {"46 from the right arrow", 58, 5, 1, 6},
      {"54 from the right arrow", 50, 5, 1, 5},
      {"on the left arrow", -100, 5, 1, 4},
      {"a step of 3", 100, 5, 3, 8},
      {"a step past the bound", 100, 9, 3, 10},
      {"left at the minimum", -100, 0, 1, 0},
      {"right at the maximum", 100, 10, 1, 10},
      {"a stored value above the bounds", 0, 20, 1, 10},
      {"a stored value below the bounds", 104, -7, 1, 0},
  };
  int32_t value = 0;
  auto* selector = add(new ValueSelector(V3(0, 0, 0), &value, 0, 10, 1, u"Volume", u""));
  for (const auto& c : cases) {
    value = c.from;
    selector->step = c.step;
    // One selector serves all the cases, so its flag and any earlier click are cleared before each
    // press.
    selector->bActivated = false;
    clicked();
    pressAt(V3(c.x, 0, 0));
    EXPECT_EQ(value, c.to) << c.name << ": once, although held for three frames";
    EXPECT_TRUE(selector->bActivated) << c.name;
    EXPECT_TRUE(clicked()) << c.name;
  }
  // Without a press the variable is never written.
  value = 42;
  moveMouse(cursorAt(V3(100, 0, 0)));
  frames(3);
  EXPECT_EQ(value, 42);
  selector->bDisabled = true;
  pressAt(V3(100, 0, 0));
  EXPECT_EQ(value, 42) << "disabled";
}

TEST_F(ChoiceWidgetsTest, InARightToLeftLanguageTheLeftArrowIncreases) {
  qel->pLanguage->bRightToLeft = 1;
  // The screen is made after the language changes, because the reading-order table is refreshed
  // when a screen is constructed.
  screen = newScreen();
  int32_t value = 5;
  auto* selector = add(new ValueSelector(V3(0, 0, 0), &value, 0, 10, 1, u"", u""));
  pressAt(V3(-100, 0, 0));
  EXPECT_EQ(value, 6);
  pressAt(V3(100, 0, 0));
  pressAt(V3(100, 0, 0));
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(selector->bActivated);
  // Only the flag goes back here; the table follows when the next screen is constructed.
  qel->pLanguage->bRightToLeft = 0;
}

TEST_F(ChoiceWidgetsTest, KeyboardNavigationStopsOnEachArrow) {
  int32_t value = 0;
  auto* selector = add(new ValueSelector(V3(0, 100, 0), &value, 0, 10, 1, u"", u""));
  V3 left, right, none;
  selector->getFocusPoint(left, 0);
  selector->getFocusPoint(right, 1);
  // The selector has two focus points, 0 and 1; any later index is answered with -1 in all three
  // coordinates, which marks the end.
  selector->getFocusPoint(none, 2);
  EXPECT_EQ(left, cursorAt(V3(-104, 100, 0)));
  EXPECT_EQ(right, cursorAt(V3(104, 100, 0)));
  EXPECT_EQ(none, V3(-1, -1, -1));
  // From the far left both arrows lie straight ahead, so the nearer one wins; a second move to the
  // right then reaches the other arrow of the same widget.
  EXPECT_EQ(screen->moveFocus(cursorAt(V3(-390, 100, 0)), ContextMenu::FOCUS_RIGHT), left);
  EXPECT_EQ(screen->moveFocus(left, ContextMenu::FOCUS_RIGHT), right);
}

TEST_F(ChoiceWidgetsTest, AChoiceShowsOnlyTextsOfItsListEvenForADamagedValue) {
  const std::vector<UString> texts = {u"Low", u"Medium", u"High"};
  int32_t value = 0;
  auto* listed = add(new TextChoiceSelector(V3(0, 100, 0), &value, 0, 2, &texts, u"Detail", u""));
  // This selector has no list: it counts from the key of YES, so value 0 shows "Yes" and value 2
  // the text two keys further on, "OK". Values above 2 must stay on that last text.
  const int32_t yes = qel->pLanguage->keyMap.at(u"YES");
  auto* keyed = add(new TextChoiceSelector(V3(0, -100, 0), &value, 0, 2, yes, u"Answer", u""));
  EXPECT_EQ(listed->step, 1);
  EXPECT_EQ(keyed->pTexts, nullptr);
  EXPECT_EQ(listed->firstTextKey, 0);
  const struct {
    int32_t stored;
    const char16_t *listText, *keyText;
  } cases[] = {
      {0, u"Low", u"Yes"}, {2, u"High", u"OK"}, {3, u"High", u"OK"}, {1000000, u"High", u"OK"}, {-1, u"Low", u"Yes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listed->choiceText(c.stored), c.listText) << c.stored;
    EXPECT_EQ(keyed->choiceText(c.stored), c.keyText) << c.stored << ": never the text of a later key";
  }
  value = 7;
  frame();
  EXPECT_EQ(value, 7) << "kept until the next press";
  // The press is on the middle of the listed selector, so no step is added and 7 is only brought
  // down to the maximum, 2.
  pressAt(V3(0, 100, 0));
  EXPECT_EQ(value, 2);
}

TEST_F(ChoiceWidgetsTest, ARadioGroupWritesTheValueOfTheButtonClicked) {
  int32_t choice = 0;
  RadioButton* buttons[3];
  // The three buttons share one variable and carry 0, 10 and 20, at x -200, 0 and 200; a press at
  // x 200 therefore writes 20.
  for (int k = 0; k < 3; ++k)
    buttons[k] = add(new RadioButton(V3(-200 + 200 * float(k), 0, 0), &choice, 10 * k, u"Option", u""));
  EXPECT_EQ(buttons[0]->pSkin->width, 50.0f);
  EXPECT_EQ(buttons[0]->captionLocation, MenuItem::CAPTION_RIGHT);
  pressAt(V3(200, 0, 0));
  EXPECT_EQ(choice, 20);
  EXPECT_TRUE(buttons[2]->bActivated);
  EXPECT_FALSE(buttons[1]->bActivated);
  EXPECT_TRUE(clicked());
  pressAt(V3(0, 0, 0));
  EXPECT_EQ(choice, 10);

  qel->pLanguage->bRightToLeft = 1;
  screen = newScreen();
  EXPECT_EQ(add(new RadioButton(V3(0, 0, 0), &choice, 1, u"", u""))->captionLocation, MenuItem::CAPTION_LEFT);
  qel->pLanguage->bRightToLeft = 0;
}

TEST_F(ChoiceWidgetsTest, ACheckBoxTogglesAsTheTouchGoesDown) {
  bool flag = false;
  auto* box = add(new CheckBox(V3(0, 0, 0), &flag, u"Tutorial", u""));
  EXPECT_EQ(box->pSkin->width, 50.0f);
  moveMouse(cursorAt(V3(0, 0, 0)));
  frame();
  mouseButton(true, cursorAt(V3(0, 0, 0)));
  // One frame with the button down is enough for the toggle; the release comes only after the
  // checks, so it can't be the cause.
  frame();
  EXPECT_TRUE(flag) << "at the touch down";
  EXPECT_TRUE(box->bActivated);
  EXPECT_TRUE(clicked());
  frames(3);
  mouseButton(false, cursorAt(V3(0, 0, 0)));
  frame();
  EXPECT_TRUE(flag) << "held and released: no more toggles";
  pressAt(V3(0, 0, 0));
  EXPECT_FALSE(flag);
  pressAt(V3(0, 100, 0));
  EXPECT_FALSE(flag) << "not over it";
  box->bDisabled = true;
  pressAt(V3(0, 0, 0));
  EXPECT_FALSE(flag) << "disabled";
}

TEST_F(ChoiceWidgetsTest, ASoundCheckBoxAppliesTheVolumesAtThePressWithoutAClick) {
  GameConfiguration& config = root->gameConfiguration;
  config.soundVolume = 24;
  config.musicVolume = 15;
  config.bMuteAudio = false;
  // Brings the audio device in line with the configuration before the box is used, so that the
  // zero volumes seen later come from the press.
  root->applySoundSettings(-1, -1);
  ASSERT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalSampleVolume), 10000u);
  auto* mute = add(new SoundCheckBox(V3(0, 0, 0), &config.bMuteAudio, u"Mute", u""));
  moveMouse(cursorAt(V3(0, 0, 0)));
  frame();
  clicked();
  mouseButton(true, cursorAt(V3(0, 0, 0)));
  frame();
  EXPECT_TRUE(config.bMuteAudio);
  EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalSampleVolume), 0u) << "at the press";
  EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalMusicVolume), 0u);
  // Unlike the plain check box, this one neither plays the click nor raises its activation flag.
  EXPECT_FALSE(clicked());
  EXPECT_FALSE(mute->bActivated);
  mouseButton(false, cursorAt(V3(0, 0, 0)));
  frame();
  pressAt(V3(0, 0, 0));
  EXPECT_FALSE(config.bMuteAudio);
  EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalSampleVolume), 10000u);
  // Volumes are scaled so that 24 gives 10000: a music volume of 15 gives 10000 * 15 / 24 = 6250.
  EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalStreamVolume), 6250u);
  EXPECT_FALSE(clicked());
}

TEST_F(ChoiceWidgetsTest, ATextFieldTakesTheAllowedCharactersWhileHovered) {
  EXPECT_EQ(TextField::defaultAllowedChars().size(), 94u);
  UString name = u"Al";
  // The limit of 100 is above the 93 characters the loop below gets accepted, so the length never
  // cuts the line. The field takes its starting text from the variable when it is constructed.
  auto* field = add(new TextField(V3(0, 0, 0), &name, 100, u"Name", u""));
  EXPECT_EQ(field->text, u"Al");
  EXPECT_FALSE(field->bCaretOn);
  moveMouse(cursorAt(V3(0, 0, 0)));
  frame();
  field->text.clear();
  // Every code from 1 to 0x200 but backspace, one a frame.
  UString expected;
  for (char16_t c = 1; c <= 0x200; ++c) {
    // Backspace edits the line instead of adding to it, so it is left to the next test.
    if (c == 8) continue;
    type(c);
    if (c == u' ' || (c >= u'!' && c <= u'}' && c != u'`')) expected += c;
  }
  EXPECT_EQ(field->text, expected) << "the space, \"!\" to \"}\" but the grave accent; no \"~\", no control code";
  EXPECT_EQ(name, expected) << "committed while hovered";
  field->text = u"a";
  for (char16_t c : {u'~', u'`', u'\''}) type(c);
  EXPECT_EQ(field->text, u"a'") << "one apostrophe for the apostrophe, nothing for the grave accent";
}

TEST_F(ChoiceWidgetsTest, AFullTextFieldStillReportsTypingAndBackspaces) {
  struct CountingField : TextField {
    using TextField::TextField;
    // Counts the reports of typing, which come whether or not the character is taken into the
    // text.
    void onCharTyped() override { ++typed; }
    int typed = 0;
  };
  UString name;
  auto* field = add(new CountingField(V3(0, 0, 0), &name, 3, u"", u""));
  moveMouse(cursorAt(V3(0, 0, 0)));
  frame();
  for (char16_t c : u"abcd~") {
    // The literal's closing zero is part of the range and must not be typed. Of the five others,
    // "d" is over the limit of 3 and "~" is not allowed.
    if (c) type(c);
  }
  EXPECT_EQ(name, u"abc");
  EXPECT_EQ(field->typed, 5) << "at the limit too, and for a character that is not allowed";
  type(8);
  EXPECT_EQ(name, u"ab");
  EXPECT_EQ(field->typed, 5) << "backspace is no typed character";
  // Three backspaces on "ab": the last one meets an empty line and must leave it usable.
  type(8);
  type(8);
  type(8);
  EXPECT_EQ(name, u"");
  type(u'z');
  EXPECT_EQ(name, u"z");
}

TEST_F(ChoiceWidgetsTest, TheCaretBlinksFourTimesASecondAndTypingStopsOffTheField) {
  UString name = u"Bo";
  auto* field = add(new TextField(V3(0, 0, 0), &name, 10, u"", u""));
  moveMouse(cursorAt(V3(0, 0, 0)));
  frame();
  // Frames of 1/16 s: the caret changes every second frame.
  std::string caret;
  for (int k = 0; k < 8; ++k) {
    frame();
    caret += field->bCaretOn ? '1' : '0';
  }
  // Two frames on and two off make a period of 4/16 s, four blinks a second. The starting phase is
  // left open, so all four shifts of the pattern are accepted.
  EXPECT_TRUE(caret == "11001100" || caret == "01100110" || caret == "00110011" || caret == "10011001") << caret;

  moveMouse(cursorAt(V3(0, 150, 0)));
  frame();
  // The screen changes the variable while the field still holds "Bo"; a commit without hovering
  // would overwrite it.
  name = u"set by the screen";
  for (int k = 0; k < 4; ++k) {
    type(u'x');
    EXPECT_FALSE(field->bCaretOn) << k;
  }
  EXPECT_EQ(field->text, u"Bo");
  EXPECT_EQ(name, u"set by the screen") << "no commit off the field";
  // The pointer is back over the field, so only the disabled flag can be what stops the typing.
  moveMouse(cursorAt(V3(0, 0, 0)));
  field->bDisabled = true;
  type(u'x');
  EXPECT_FALSE(field->bCaretOn);
  EXPECT_EQ(field->text, u"Bo") << "disabled";
}

} // namespace

}  // namespace ChoiceWidgetsTest
