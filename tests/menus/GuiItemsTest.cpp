// The editor's GUI kit on the game root's themes: the style table, the frame
// margin that the thick frame widens, frames and sizes, children following
// their parent, the hover fade, the chosen event and the text box's keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "editor/GUIValueItem.h"
#include "editor/GUIitem.h"
#include "editor/TextBox.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/FrameSkin.h"
#include "gfx/Quad.h"
#include "input/EventDispatcher.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/GUIthemeStandard.h"
#include "menus/MenuFixture.h"
#include "object/Event.h"
#include "plat/KeyCodes.h"
#include "world/GameServices.h"

namespace GuiItemsTest {

using menutest::MenuFixture;

// Records the events that its children leave to it.
class EventProbe : public QelBase {
 public:
  bool onChildEventDone(const Event& event) override {
    events.push_back({event.type, event.pSender});
    return true;
  }
  struct Seen {
    int32_t type;
    QelBase* sender;
  };
  std::vector<Seen> events;
};

class GuiItemsTest : public MenuFixture {
 protected:
  static Quad* skinOf(const std::u16string& family, int n) {
    return dynamic_cast<Quad*>(qel->pResourceManager->find(false, family + u":" + char16_t(u'0' + n)));
  }
  EventDispatcher& dispatcher() { return *qel->pEventDispatcher; }
};

TEST_F(GuiItemsTest, ThemesHoldTheirMembersAndTheRootsFonts) {
  GUIthemeStandard& standard = *root->themeStandard;
  GUIthemeMinimal& minimal = *root->themeMinimal;
  EXPECT_EQ(standard.itemHeight, 20);
  EXPECT_EQ(standard.captionGap, 3);
  EXPECT_EQ(standard.frameMargin, 1);
  EXPECT_EQ(standard.borderLeftTop[0], 5);
  EXPECT_EQ(standard.borderBottomRight[1], 5);
  EXPECT_EQ(standard.pFont, GameServices::get().gameFont(u"fontSmall"));
  EXPECT_EQ(minimal.itemHeight, 10);
  EXPECT_EQ(minimal.captionGap, 1);
  EXPECT_EQ(minimal.frameMargin, 0);
  EXPECT_EQ(minimal.borderLeftTop[1], 3);
  EXPECT_EQ(minimal.borderBottomRight[0], 3);
  EXPECT_EQ(minimal.pFont, GameServices::get().gameFont(u"fontTiny"));
  ASSERT_NE(standard.pFont, nullptr);
  ASSERT_NE(minimal.pFont, nullptr);
}

TEST_F(GuiItemsTest, EveryStyleGivesItsFamilysFramesAndStyleZeroNone) {
  const std::u16string standardFamilies[] = {
      u"",
      u"gui-invisible",
      u"gui-standard-generic",
      u"gui-standard-thickframe",
      u"gui-standard-thinframe",
      u"gui-standard-groove",
      u"gui-standard-panel-bevelinner",
      u"gui-standard-editbox",
      u"gui-standard-button",
      u"gui-standard-button-nogroove",
      u"gui-standard-tab",
      u"gui-standard-tab-selected",
  };
  GUIthemeStandard standard;
  GUIthemeMinimal minimal;
  for (int style = 1; style < 12; ++style) {
    const std::u16string minimalFamily = style == 1 ? u"gui-invisible" : u"gui-minimal-generic";
    for (auto [theme, family] : {std::pair<GUItheme*, std::u16string>{&standard, standardFamilies[style]},
                                 std::pair<GUItheme*, std::u16string>{&minimal, minimalFamily}}) {
      SCOPED_TRACE(testing::Message() << "style " << style << (theme == &minimal ? " minimal" : " standard"));
      GUIitem item(theme, style);
      ASSERT_NE(item.normalFrame, nullptr);
      ASSERT_NE(skinOf(family, 2), nullptr);
      EXPECT_EQ(item.normalFrame->pSourceQuad, skinOf(family, 1));
      EXPECT_EQ(item.focusedFrame->pSourceQuad, skinOf(family, 2));
      EXPECT_EQ(item.disabledFrame->pSourceQuad, skinOf(family, 0));
      EXPECT_EQ(item.pSkin, item.normalFrame);
      const bool bTab = theme == &standard && style >= 10;
      EXPECT_EQ(item.normalFrame->borders.left, bTab ? 10 : item.borderLeftTop[0]);
      EXPECT_EQ(item.normalFrame->borders.right, bTab ? 10 : item.borderBottomRight[1]);
      EXPECT_EQ(item.normalFrame->borders.top, bTab ? 5 : item.borderLeftTop[1]);
    }
  }
  for (GUItheme* theme : {static_cast<GUItheme*>(&standard), static_cast<GUItheme*>(&minimal)}) {
    GUIitem bare(theme, 0);
    bare.setSize(30, 7);
    EXPECT_EQ(bare.width, 30);
    EXPECT_EQ(bare.height, 7);
    EXPECT_EQ(bare.normalFrame, nullptr);
    EXPECT_EQ(bare.pSkin, nullptr);
  }
}

TEST_F(GuiItemsTest, AStyleOutsideTheTableIsFatalInBothThemes) {
  EXPECT_DEATH(GUIitem(root->themeStandard.get(), 12), "Unhandled style");
  EXPECT_DEATH(GUIitem(root->themeMinimal.get(), -1), "Unhandled style");
}

TEST_F(GuiItemsTest, TheFirstThickFrameKeepsMarginOneAndLaterItemsGetTwo) {
  GUIthemeStandard theme;
  GUIitem first(&theme, 3);
  GUIitem second(&theme, 2);
  EXPECT_EQ(first.frameMargin, 1);
  EXPECT_EQ(second.frameMargin, 2);
  GUIthemeMinimal minimal;
  GUIitem flat(&minimal, 3);
  GUIitem next(&minimal, 3);
  EXPECT_EQ(next.frameMargin, 0) << "only the standard theme widens its margin";
  // The frames take the size plus the margin on every side.
  second.setSize(40, 12);
  EXPECT_FLOAT_EQ(second.normalFrame->vertexBuffer.pVertices[7].x - second.normalFrame->vertexBuffer.pVertices[0].x,
                  44.0f);
}

TEST_F(GuiItemsTest, MovingAParentMovesItsChildren) {
  GUIitem parent(root->themeMinimal.get(), 2);
  auto* child = new GUIitem(root->themeMinimal.get(), 2);
  auto* grandchild = new GUIitem(root->themeMinimal.get(), 2);
  child->setPosition(10.0f, 5.0f, 0.0f);
  grandchild->setPosition(1.0f, 2.0f, 0.0f);
  child->appendChild(grandchild);
  parent.appendChild(child);
  EXPECT_EQ(parent.pLastChild, child);
  parent.setPosition(100.0f, 50.0f, 0.0f);
  EXPECT_FLOAT_EQ(child->xform.m[3][0], 110.0f);
  EXPECT_FLOAT_EQ(child->xform.m[3][1], 55.0f);
  EXPECT_FLOAT_EQ(grandchild->xform.m[3][0], 111.0f);
  EXPECT_FLOAT_EQ(grandchild->xform.m[3][1], 57.0f);
}

TEST_F(GuiItemsTest, HoverFadesTheCaptionColourAndADisabledAncestorGreysIt) {
  QelBase holder;
  auto* item = new GUIitem(root->themeMinimal.get(), 2);
  holder.addChild(item);
  dispatcher().hovered.set(item);
  item->tick(0.0, 0.125);
  EXPECT_TRUE(item->bHovered);
  EXPECT_DOUBLE_EQ(item->highlight, 0.5);
  // Half-way from 0xFF747A80 to 0xFFCC8B00, channel by channel, truncated.
  EXPECT_EQ(item->currentColour, 0xFFA08240u);
  item->tick(0.0, 1.0);
  EXPECT_DOUBLE_EQ(item->highlight, 1.0);
  EXPECT_EQ(item->currentColour, item->hoverColour);
  dispatcher().hovered.set(nullptr);
  item->tick(0.0, 0.0625);
  EXPECT_FALSE(item->bHovered);
  EXPECT_DOUBLE_EQ(item->highlight, 0.75);
  holder.bInputDisabled = true;
  item->tick(0.0, 0.0);
  EXPECT_TRUE(item->isDisabled());
  EXPECT_EQ(item->currentColour, item->disabledColour);
}

TEST_F(GuiItemsTest, AValueItemsClickReachesItsParentAsTheChosenEvent) {
  EventProbe parent;
  auto* value = new GUIValueItem(root->themeMinimal.get(), 8);
  parent.addChild(value);
  dispatcher().sendEvent(EVENT_CLICK, value, nullptr);
  ASSERT_EQ(parent.events.size(), 1u);
  EXPECT_EQ(parent.events[0].type, GUIValueItem::EVENT_CHOSEN);
  EXPECT_EQ(parent.events[0].sender, value);
  // Other events go to the delegate; without one, on to the parent unhandled.
  dispatcher().sendEvent(EVENT_CURSOR_MOVED, value, nullptr);
  ASSERT_EQ(parent.events.size(), 2u);
  EXPECT_EQ(parent.events[1].type, EVENT_CURSOR_MOVED);
}

class TextBoxTest : public GuiItemsTest {
 protected:
  void SetUp() override {
    GuiItemsTest::SetUp();
    box = new TextBox(root->themeStandard.get());
    box->pBoundText = &bound;
    parent.addChild(box);
    box->tick(0.0, 0.0);
  }
  void TearDown() override {
    dispatcher().setFocus(nullptr);
    parent.releaseChildren();
    GuiItemsTest::TearDown();
  }
  // A key going down in this poll, with the character it types (0: none).
  void key(int code, char16_t ch = 0) {
    QelInput& in = input();
    std::fill(std::begin(in.keyState), std::end(in.keyState), uint8_t(0));
    std::fill(std::begin(in.prevKeyState), std::end(in.prevKeyState), uint8_t(0));
    if (code) in.keyState[code] = 0x80;
    in.typedChar = ch;
    dispatcher().sendEvent(EVENT_KEY, box, nullptr);
    in.typedChar = 0;
  }
  void type(const std::u16string& chars) {
    for (char16_t c : chars) key(0, c);
  }
  size_t editedEvents() const {
    return size_t(std::count_if(parent.events.begin(), parent.events.end(),
                                [](const EventProbe::Seen& s) { return s.type == EVENT_VALUE_CHANGED; }));
  }

