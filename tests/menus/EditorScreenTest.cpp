// The level editor's screen over a level set as the current one: its
// defaults, the wheel zoom about the mouse point, the property panel with its
// rows by property class, the timing lines, the class list, the panel's
// answer to a dying selection and to an edit.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/ClassInfo.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMarkerOverlay.h"
#include "editor/EditorObject.h"
#include "editor/PropertyEditorGroup.h"
#include "editor/PropertyEditorRPC.h"
#include "editor/PropertyEditorText.h"
#include "engine/Console.h"
#include "input/EventDispatcher.h"
#include "menus/MenuFixture.h"
#include "object/Event.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/RuntimeClassManager.h"
#include "plat/KeyCodes.h"
#include "session/MyGlobal.h"
#include "world/GameServices.h"

namespace EditorScreenTest {

using menutest::MenuFixture;

// An item that counts its refreshes.
class CountingItem : public EditorObject {
 public:
  void refresh() override { ++refreshes; }
  // Goes up by one with each call and is never reset, so a test reads the total since the item was
  // made.
  int refreshes = 0;
};

// Each test gets a new level with an editor joined to it in two ways, as a child and through
// level->editor. Tests clear the second link alone to act as if no editor were open while the
// object still exists.
class EditorScreenTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    level = new EditorLevel();
    editor = new ContextEditor();
    level->addChild(editor);
    level->editor = editor;
    // The same camera as the editor's own default, so the level and the editor start in step. The
    // zoom and pan numbers below count from this depth of 400.
    level->setCamera(0.0f, 0.0f, -400.0f);
    root->currentLevel = level;
  }
  void TearDown() override {
    // The root lets go of the level before it is deleted, otherwise currentLevel would point at
    // freed memory while the base fixture tears down.
    root->currentLevel = nullptr;
    delete level;
    MenuFixture::TearDown();
  }
  // Copies the lines from index first to the end. Take first from consoleSize() before the action
  // under test, since an index beyond the end would give an invalid range.
  std::vector<UString> consoleFrom(size_t first) const {
    const std::vector<UString>& lines = qel->pConsole->lines;
    return std::vector<UString>(lines.begin() + std::ptrdiff_t(first), lines.end());
  }
  size_t consoleSize() const { return qel->pConsole->lines.size(); }
  // One tick of the editor with this frame's wheel movement.
  void wheel(int delta) {
    // Clears what earlier input left, so that the tick sees exactly delta. The second reset keeps
    // a later tick from zooming again with the same movement.
    input().resetMouseWheel();
    input().addMouseWheel(delta);
    editor->tickContents(0.0, 0.0);
    input().resetMouseWheel();
  }
  static std::vector<const QelBase*> childrenOf(const QelBase* o) {
    std::vector<const QelBase*> out;
    // Walks the intrusive sibling list in order. The static cast is unchecked and relies on every
    // link in the list being a QelBase.
    for (const BasicLink* p = o->pFirstChild; p; p = p->pNext) out.push_back(static_cast<const QelBase*>(p));
    return out;
  }

  EditorLevel* level = nullptr;
  ContextEditor* editor = nullptr;
};

TEST_F(EditorScreenTest, ANewEditorHasItsDefaultsAndTransientPanelHolders) {
  ContextEditor fresh;
  EXPECT_EQ(fresh.levelName, u"none");
  EXPECT_EQ(fresh.nextEditorObjectUID, 0);
  EXPECT_EQ(fresh.gridSize, 16);
  EXPECT_FALSE(fresh.bPreviewAnimations);
  EXPECT_EQ(fresh.editorCamera, V3(0.0f, 0.0f, -400.0f));
  EXPECT_EQ(fresh.panelOrigin, V3(290.0f, 230.0f, 0.0f));
  ASSERT_NE(fresh.markerOverlay, nullptr);
  EXPECT_EQ(fresh.markerOverlay->getParent(), nullptr) << "owned, never a child";
  // Comparing vectors checks the order as well as the members: the property holder comes first,
  // then the widget root.
  EXPECT_EQ(childrenOf(&fresh), (std::vector<const QelBase*>{fresh.propertyHolder, fresh.widgetRoot}));
  EXPECT_TRUE(fresh.propertyHolder->bSkipSerialize);
  EXPECT_TRUE(fresh.propertyHolder->bHidden);
  EXPECT_TRUE(fresh.widgetRoot->bSkipSerialize);
  EXPECT_EQ(fresh.getClass()->getName(), u"_a84115c7");
}

