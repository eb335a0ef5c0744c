// The level editor's picture board on the screen stack: icons in name order
// laid out in rows at their scales, the wheel zoom's depths, a pick that
// writes the field and tells the edited object, a click on the background,
// the typed filter (whose hidden icons react to nothing) and Escape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditorIconLabel.h"
#include "editor/EditorMarkerOverlay.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "input/QelInput.h"
#include "menus/BoardResources.h"
#include "menus/MenuFixture.h"
#include "object/Event.h"
#include "plat/KeyCodes.h"

namespace PictureBoardTest {

using menutest::BoardResources;
using menutest::MenuFixture;

// The edited object: a skin field, and the changed events it is sent.
class PickTarget : public QelBase {
 public:
  // Counts only the change events that name this object as their sender; every event is reported
  // as handled.
  bool onEvent(const Event& event) override {
    if (event.type == EVENT_VALUE_CHANGED && event.pSender == this) ++changes;
    return true;
  }
  // The board is given this field's address and writes the pick through it. Null means that
  // nothing has been picked.
  Skin* chosen = nullptr;
  int changes = 0;
};

// The test owns the board, as the editor does, and lends it to the screen stack while it is open.
// Skins are registered first, the board then lists them for the target's field, and real mouse and
// key input drives it frame by frame.
class PictureBoardTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    resources = std::make_unique<BoardResources>();
    // These two skins exist in every test, so a board over skins never has fewer than two icons.
    generic = resources->flatSkin(u"editor_icons:0", 40.0f, 40.0f);
    resources->flatSkin(u"editor_circle:0", 40.0f, 40.0f);
    board = std::make_unique<EditorMarkerOverlay>();
  }
  void TearDown() override {
    // A board that is still open is linked into the manager, which must let go of it before it is
    // destroyed. The qualified name calls the plain list removal and passes by any override in the
    // manager.
    if (board->getParent()) manager().BasicLink::removeChild(board.get());
    // Both pointers may still refer to the board that is about to be deleted.
    manager().activeContext = manager().topContext = nullptr;
    // The board goes before the resources, because its icons point to their skins.
    board.reset();
    resources.reset();
    MenuFixture::TearDown();
  }
  // Casts every child without a check, so the board may hold nothing but icon labels.
  std::vector<EditorIconLabel*> icons() const {
    std::vector<EditorIconLabel*> out;
    for (BasicLink* p = board->pFirstChild; p; p = p->pNext)
      out.push_back(static_cast<EditorIconLabel*>(static_cast<QelBase*>(p)));
    return out;
  }
  EditorIconLabel* icon(const UString& name) const {
    for (EditorIconLabel* label : icons())
      if (label->name == name) return label;
    return nullptr;
  }
  // The shown picture's left and top edges.
  static float leftOf(const EditorIconLabel* l) {
    // The position is the picture's centre, so the edge lies half the scaled width away. The y
    // axis points up, which is why topOf() adds.
    return l->icon.position.x - l->icon.pSkin->width * 0.5f * l->icon.scale.x;
  }
  static float topOf(const EditorIconLabel* l) {
    return l->icon.position.y + l->icon.pSkin->height * 0.5f * l->icon.scale.y;
  }
  void open() {
    // The target is set before the push, so the icons are there in the first frame.
    board->setTarget(&target, &target.chosen, Skin::staticClass());
    push(board.get());
    ASSERT_EQ(manager().getTop(), board.get());
  }
  void pointAt(const V3& boardPoint) {
    moveMouse(board->worldToCursor(boardPoint));
    // A frame has to pass before the new pointer position shows in the icons' hover state.
    frame();
  }
  void clickAt(const V3& boardPoint) {
    pointAt(boardPoint);
    // Press and release each get their own frame; within a single frame the board would not see
    // the button go down.
    mouseButton(true, board->worldToCursor(boardPoint));
    frame();
    mouseButton(false, board->worldToCursor(boardPoint));
    frame();
  }
  void type(char16_t c) {
    input().typedChar = c;
    frame();
    // Cleared after one frame, or the next frame would take the same character again.
    input().typedChar = 0;
  }

  std::unique_ptr<BoardResources> resources;
  std::unique_ptr<EditorMarkerOverlay> board;
  Skin* generic = nullptr;
  PickTarget target;
};

