// Pictures of the menu widgets drawn on the software device: the frame sheets
// and the glyph pages are painted by the test (flat fields in a few colours,
// every glyph a solid block), so the pictures show placement and tint only.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/Owned.h"
#include "engine/ResourceManager.h"
#include "language/Language.h"
#include "fonts/ColourMarkup.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "menus/CheckBox.h"
#include "menus/ContextMenu.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/MenuPicturesFixture.h"
#include "menus/MenuPanel.h"
#include "menus/RadioButton.h"
#include "menus/TextChoiceSelector.h"
#include "menus/TextField.h"
#include "menus/ValueSelector.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxTestKit.h"
#include "support/gfx/RecordingDevice.h"

namespace MenuPicturesTest {

namespace {

using menutest::MenuFixture;

std::string goldenFolder() {
  return zk5test::goldenFolderOf("menus");
}

// Adds nothing to the shared fixture; it only gives the tests below a suite name of their own.
class MenuPicturesTest : public menutest::MenuPicturesFixture {};

TEST_F(MenuPicturesTest, ItemsWithTheirCaptionsHoveredAndDisabled) {
  auto* screen = push(new ContextMenu());
  screen->bDeleteWhenDone = true;
  // The four rows share x and width and differ only in caption placement. The last gap is 110
  // units where the others are 90, which leaves room for the caption above its item.
  const struct {
    int32_t location;
    float y;
  } rows[] = {{MenuItem::CAPTION_LEFT, 150}, {MenuItem::CAPTION_INSIDE, 60}, {MenuItem::CAPTION_RIGHT, -30}, {MenuItem::CAPTION_ABOVE, -140}};
  for (const auto& r : rows) {
    auto* item = new MenuItem(V3(-150, r.y, 0), u"Caption", u"");
    item->captionLocation = r.location;
    item->setWidth(200);
    screen->addItem(item);
  }
  auto* hovered = new MenuButton(V3(200, 100, 0), u"Hovered", u"");
  hovered->setWidth(200);
  // Forced, so the hover look doesn't depend on where a mouse pointer is.
  hovered->bForceHover = true;
  screen->addItem(hovered);
  auto* disabled = new MenuButton(V3(200, -20, 0), u"Disabled", u"");
  disabled->setWidth(200);
  disabled->bDisabled = true;
  screen->addItem(disabled);
  frames(5);
  // draw() only renders and advances nothing, so the highlight must have reached its end in the
  // frames before. A half-faded button would make the picture depend on the number of frames.
  ASSERT_DOUBLE_EQ(hovered->highlight, 1.0);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "menu_items", draw(*screen)));
}

TEST_F(MenuPicturesTest, PanelsInBothFrames) {
  auto* screen = push(new ContextMenu());
  screen->bDeleteWhenDone = true;
  screen->addChild(new MenuPanel(V3(-190, 0, 0), 300, 300, false, u"Title"));
  // Differs from the first panel in the frame flag, the height and the empty title, so one picture
  // covers both variants.
  screen->addChild(new MenuPanel(V3(190, 0, 0), 300, 200, true, u""));
  frame();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "menu_panel", draw(*screen)));
}

TEST_F(MenuPicturesTest, AnOkBoxWithColouredWords) {
  auto* box = new ContextMessageBox();
  box->title = u"Notice";
  // The marker is a single character, so UString(1, ...) makes it a string that can be joined to
  // the literals; the colour in braces follows it directly.
  box->text = u"Plain " + UString(1, ColourMarkup::MARKER) + u"{FF4040}red " + UString(1, ColourMarkup::MARKER) +
              u"{40FF40}green" + UString(1, ColourMarkup::MARKER) + u"{000001} plain";
  box->build();
  push(box);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "message_box_ok", draw(*box)));
}