TEST_F(EditorScreenTest, TheRootReportsThePreviewOffWhileTheEditorShowsItOff) {
  // The answer is true only when three things hold together: a current level, an editor in
  // level->editor, and the preview flag off. The steps below break one at a time and restore it
  // before the next.
  EXPECT_TRUE(GameServices::get().isEditorPreviewOff());
  editor->bPreviewAnimations = true;
  EXPECT_FALSE(GameServices::get().isEditorPreviewOff());
  editor->bPreviewAnimations = false;
  level->editor = nullptr;
  EXPECT_FALSE(GameServices::get().isEditorPreviewOff()) << "no editor screen";
  level->editor = editor;
  root->currentLevel = nullptr;
  EXPECT_FALSE(GameServices::get().isEditorPreviewOff());
}

TEST_F(EditorScreenTest, ReadingTheEditorReappliesItsCameraOnlyWhileActive) {
  editor->editorCamera = V3(10.0f, 20.0f, -300.0f);
  // The editor is still a child of the level here, so the unmoved camera shows that level->editor
  // decides whether it counts as active.
  level->editor = nullptr;
  editor->netPostReplicate();
  EXPECT_EQ(level->getCameraPosition(), V3(0.0f, 0.0f, -400.0f));
  level->editor = editor;
  editor->netPostReplicate();
  EXPECT_EQ(level->getCameraPosition(), V3(10.0f, 20.0f, -300.0f));
}

TEST_F(EditorScreenTest, TheWheelHalvesOrDoublesTheDepthWithinItsRangeKeepingTheMousePoint) {
  // The point under the mouse, in the level screen's own coordinates.
  level->setMousePosition(V3(100.0f, 60.0f, 0.0f));
  wheel(120);
  // One notch halves the distance from camera to mouse point on each axis: x goes from 0 to 50
  // towards 100, y from 0 to 30 towards 60, and the depth from -400 to -200.
  EXPECT_EQ(level->getCameraPosition(), V3(50.0f, 30.0f, -200.0f));
  EXPECT_EQ(editor->editorCamera, level->getCameraPosition());
  // The mouse point keeps its place on the screen: (m - C) / -C.z stays.
  const V3 c = level->getCameraPosition();
  // Before the notch the ratio was (100 - 0) / 400 = 0.25, and after it (100 - 50) / 200 = 0.25.
  EXPECT_FLOAT_EQ((100.0f - c.x) / -c.z, 0.25f);
  // Goes on from -200. The last value repeats because -25 is the nearest depth, where a further
  // notch changes nothing.
  const float in[] = {-100.0f, -50.0f, -25.0f, -25.0f};
  for (float z : in) {
    wheel(120);
    EXPECT_FLOAT_EQ(level->getCameraPosition().z, z);
  }
  editor->setEditorCamera(0.0f, 0.0f, -400.0f);
  // Doubles from -400 after the reset above, and stops at -6400, the farthest depth.
  const float out[] = {-800.0f, -1600.0f, -3200.0f, -6400.0f, -6400.0f};
  for (float z : out) {
    wheel(-120);
    EXPECT_FLOAT_EQ(level->getCameraPosition().z, z);
  }
}