TEST_F(PictureBoardTest, IconsComeInTextOrderAtTheirScalesInRowsFromTheTopLeft) {
  // Registered in the order 2, 10, 1, so the sorted list cannot come from the order of creation.
  Skin* two = resources->flatSkin(u"editor_icons:2", 160.0f, 40.0f);
  resources->flatSkin(u"editor_icons:10", 160.0f, 40.0f);
  resources->flatSkin(u"editor_icons:1", 160.0f, 40.0f);
  // The numbers run from 10 to 26, all with two digits, so text order and number order agree. With
  // the three skins above and the two from the set-up there are 22.
  for (int i = 0; i < 17; ++i) resources->flatSkin(fromUtf8("row:" + std::to_string(10 + i)), 80.0f, 80.0f);
  board->setTarget(&target, &target.chosen, Skin::staticClass());
  EXPECT_EQ(board->clearColour, 0xFF400040u);
  const std::vector<EditorIconLabel*> all = icons();
  ASSERT_EQ(all.size(), 22u);
  std::vector<UString> names;
  for (const EditorIconLabel* l : all) names.push_back(l->name);
  EXPECT_EQ(std::vector<UString>(names.begin(), names.begin() + 5),
            (std::vector<UString>{u"editor_circle:0", u"editor_icons:0", u"editor_icons:1", u"editor_icons:10",
                                  u"editor_icons:2"}));
  EXPECT_EQ(icon(u"editor_icons:2")->icon.pSkin, two) << "a skin is its own icon";
  // 160 wide needs a quarter to fit into 40, while 40 x 40 is shown at one half and not at full
  // size.
  EXPECT_FLOAT_EQ(icon(u"editor_icons:1")->icon.scale.x, 0.25f) << "160 x 40 shown 40 wide";
  EXPECT_FLOAT_EQ(icon(u"editor_icons:0")->icon.scale.y, 0.5f) << "40 x 40 at half size";
  EXPECT_FLOAT_EQ(icon(u"row:10")->icon.scale.x, 0.5f);
  // Left to right from (-380, 220), each picture where the last one ended.
  EXPECT_FLOAT_EQ(leftOf(all[0]), -380.0f);
  EXPECT_FLOAT_EQ(topOf(all[0]), 220.0f);
  // The first five pictures are 20, 20, 40, 40 and 40 wide, so the sixth starts at -380 + 160 =
  // -220. Fifteen more of 40 bring the 21st to 380.
  for (size_t i = 1; i < 21; ++i) {
    EXPECT_FLOAT_EQ(leftOf(all[i]), leftOf(all[i - 1]) + all[i - 1]->icon.pSkin->width * all[i - 1]->icon.scale.x);
    EXPECT_FLOAT_EQ(topOf(all[i]), 220.0f);
  }
  // The 21st starts at 380, the next would start past it: a new row below
  // the tallest picture (40) of the first.
  EXPECT_FLOAT_EQ(leftOf(all[20]), 380.0f);
  EXPECT_FLOAT_EQ(leftOf(all[21]), -380.0f);
  EXPECT_FLOAT_EQ(topOf(all[21]), 180.0f);
}

TEST_F(PictureBoardTest, APickForTheSameClassKeepsTheIconsAndCameraAnotherRebuilds) {
  resources->flatSkin(u"editor_icons:1", 40.0f, 40.0f);
  board->setTarget(&target, &target.chosen, Skin::staticClass());
  // The address is kept to tell reused icons from rebuilt ones with the same names.
  EditorIconLabel* first = icons().at(0);
  board->filterText = u"edi";
  board->camera->eye = V3(30.0f, 20.0f, -100.0f);
  board->setTarget(&target, &target.chosen, Skin::staticClass());
  EXPECT_EQ(icons().at(0), first);
  EXPECT_TRUE(board->filterText.empty());
  EXPECT_EQ(board->camera->eye, V3(30.0f, 20.0f, -400.0f)) << "only the distance resets";
  // Another class makes the board build its list anew. It comes out empty here, and the camera
  // returns to the middle instead of keeping its place.
  board->setTarget(&target, &target.chosen, Texture::staticClass());
  EXPECT_TRUE(icons().empty());
  EXPECT_EQ(board->camera->eye, V3(0.0f, 0.0f, -400.0f));
}

TEST_F(PictureBoardTest, TheWheelZoomsAtThePointerWithinItsDepths) {
  open();
  pointAt(V3(100.0f, 60.0f, 0.0f));
  input().addMouseWheel(120);
  frame();
  // The point under the pointer stays put. The depth halves from -400 to -200, so the eye goes
  // half of the way to (100, 60), to (50, 30), and the target goes with it.
  EXPECT_FLOAT_EQ(board->camera->eye.x, 50.0f);
  EXPECT_FLOAT_EQ(board->camera->eye.y, 30.0f);
  EXPECT_FLOAT_EQ(board->camera->target.x, 50.0f);
  // Each further notch halves the distance until it stops at 25.
  const float in[] = {-100.0f, -50.0f, -25.0f, -25.0f, -25.0f};
  EXPECT_FLOAT_EQ(board->camera->eye.z, -200.0f);
  for (float z : in) {
    input().addMouseWheel(120);
    frame();
    EXPECT_FLOAT_EQ(board->camera->eye.z, z);
  }
  // Set directly to save the steps in between: one notch out doubles 3200 to 6400, and the next
  // changes nothing.
  board->camera->eye.z = -3200.0f;
  for (float z : {-6400.0f, -6400.0f}) {
    input().addMouseWheel(-120);
    frame();
    EXPECT_FLOAT_EQ(board->camera->eye.z, z);
  }
}