  UString bound = u"hello";
  EventProbe parent;
  TextBox* box = nullptr;
};

TEST_F(TextBoxTest, HasTheEditBoxLookAndFollowsTheBoundTextWhileIdle) {
  EXPECT_EQ(box->captionLocation, -4);
  EXPECT_EQ(box->width, 100);
  EXPECT_EQ(box->height, 20);
  EXPECT_EQ(box->normalFrame->pSourceQuad, skinOf(u"gui-standard-editbox", 1));
  EXPECT_EQ(box->text, u"hello");
  EXPECT_EQ(box->caption, u"hello");
  bound = u"hi";
  box->tick(0.0, 0.0);
  EXPECT_EQ(box->text, u"hi");
}

TEST_F(TextBoxTest, FocusPutsTheCaretAtTheEndAndTheCaptionShowsTheBlinkingCaret) {
  dispatcher().setFocus(box);
  EXPECT_TRUE(box->bEditing);
  EXPECT_EQ(box->caret, 5);
  box->tick(0.0, 0.0);
  EXPECT_EQ(box->caption, UString(u"hello") + TextBox::kCaretGlyphOn);
  box->tick(0.125, 0.0);
  EXPECT_EQ(box->caption, UString(u"hello") + TextBox::kCaretGlyphOff);
  key(plat::KEY_LEFT);
  key(plat::KEY_LEFT);
  type(u"X");
  EXPECT_EQ(box->text, u"helXlo");
  EXPECT_EQ(box->caret, 4);
  key(plat::KEY_RIGHT);
  key(plat::KEY_RIGHT);
  key(plat::KEY_RIGHT);
  EXPECT_EQ(box->caret, 6) << "not beyond the length";
  EXPECT_EQ(bound, u"hello") << "the bound text waits for the commit";
  key(plat::KEY_RETURN, 13);
  EXPECT_FALSE(box->bEditing);
  EXPECT_EQ(bound, u"helXlo");
  EXPECT_EQ(editedEvents(), 1u);
}

TEST_F(TextBoxTest, EscapeRestoresTheBoundTextAndLosingTheFocusWritesItBack) {
  dispatcher().setFocus(box);
  type(u"123");
  EXPECT_EQ(box->text, u"hello123");
  key(plat::KEY_ESCAPE);
  EXPECT_EQ(box->text, u"hello");
  EXPECT_TRUE(box->bEditing) << "editing goes on";
  EXPECT_EQ(editedEvents(), 0u);
  bound = u"changed elsewhere";
  dispatcher().setFocus(nullptr);
  EXPECT_FALSE(box->bEditing);
  EXPECT_EQ(bound, u"hello");
  EXPECT_EQ(editedEvents(), 1u);
}

TEST_F(TextBoxTest, BackspaceAtTheStartDoesNothingAndDeleteOnAnEmptyTextCommitsTheGlyph) {
  dispatcher().setFocus(box);
  for (int k = 0; k < 5; ++k) key(plat::KEY_LEFT);
  EXPECT_EQ(box->caret, 0);
  key(plat::KEY_BACK, 8);
  EXPECT_EQ(box->text, u"hello");
  key(plat::KEY_END);
  EXPECT_EQ(box->text, u"hello") << "a key without a character is ignored";
  for (int k = 0; k < 5; ++k) key(plat::KEY_RIGHT);
  for (int k = 0; k < 5; ++k) key(plat::KEY_BACK, 8);
  EXPECT_EQ(box->text, u"");
  key(plat::KEY_DELETE);
  EXPECT_EQ(box->text, UString(1, TextBox::kDeletedGlyph));
  EXPECT_EQ(bound, UString(1, TextBox::kDeletedGlyph));
  EXPECT_EQ(editedEvents(), 1u);
  EXPECT_FALSE(box->bEditing);
}

TEST_F(TextBoxTest, TypingAfterEscapeToAShorterTextStaysWithinIt) {
  dispatcher().setFocus(box);
  type(u"world");
  EXPECT_EQ(box->caret, 10);
  bound = u"ab";
  key(plat::KEY_ESCAPE);
  EXPECT_EQ(box->text, u"ab");
  EXPECT_EQ(box->caret, 2);
  type(u"c");
  key(plat::KEY_BACK, 8);
  key(plat::KEY_BACK, 8);
  type(u"Z");
  EXPECT_EQ(box->text, u"aZ");
  EXPECT_EQ(box->caret, 2);
}

TEST_F(TextBoxTest, AFocusedTextTooLongForTheBoxKeepsTheCaretInViewBehindDots) {
  bound = u"a rather long text that cannot fit into a hundred pixels";
  box->tick(0.0, 0.0);
  dispatcher().setFocus(box);
  box->tick(0.0, 0.0);
  const std::u16string caption = box->caption;
  ASSERT_EQ(caption.substr(0, 3), u"...");
  EXPECT_EQ(caption.back(), TextBox::kCaretGlyphOn);
  EXPECT_LE(box->pFont->measureText(false, nullptr, 18, box->caption).width, float(100 - 2 * 3));
}

}  // namespace GuiItemsTest