TEST_F(EditorScreenTest, TheMiddleButtonPansOneLevelUnitPerPixelAtTheStartingDepth) {
  // The cursor is settled and a frame run before the press, so the later delta holds only the move
  // of (30, -20).
  moveMouse(V3(400.0f, 240.0f, 0.0f));
  frame();
  // Mouse button events take window pixels, while the test thinks in logical coordinates, hence
  // the conversion.
  const V3 w = QelInput::logicalToWindow(V3(400.0f, 240.0f, 0.0f));
  input().onWindowMouseDown(int32_t(w.x), int32_t(w.y), 2);
  frame();
  moveMouse(V3(430.0f, 220.0f, 0.0f));
  frame();
  // Checks the input first, so that a failure here is not mistaken for wrong panning.
  ASSERT_TRUE(input().isMouseButtonDown(2));
  ASSERT_NEAR(input().getCursorDelta().x, 30.0f, 1e-3f);
  ASSERT_NEAR(input().getCursorDelta().y, -20.0f, 1e-3f);
  editor->tickContents(0.0, 0.0);
  // The level follows the mouse.
  const V3 c = level->getCameraPosition();
  EXPECT_NEAR(c.x, -30.0f, 1e-3f);
  EXPECT_NEAR(c.y, 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(c.z, -400.0f);
}

TEST_F(EditorScreenTest, ThePanelShowsTheEditorsOwnPropertiesAsRowsByClassWithTimings) {
  const size_t before = consoleSize();
  editor->refreshPropertyPanel(editor);
  const std::vector<UString> lines = consoleFrom(before);
  ASSERT_EQ(lines.size(), 5u);
  const char16_t* starts[] = {u"getProperties(): ", u"removeFlaggedProperties(): ", u"makeGUI(): ",
                              u"refresheditedprops(): "};
  for (size_t i = 0; i < 4; ++i) {
    // Only the start and the " ms" ending are compared, because the measured time differs from run
    // to run.
    EXPECT_EQ(lines[i].substr(0, UString(starts[i]).size()), starts[i]) << toUtf8(lines[i]);
    EXPECT_EQ(lines[i].substr(lines[i].size() - 3), u" ms");
  }
  // Room for eight hex digits and the closing zero.
  char serial[16];
  std::snprintf(serial, sizeof serial, "%08x", unsigned(editor->objectSerial));
  EXPECT_EQ(toUtf8(lines[4]), std::string("Now editing ") + serial + " (_a84115c7)");
  EXPECT_EQ(editor->selection.get(), editor);
  ASSERT_EQ(childrenOf(editor->propertyHolder).size(), 1u);

  PropertyEditorItem* panel = editor->panelRoot();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(typeid(*panel), typeid(PropertyEditorGroup));
  // The root row's first line hangs below the panel's origin.
  EXPECT_EQ(panel->position, editor->panelOrigin - V3(0.0f, 5.0f, 0.0f));
  // The editor's own rows after QelBase's, by class; the camera a group.
  std::vector<const PropertyEditorItem*> rows;
  for (const QelBase* o : childrenOf(panel)) rows.push_back(dynamic_cast<const PropertyEditorItem*>(o));
  ASSERT_GE(rows.size(), 4u);
  // Counted from the end, because the inherited rows come first and their number is not fixed
  // here. The size check above keeps the subtraction from wrapping below zero.
  const PropertyEditorItem* const* last = &rows[rows.size() - 4];
  EXPECT_EQ(last[0]->labelText(), u"nextEditorObjectUID");
  EXPECT_EQ(last[0]->pProperty->toString(), u"0");
  EXPECT_EQ(typeid(*last[0]), typeid(PropertyEditorText));
  EXPECT_EQ(typeid(*last[1]), typeid(PropertyEditorGroup));
  EXPECT_EQ(childrenOf(last[1]).size(), 3u);
  EXPECT_EQ(last[2]->labelText(), u"levelName");
  EXPECT_EQ(last[2]->pProperty->toString(), u"none");
  EXPECT_EQ(typeid(*last[3]), typeid(PropertyEditorRPC));
  EXPECT_EQ(panel->width, 200);
  // A nested group is 10 narrower than the panel's 200, which fits the indent of 5 checked below
  // if the same margin is left on the right.
  EXPECT_EQ(last[1]->width, 190);
  // Rows stack one line below another, the camera's three inside its group.
  EXPECT_FLOAT_EQ(last[2]->xform.m[3][1] - last[1]->xform.m[3][1], -40.0f);
  EXPECT_FLOAT_EQ(last[2]->xform.m[3][0], editor->panelOrigin.x + 5.0f);

  const size_t again = consoleSize();
  editor->refreshPropertyPanel(editor);
  EXPECT_EQ(consoleSize(), again) << "the selection again prints nothing";
  EXPECT_EQ(editor->panelRoot(), panel);
}

TEST_F(EditorScreenTest, TheClassListHoldsOnlyItemClassesInNameOrderOneLineEach) {
  const size_t before = consoleSize();
  editor->local_showClassConstructors();
  const std::vector<UString> lines = consoleFrom(before);
  std::vector<UString> expected;
  // Classes without a factory are left out, as no object can be made from them for the list.
  for (const ClassInfo* info : RuntimeClassManager::getInstance()->classArray)
    if (info->isKindOf(EditorObject::staticClass()) && info->factory)
      expected.push_back(formatString(u"%d: %s", info->index, info->getName()));
  ASSERT_GE(expected.size(), 3u);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(editor->selection.get(), nullptr);

  const std::vector<const QelBase*> held = childrenOf(editor->propertyHolder);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(static_cast<const Property*>(held[0])->name, u"CLASSES");
  // Starts empty, so the first name must sort after the empty string. The strict comparison also
  // rules out the same name twice.
  UString previous;
  size_t count = 0;
  for (const QelBase* o : childrenOf(held[0])) {
    const auto* entry = dynamic_cast<const PropertyClass*>(o);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->pObject->getClass(), entry->pClass) << "an object of its own class";
    EXPECT_TRUE(entry->pClass->isKindOf(EditorObject::staticClass()));
    EXPECT_LT(RuntimeClassManager::compareNames(previous, entry->name), 0);
    previous = entry->name;
    ++count;
  }
  EXPECT_EQ(count, expected.size());
  ASSERT_NE(editor->panelRoot(), nullptr);
  EXPECT_EQ(childrenOf(editor->panelRoot()).size(), count);
}