TEST_F(PictureBoardTest, TheMiddleButtonPansByTheCursorsMovementAtTheDepthsScale) {
  open();
  moveMouse(V3(400.0f, 240.0f, 0.0f));
  frame();
  // The window's mouse events take window pixels, so the logical point has to be converted first.
  const V3 w = QelInput::logicalToWindow(V3(400.0f, 240.0f, 0.0f));
  input().onWindowMouseDown(int32_t(w.x), int32_t(w.y), 2);
  frame();
  moveMouse(V3(430.0f, 220.0f, 0.0f));
  frame();
  // One unit per pixel at the starting depth: the board follows the cursor.
  EXPECT_NEAR(board->camera->eye.x, -30.0f, 1e-3f);
  EXPECT_NEAR(board->camera->eye.y, 20.0f, 1e-3f);
  EXPECT_EQ(board->camera->target.x, board->camera->eye.x);
  // Twice as far, twice the way; no bounds.
  board->camera->eye.z = -800.0f;
  moveMouse(V3(460.0f, 220.0f, 0.0f));
  frame();
  // At -800 one pixel is worth two units: 30 pixels move the eye by 60, from -30 to -90.
  EXPECT_NEAR(board->camera->eye.x, -90.0f, 1e-3f);
  input().onWindowMouseUp(int32_t(w.x), int32_t(w.y), 2);
  frame();
  EXPECT_EQ(manager().getTop(), board.get()) << "the middle button picks nothing";
}

TEST_F(PictureBoardTest, APickWritesTheFieldTellsTheTargetOnceAndCloses) {
  Skin* one = resources->flatSkin(u"editor_icons:1", 40.0f, 40.0f);
  open();
  // Icons are laid out around their position, so this is the middle of the picture.
  clickAt(icon(u"editor_icons:1")->icon.position);
  EXPECT_EQ(target.chosen, one);
  EXPECT_EQ(target.changes, 1);
  EXPECT_NE(manager().getTop(), board.get()) << "closed";
  EXPECT_FALSE(board->bDeleteWhenDone) << "the editor keeps it";
}

TEST_F(PictureBoardTest, AClickOnTheBackgroundClosesWithoutAChangeOrEvent) {
  resources->flatSkin(u"editor_icons:1", 40.0f, 40.0f);
  // Starting from a skin instead of null shows that the click does not clear the field either.
  target.chosen = generic;
  open();
  // Well below the single row of icons at the top, so nothing is under the pointer.
  clickAt(V3(300.0f, -200.0f, 0.0f));
  EXPECT_EQ(target.chosen, generic);
  EXPECT_EQ(target.changes, 0);
  EXPECT_NE(manager().getTop(), board.get());
}

TEST_F(PictureBoardTest, TypingFiltersByPrefixAndAHiddenIconIsNeitherNamedNorPicked) {
  resources->flatSkin(u"zebra:0", 40.0f, 40.0f);
  // Differs from the typed prefix in its capital letter alone and so has to be hidden.
  resources->flatSkin(u"Editor:0", 40.0f, 40.0f);
  open();
  for (char16_t c : UString(u"edi")) type(c);
  EXPECT_EQ(board->filterText, u"edi");
  for (const EditorIconLabel* l : icons())
    EXPECT_EQ(l->icon.bHidden, l->name.rfind(u"edi", 0) != 0) << toUtf8(l->name) << ": exact case";
  EditorIconLabel* zebra = icon(u"zebra:0");
  ASSERT_TRUE(zebra->icon.bHidden);
  // A filtered icon keeps its place in the layout; it is merely not shown, so the pointer can
  // still be put on it.
  pointAt(zebra->icon.position);
  EXPECT_FALSE(zebra->bHovered);
  type(8);
  EXPECT_TRUE(board->filterText.empty()) << "backspace empties the whole filter";
  for (const EditorIconLabel* l : icons()) EXPECT_FALSE(l->icon.bHidden);
  // The pointer has not moved. One more frame lets the board work out the hover with the icon
  // visible again.
  frame();
  EXPECT_TRUE(zebra->bHovered) << "shown again, it is under the pointer";
  for (char16_t c : UString(u"edi")) type(c);
  // The hidden icon counts as background: the board closes and the field stays null.
  clickAt(zebra->icon.position);
  EXPECT_EQ(target.chosen, nullptr);
  EXPECT_EQ(target.changes, 0);
  EXPECT_NE(manager().getTop(), board.get());
}

TEST_F(PictureBoardTest, EscapeClosesTheBoardWithoutDeletingIt) {
  open();
  press(plat::KEY_ESCAPE);
  // Reading the board after it has closed relies on the stack not deleting it; the test's
  // tear-down does that.
  EXPECT_NE(manager().getTop(), board.get());
  EXPECT_EQ(target.changes, 0);
}

}  // namespace PictureBoardTest