TEST_F(MenuPicturesTest, ChoiceWidgetsWithTheirMarksArrowsAndCaret) {
  auto* screen = push(new ContextMenu());
  screen->bDeleteWhenDone = true;
  // All three radio buttons point at this one variable and stand for 0, 1 and 2. With 1 stored,
  // the marked one is at x = -330 + 110 = -220.
  int32_t choice = 1;
  for (int k = 0; k < 3; ++k)
    screen->addItem(new RadioButton(V3(-330 + 110 * float(k), 150, 0), &choice, k, u"Radio", u""));
  // Equal to the selector's lower bound of 0, which is what makes the left arrow disappear.
  int32_t level = 0;
  auto* selector = new ValueSelector(V3(180, 150, 0), &level, 0, 4, 1, u"", u"");
  selector->bForceHover = true;
  screen->addItem(selector);
  bool on = true, off = false;
  screen->addItem(new CheckBox(V3(-330, 40, 0), &on, u"On", u""));
  screen->addItem(new CheckBox(V3(-150, 40, 0), &off, u"Off", u""));
  UString name = u"Pilot";
  auto* field = new TextField(V3(120, -80, 0), &name, 12, u"Name", u"");
  field->bForceHover = true;
  screen->addItem(field);
  frames(5);
  // The caret may be off after five frames, so it gets two more; the assertion then stops the test
  // before a picture without a caret is compared.
  if (!field->bCaretOn) frames(2);
  ASSERT_TRUE(field->bCaretOn);
  ASSERT_DOUBLE_EQ(selector->highlight, 1.0);
  const TgaImage image = draw(*screen);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "widgets_choice", image));

  // The marks in the items' blue, at the centre of the marked button and box only.
  const uint32_t mark = 0x00A8F0u;
  // pixelAt halves the logical coordinates and drops alpha: (-220, 150) becomes pixel ((-220 +
  // 400) / 2, (240 - 150) / 2) = (90, 45).
  EXPECT_EQ(pixelAt(image, -220, 150), mark) << "the button of the shared value";
  EXPECT_NE(pixelAt(image, -330, 150), mark);
  // Equal colours on both unmarked buttons show that neither carries a tint of its own.
  EXPECT_EQ(pixelAt(image, -330, 150), pixelAt(image, -110, 150));
  EXPECT_EQ(pixelAt(image, -330, 40), mark);
  EXPECT_NE(pixelAt(image, -150, 40), mark);
  // At the minimum only the right arrow, opaque in the hover white: the left
  // arrow's place shows the frame as it is above the glyph's rows.
  EXPECT_EQ(pixelAt(image, 180 - 111, 150), pixelAt(image, 180 - 111, 161)) << "no left arrow";
  EXPECT_EQ(pixelAt(image, 180 + 111, 150), 0xFFFFFFu);
  // The frame above the arrow isn't white, so the white found at y 150 comes from the glyph.
  EXPECT_NE(pixelAt(image, 180 + 111, 161), 0xFFFFFFu);
}

TEST_F(MenuPicturesTest, AChoiceOutsideItsBoundsIsDrawnAsTheNearerBound) {
  auto* screen = push(new ContextMenu());
  screen->bDeleteWhenDone = true;
  const std::vector<UString> texts = {u"Low", u"Medium", u"High"};
  int32_t value = 0;
  screen->addItem(new TextChoiceSelector(V3(0, 100, 0), &value, 0, 2, &texts, u"", u""));
  // Takes the language's entry instead of the local list, so both ways of supplying texts meet the
  // same out-of-range values.
  screen->addItem(new TextChoiceSelector(V3(0, -100, 0), &value, 0, 2, qel->pLanguage->keyMap.at(u"YES"), u"", u""));
  const struct {
    int32_t stored, shown;
  } cases[] = {{3, 2}, {1000, 2}, {-1, 0}, {-1000000, 0}};
  for (const auto& c : cases) {
    // The reference is drawn in the same run with the bound itself stored, so no golden file is
    // needed. For 1000 the picture must equal the one for 2.
    value = c.shown;
    frame();
    const TgaImage expected = draw(*screen);
    // Written afresh for each case, followed by a frame so that the widgets can react before
    // drawing.
    value = c.stored;
    frame();
    EXPECT_TRUE(draw(*screen).pixels == expected.pixels) << c.stored;
  }
}

} // namespace

}  // namespace MenuPicturesTest