TEST_F(EditorScreenTest, DeletingTheSelectedItemEmptiesThePanel) {
  auto* item = new CountingItem();
  level->addChild(item);
  editor->refreshPropertyPanel(item);
  ASSERT_NE(editor->panelRoot(), nullptr);
  // Nothing is ticked or refreshed between this and the checks, so the deletion itself has to
  // clear the selection and the panel.
  delete item;
  EXPECT_EQ(editor->selection.get(), nullptr);
  EXPECT_EQ(editor->panelRoot(), nullptr);
  EXPECT_TRUE(childrenOf(editor->propertyHolder).empty());
}

TEST_F(EditorScreenTest, AnEditedRowMakesTheSelectedItemRefresh) {
  auto* item = new CountingItem();
  level->addChild(item);
  editor->refreshPropertyPanel(item);
  PropertyEditorItem* panel = editor->panelRoot();
  ASSERT_NE(panel, nullptr);
  // Any row inside the panel would serve as the sender; the last one is simply at hand.
  auto* row = static_cast<QelBase*>(panel->pLastChild);
  qel->pEventDispatcher->sendEvent(EVENT_VALUE_CHANGED, row, nullptr);
  EXPECT_EQ(item->refreshes, 1);
  // An edit outside the panel is not the panel's.
  auto* stranger = new CountingItem();
  // A child of the editor but not of the panel, so the sender's place under the panel is what
  // matters. The count must stay at 1.
  editor->addChild(stranger);
  qel->pEventDispatcher->sendEvent(EVENT_VALUE_CHANGED, stranger, nullptr);
  EXPECT_EQ(item->refreshes, 1);
}

TEST_F(EditorScreenTest, TheFunctionKeysShowTheClassesTheLevelAndTheEditor) {
  // The frame delivers the key, and the explicit tick lets the editor act on it.
  frame({plat::KEY_F2});
  editor->tickContents(0.0, 0.0);
  EXPECT_EQ(editor->selection.get(), level);
  frame({plat::KEY_F3});
  editor->tickContents(0.0, 0.0);
  EXPECT_EQ(editor->selection.get(), editor);
  // Moved away on purpose, so that the check after F1 can tell a panel put back at its origin from
  // one that never moved.
  editor->panelPosition = V3(0.0f, 0.0f, 0.0f);
  frame({plat::KEY_F1});
  editor->tickContents(0.0, 0.0);
  EXPECT_EQ(editor->selection.get(), nullptr);
  EXPECT_EQ(editor->panelPosition, editor->panelOrigin);
  EXPECT_EQ(static_cast<const Property*>(childrenOf(editor->propertyHolder).at(0))->name, u"CLASSES");
}

}  // namespace EditorScreenTest
