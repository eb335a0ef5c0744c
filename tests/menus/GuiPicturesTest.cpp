// Pictures of the editor's GUI kit and of the editor screen on the small
// software device, with flat frame sheets and block glyphs: both themes'
// styles, the caption places, a focused text box; the grid, a path's panel
// and the line from the panel to the path; a panel of nested groups with an
// open list and a row being edited; the picture board filtered, with its
// marker and the name under the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Format.h"
#include "editor/ContextEditor.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorIconLabel.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMarkerOverlay.h"
#include "editor/GUIitem.h"
#include "editor/PropertyEditorEnum.h"
#include "editor/PropertyEditorItem.h"
#include "editor/PropertyEditorText.h"
#include "editor/TextBox.h"
#include "engine/Context.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "input/EventDispatcher.h"
#include "object/Event.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/BoardResources.h"
#include "menus/GUIthemeStandard.h"
#include "menus/MenuPicturesFixture.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyUString.h"
#include "session/MyGlobal.h"
#include "support/GoldenImage.h"

namespace GuiPicturesTest {

// Each test builds one screen from editor or GUI objects, draws it into an image and compares that
// image with a golden picture from the "menus" folder. The frame sheets painted in SetUp stand in
// for the game's art, so a picture shows layout and state and not artwork. Tests that show focus,
// hover or typing first run frames, ticks or events to reach that state, then draw. Afterwards
// they undo the links to their own objects, such as the focus, the current level or the top
// context, because the fixture outlives the locals of a test body.
std::string goldenFolder() { return zk5test::goldenFolderOf("menus"); }

// The length is repeated by hand as the count 3 given to PropertyEnum, so a name added here needs
// that count raised too. The sample's starting mode, 1, is the index of "drift".
const char16_t* const kPanelModes[] = {u"still", u"drift", u"spin"};

// An object whose panel nests groups three deep beside an enumeration and
// number, text and bool rows.
class PanelSample : public QelBase {
 public:
  // Each property receives the address of a field, so the sample has to outlive the panel's use of
  // it. The container returned by one add is the parent for the next: path hangs in motion and
  // ends hangs in path, which gives the three levels, while mode, label and looping go straight
  // into c.
  void addPropertiesTo(PropertyContainer& c) override {
    PropertyContainer* motion = c.add(new PropertyContainer(u"motion", 0));
    motion->add(new PropertyFloat(u"speed", 0, &speed));
    PropertyContainer* path = motion->add(new PropertyContainer(u"path", 0));
    path->add(new PropertyInt(u"steps", 0, &steps));
    PropertyContainer* ends = path->add(new PropertyContainer(u"ends", 0));
    ends->add(new PropertyInt(u"first", 0, &first));
    ends->add(new PropertyInt(u"last", 0, &last));
    c.add(new PropertyEnum(u"mode", 0, &mode, 3, kPanelModes));
    c.add(new PropertyUString(u"label", 0, &label));
    c.add(new PropertyBool(u"looping", 0, &looping));
  }
  float speed = 1.5f;
  int32_t steps = 12, first = 0, last = 11, mode = 1;
  UString label = u"wave";
  bool looping = true;
};

// The edited object of the board: a skin field.
struct BoardTarget : QelBase {
  // The board receives the address of this field as well as the object. The test sets it before
  // that, and later finds the marked icon by comparing skins with it.
  Skin* chosen = nullptr;
};

class GuiPicturesTest : public menutest::MenuPicturesFixture {
 protected:
  void SetUp() override {
    MenuPicturesFixture::SetUp();
    // Every frame family a colour of its own: skin 0 (disabled) grey, 1
    // (normal) the colour, 2 (focused) lighter; a dark border of 3 pixels.
    const char16_t* families[] = {u"gui-minimal-generic"};
    // This family alone has skins 256 pixels wide, which makes a sheet of 768 by 256; the standard
    // families below use 64, so 192 by 64.
    paintFamily(families[0], 0xFF3A5A3Au, 256);
    // Style 0 is left unpainted. The step is added to all three channels at once: style 2 gives
    // 0x203040 + 0x14180C = 0x34484C, made opaque by the top byte.
    for (int style = 1; style < GUItheme::STYLE_COUNT; ++style)
      paintFamily(GUIthemeStandard::kFamilies[style], 0xFF000000u | uint32_t(0x203040 + style * 0x0A0C06), 64);
    // With every texel white, whatever part of the page a glyph is cut from comes out as a solid
    // block, so the pictures do not depend on the drawn shapes of letters.
    for (const char16_t* page : {u"fontTinyTex1", u"fontTinyGUIsymbolsTex", u"fontTinyEditorSymbolsTex"})
      paintSheet(page, 512, 512, [](int, int, int, int) { return 0xFFFFFFFFu; });
  }
  void paintFamily(const char16_t* family, uint32_t colour, int skinWidth) {
    // Three square skins lie side by side. With a width of 64, x = 140 falls in skin 2 at lx = 12,
    // inside the border, and x = 130 in the same skin at lx = 2, on it. The lighter skin sets the
    // top bit of each channel, so 0x34484C becomes 0xB4C8CC.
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
  // The item is handed back after it has joined the screen, so that the loop over the caption
  // places can still change it.
  auto place = [&](GUIitem* item, float x, float y, int32_t w, int32_t h, const UString& caption) {
    item->setSize(w, h);
    item->setPosition(x, y, 0.0f);
    item->caption = caption;
    screen->addChild(item);
    return item;
  };
  // Two columns, one for each theme, begin with style 2 at y = 200. Style 4 stands at 132 in the
  // standard column and at 160 in the minimal one; the steps of 34 and 20 exceed the item heights
  // of 20 and 10, so rows do not touch.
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
    // Only the caption at the inside top gets a taller item, 36 instead of 20, so that the top can
    // be told from the middle in the picture.
    GUIitem* item = place(new GUIitem(standard, 2), 200.0f, p.y, 100, p.location == GUIitem::CAPTION_INSIDE_TOP ? 36 : 20,
                          p.caption);
    item->captionLocation = p.location;
  }
  // The box keeps a pointer to this string, which therefore has to live until the children are
  // released at the end of the test.
  UString bound = u"edit me";
  auto* box = new TextBox(standard);
  box->pBoundText = &bound;
  box->setPosition(-110.0f, -150.0f, 0.0f);
  screen->addChild(box);
  frame();
  // The focus is given between two frames: the first runs the box unfocused, the second lets it
  // take up editing before its state is checked.
  qel->pEventDispatcher->setFocus(box);
  frame();
  ASSERT_TRUE(box->bEditing);
  // Only the first seven characters, the length of "edit me", are compared, so anything the box
  // shows after the text while editing does not matter here.
  ASSERT_EQ(box->caption.substr(0, 7), u"edit me");
  EXPECT_TRUE(matchesGolden(goldenFolder(), "gui_items", draw(*screen)));
  // The focus is taken away before the children are released, so that the dispatcher is not left
  // pointing at the box.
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
  // The vector serves as a stack. The path is on top and takes 0x10000; children are pushed from
  // last to first, so the first child is popped next and the numbers run parent before child in
  // list order. The vertices and then the segments follow with their own children.
  std::vector<QelBase*> parts{&path->segments, &path->vertices, path};
  while (!parts.empty()) {
    QelBase* part = parts.back();
    parts.pop_back();
    part->objectSerial = serial++;
    for (BasicLink* p = part->pLastChild; p; p = p->pPrev) parts.push_back(static_cast<QelBase*>(p));
  }
  // The panel has to be built after the numbering, since its rows take their names from the serial
  // numbers.
  editor->refreshPropertyPanel(path);
  ASSERT_NE(editor->panelRoot(), nullptr);
  // One tick gives the rows their caption colour.
  editor->tickContents(0.0, 0.0);
  const TgaImage image = draw(*editor);
  // The level is a local, so the root must let go of it before the test returns. The image is
  // complete by now and the comparison no longer needs the level.
  root->currentLevel = nullptr;
  EXPECT_TRUE(matchesGolden(goldenFolder(), "editor_screen", image));
}

TEST_F(GuiPicturesTest, APanelOfNestedGroupsWithAnOpenListAndARowBeingEdited) {
  EditorLevel level;
  auto* editor = new ContextEditor();
  level.addChild(editor);
  level.editor = editor;
  root->currentLevel = &level;
  PanelSample sample;
  // The root row is named by the serial number: fixed for the picture.
  sample.objectSerial = 0x10000;
  editor->panelOrigin = V3(0.0f, 150.0f, 0.0f);
  editor->refreshPropertyPanel(&sample);
  PropertyEditorItem* panel = editor->panelRoot();
  ASSERT_NE(panel, nullptr);
  PropertyEditorEnum* mode = nullptr;
  PropertyEditorText* label = nullptr;
  // Only the panel's direct children are searched, which is enough because mode and label were
  // added outside the groups. The type alone may fit several rows, so the text row is also chosen
  // by its property's name.
  for (BasicLink* p = panel->pFirstChild; p; p = p->pNext) {
    if (auto* e = dynamic_cast<PropertyEditorEnum*>(static_cast<QelBase*>(p))) mode = e;
    if (auto* t = dynamic_cast<PropertyEditorText*>(static_cast<QelBase*>(p)); t && t->pProperty->name == u"label")
      label = t;
  }
  ASSERT_TRUE(mode && label);
  // The order lets one picture show both states: focus opens the list of mode, then moves on to
  // label, which starts editing while the list stays open.
  qel->pEventDispatcher->setFocus(mode);
  qel->pEventDispatcher->setFocus(label);
  ASSERT_TRUE(mode->bOpen) << "the list stays open until a value is chosen";
  ASSERT_TRUE(label->bEditing);
  // The characters go straight to the edit field as key events, without a frame between them; the
  // field's handler finds each one in typedChar.
  for (char16_t c : UString(u"tide")) {
    input().typedChar = c;
    qel->pEventDispatcher->sendEvent(EVENT_KEY, qel->pEventDispatcher.get(), label->editField);
  }
  // Clearing the character keeps the last letter from being seen again by the tick that follows.
  input().typedChar = 0;
  editor->tickContents(0.0, 0.0);
  const TgaImage image = draw(*editor);
  qel->pEventDispatcher->setFocus(nullptr);
  root->currentLevel = nullptr;
  EXPECT_TRUE(matchesGolden(goldenFolder(), "property_panel", image));
}

TEST_F(GuiPicturesTest, TheBoardFilteredWithTheMarkerAndTheNameUnderThePointer) {
  menutest::BoardResources resources;
  // A resource that is not a texture and a skin number past the end both give null, which the loop
  // below reports together with the family's name.
  auto skinOf = [&](const char16_t* family, size_t skin) {
    auto* sheet = dynamic_cast<Texture*>(resources.engineResource(family));
    return sheet && skin < sheet->skins.size() ? sheet->skins[skin] : nullptr;
  };
  // The resource names are given to skins of different families, so that the icons can be told
  // apart. Six names contain "edi" and "zebra:0" does not, so typing those letters has something
  // to drop.
  const struct {
    const char16_t* name;
    const char16_t* family;
    size_t skin;
  } icons[] = {
      {u"editor_icons:0", u"gui-standard-generic", 1}, {u"editor_circle:0", u"gui-standard-thinframe", 2},
      {u"editor_icons:2", u"gui-standard-button", 1},  {u"editor_icons:10", u"gui-standard-groove", 1},
      {u"editor_icons:1", u"gui-standard-tab", 1},     {u"zebra:0", u"gui-standard-panel-bevelinner", 1},
      {u"editor_x:0", u"gui-standard-editbox", 2},
  };
  for (const auto& icon : icons) {
    Skin* skin = skinOf(icon.family, icon.skin);
    ASSERT_NE(skin, nullptr) << toUtf8(icon.family);
    resources.add(skin, icon.name);
  }
  EditorMarkerOverlay board;
  BoardTarget target;
  target.chosen = static_cast<Skin*>(qel->pResourceManager->find(true, u"editor_icons:10"));
  board.setTarget(&target, &target.chosen, Skin::staticClass());
  push(&board);
  // Each letter gets a frame of its own, because typedChar holds a single character and the next
  // would overwrite it.
  for (char16_t c : UString(u"edi")) {
    input().typedChar = c;
    frame();
  }
  input().typedChar = 0;
  const EditorIconLabel* hovered = nullptr;
  const EditorIconLabel* marked = nullptr;
  // The search runs after the typing, so both labels belong to the filtered board. One is found by
  // name, the other by the skin that the target holds.
  for (BasicLink* p = board.pFirstChild; p; p = p->pNext) {
    const auto* l = static_cast<const EditorIconLabel*>(static_cast<QelBase*>(p));
    if (l->name == u"editor_icons:2") hovered = l;
    if (l->icon.pSkin == target.chosen) marked = l;
  }
  ASSERT_TRUE(hovered && marked);
  moveMouse(board.worldToCursor(hovered->icon.position));
  frame();
  ASSERT_TRUE(hovered->bHovered);
  // The number is set by hand because the frames already run would otherwise decide the marker's
  // blink phase. It changes every 8 frames: 16 / 8 = 2 is even and shows the marker, 24 / 8 = 3 is
  // odd and hides it.
  qel->frameNumber = 16;
  const TgaImage image = draw(board);
  EXPECT_EQ(pixelAt(image, 300.0f, -200.0f), 0x400040u) << "the board's clear colour";
  // Frames 8 to 15 hide the marker over the current value's icon.
  qel->frameNumber = 24;
  const TgaImage unmarked = draw(board);
  const V3 at = marked->icon.position;
  EXPECT_NE(pixelAt(image, at.x, at.y), pixelAt(unmarked, at.x, at.y));
  // The board is a local, so it must leave the manager before the test ends. The qualified call
  // only undoes the link in the child list, which is why the two context pointers are cleared by
  // hand.
  manager().BasicLink::removeChild(&board);
  manager().activeContext = manager().topContext = nullptr;
  EXPECT_TRUE(matchesGolden(goldenFolder(), "picture_board", image));
}

}  // namespace GuiPicturesTest
