// Pictures of the editor's GUI kit and of the editor screen on the small
// software device, with flat frame sheets and block glyphs: both themes'
// styles, the caption places, a focused text box; the grid, a path's panel
// and the line from the panel to the path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Format.h"
#include "editor/ContextEditor.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "editor/GUIitem.h"
#include "editor/PropertyEditorItem.h"
#include "editor/TextBox.h"
#include "engine/Context.h"
#include "input/EventDispatcher.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/GUIthemeStandard.h"
#include "menus/MenuPicturesFixture.h"
#include "session/MyGlobal.h"
#include "support/GoldenImage.h"

namespace GuiPicturesTest {

std::string goldenFolder() { return zk5test::goldenFolderOf("menus"); }

class GuiPicturesTest : public menutest::MenuPicturesFixture {
 protected:
  void SetUp() override {
    MenuPicturesFixture::SetUp();
    // Every frame family a colour of its own: skin 0 (disabled) grey, 1
    // (normal) the colour, 2 (focused) lighter; a dark border of 3 pixels.
    const char16_t* families[] = {u"gui-minimal-generic"};
    paintFamily(families[0], 0xFF3A5A3Au, 256);
    for (int style = 1; style < GUItheme::STYLE_COUNT; ++style)
      paintFamily(GUIthemeStandard::kFamilies[style], 0xFF000000u | uint32_t(0x203040 + style * 0x0A0C06), 64);
    for (const char16_t* page : {u"fontTinyTex1", u"fontTinyGUIsymbolsTex", u"fontTinyEditorSymbolsTex"})
      paintSheet(page, 512, 512, [](int, int, int, int) { return 0xFFFFFFFFu; });
  }
  void paintFamily(const char16_t* family, uint32_t colour, int skinWidth) {
    paintSheet(family, skinWidth * 3, skinWidth, [colour, skinWidth](int x, int y, int, int) {
      const int skin = (x / skinWidth) % 3, lx = x % skinWidth;
      if (lx < 3 || lx >= skinWidth - 3 || y < 3 || y >= skinWidth - 3) return 0xFF101010u;
      if (skin == 0) return 0xFF505050u;
      return skin == 1 ? colour : (colour | 0xFF808080u);
    });
  }
};

TEST_F(GuiPicturesTest, BothThemesStylesCaptionPlacesAndAFocusedTextBox) {
  auto* screen = push(new Context());
  screen->bDeleteWhenDone = true;
  GUItheme* standard = root->themeStandard.get();
  GUItheme* minimal = root->themeMinimal.get();
  auto place = [&](GUIitem* item, float x, float y, int32_t w, int32_t h, const UString& caption) {
    item->setSize(w, h);
    item->setPosition(x, y, 0.0f);
    item->caption = caption;
    screen->addChild(item);
    return item;
  };
  for (int32_t style = 2; style < GUItheme::STYLE_COUNT; ++style) {
    place(new GUIitem(standard, style), -300.0f, 200.0f - 34.0f * float(style - 2), 140, 20,
          formatString(u"style %d", style));
    place(new GUIitem(minimal, style), -110.0f, 200.0f - 20.0f * float(style - 2), 110, 10,
          formatString(u"minimal %d", style));
  }
  const struct {
    int32_t location;
    float y;
    const char16_t* caption;
  } places[] = {
      {GUIitem::CAPTION_INSIDE_TOP, 200, u"top"},        {GUIitem::CAPTION_INSIDE_RIGHT, 150, u"right"},
      {GUIitem::CAPTION_INSIDE_LEFT, 115, u"left"},      {GUIitem::CAPTION_LEFT, 80, u"outside left"},
      {GUIitem::CAPTION_CENTRE, 45, u"centre"},          {GUIitem::CAPTION_RIGHT, 10, u"out right"},
      {GUIitem::CAPTION_ABOVE, -40, u"above"},
      {GUIitem::CAPTION_INSIDE_LEFT, -80, u"an inside caption far too long for it"},
      {GUIitem::CAPTION_CENTRE, -115, u"an outside caption is never cut"},
  };
  for (const auto& p : places) {
    GUIitem* item = place(new GUIitem(standard, 2), 200.0f, p.y, 100, p.location == GUIitem::CAPTION_INSIDE_TOP ? 36 : 20,
                          p.caption);
    item->captionLocation = p.location;
  }
  UString bound = u"edit me";
  auto* box = new TextBox(standard);
  box->pBoundText = &bound;
  box->setPosition(-110.0f, -150.0f, 0.0f);
  screen->addChild(box);
  frame();
  qel->pEventDispatcher->setFocus(box);
  frame();
  ASSERT_TRUE(box->bEditing);
  ASSERT_EQ(box->caption.substr(0, 7), u"edit me");
  EXPECT_TRUE(matchesGolden(goldenFolder(), "gui_items", draw(*screen)));
  qel->pEventDispatcher->setFocus(nullptr);
  screen->releaseChildren();
}

TEST_F(GuiPicturesTest, TheEditorScreensGridAPathsPanelAndTheLineToIt) {
  EditorLevel level;
  auto* editor = new ContextEditor();
  level.addChild(editor);
  level.editor = editor;
  root->currentLevel = &level;
  auto* path = new EditorBezierPath();
  level.addChild(path);
  path->setPosition(-200.0f, -120.0f, 0.0f);
  // The rows name the path and its parts by their serial numbers: fixed
  // here, so that the picture does not depend on the objects made before.
  uint32_t serial = 0x10000;
  std::vector<QelBase*> parts{&path->segments, &path->vertices, path};
  while (!parts.empty()) {
    QelBase* part = parts.back();
    parts.pop_back();
    part->objectSerial = serial++;
    for (BasicLink* p = part->pLastChild; p; p = p->pPrev) parts.push_back(static_cast<QelBase*>(p));
  }
  editor->refreshPropertyPanel(path);
  ASSERT_NE(editor->panelRoot(), nullptr);
  // One tick gives the rows their caption colour.
  editor->tickContents(0.0, 0.0);
  const TgaImage image = draw(*editor);
  root->currentLevel = nullptr;
  EXPECT_TRUE(matchesGolden(goldenFolder(), "editor_screen", image));
}

}  // namespace GuiPicturesTest
