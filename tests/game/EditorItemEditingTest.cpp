// The editing that every level item shares, fed through the input poll and
// the event dispatcher as in play: the grid snap, the mirror cycle, the
// duplicate of an item and of its selection chain with the subtree and the
// links kept, the protection flags, the rotate, scale and move drags, the
// skin steps, the remembered position, the picture board's target, and the
// reordering among siblings and between the level's layers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/A99Object.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorMarkerOverlay.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "game/EditorInputFixture.h"
#include "gfx/Skin.h"
#include "object/EngineHooks.h"

namespace EditorItemEditingTest {

using editorinput::EditorInputTest;

constexpr int kB = 0x30, kF = 0x21, kG = 0x22, kR = 0x13, kS = 0x1F, kV = 0x2F, kZ = 0x2C;
constexpr int kDelete = 0xD3, kPeriod = 0x34, kComma = 0x33, kRightShift = 0x36, kUp = 0xC8, kRight = 0xCD;
constexpr int kKey1 = 0x02, kKey2 = 0x03;
constexpr int kRightButton = 1;

class EditorItemEditing : public EditorInputTest {
 protected:
  ParallaxLayer* layer(int32_t i) const { return level->getLayer(i); }
  // An item of the misc list clicked at its place, so that it has the focus.
  A99Object* focusedItemAt(V3 at) {
    auto* item = add<A99Object>(level->miscList, at);
    clickAt(at);
    EXPECT_EQ(dispatcher().getFocus(), item);
    return item;
  }
  // The right button held while the mouse moves over each point in turn.
  void sweepOver(std::initializer_list<V3> points, std::initializer_list<int> keys = {}) {
    for (V3 p : points) {
      mouseAt(p);
      const V3 w = QelInput::logicalToWindow(level->worldToCursor(p));
      input().onWindowMouseDown(int32_t(std::lround(w.x)), int32_t(std::lround(w.y)), kRightButton);
      frame(keys);
    }
    const V3 w = QelInput::logicalToWindow(level->worldToCursor(*(points.end() - 1)));
    input().onWindowMouseUp(int32_t(std::lround(w.x)), int32_t(std::lround(w.y)), kRightButton);
    frame();
  }
  static std::vector<EditorObject*> chainOf(EditorObject* head) {
    std::vector<EditorObject*> out;
    for (EditorObject* o = head; o; o = o->nextSelected) out.push_back(o);
    return out;
  }
  static std::vector<QelBase*> childrenOf(const QelBase* o) {
    std::vector<QelBase*> out;
    for (BasicLink* p = o->pFirstChild; p; p = p->pNext) out.push_back(static_cast<QelBase*>(p));
    return out;
  }
  size_t consoleLines() const { return engine->pConsole->lines.size(); }
};

// Ctrl+G adds half the default grid of 16 and truncates towards zero.
TEST_F(EditorItemEditing, CtrlGSnapsBothAxesToTheGridTruncatingTowardsZero) {
  ASSERT_EQ(editor().gridSize, 16);
  const struct {
    float from, to;
  } kSnaps[] = {{7, 0}, {8, 16}, {-20, 0}, {-25, -16}};
  A99Object* item = focusedItemAt(V3(0, 0, 0));
  for (const auto& snap : kSnaps) {
    item->moveBy(snap.from - item->position.x, snap.from - item->position.y, 0.0f);
    press({kLeftCtrl, kG});
    EXPECT_EQ(item->position.x, snap.to) << snap.from;
    EXPECT_EQ(item->position.y, snap.to) << snap.from;
  }
}

// Ctrl+F: plain, mirrored in x, mirrored in y, plain again; z stays.
TEST_F(EditorItemEditing, CtrlFThreeTimesReturnsTheScaleToItsStartingSigns) {
  A99Object* item = focusedItemAt(V3(0, 0, 0));
  item->scale = V3(2.0f, 3.0f, 4.0f);
  const V3 expected[] = {V3(-2, 3, 4), V3(2, -3, 4), V3(2, 3, 4)};
  for (const V3& e : expected) {
    press({kLeftCtrl, kF});
    EXPECT_EQ(item->scale.x, e.x);
    EXPECT_EQ(item->scale.y, e.y);
    EXPECT_EQ(item->scale.z, e.z);
  }
}

// The copy: a new identity, right behind its source, 10 right and 10 down,
// the focus; its child is a copy of its own with a new identity after the
// copy's, its link still on the same path, which is not copied; the three
// timing lines reach the console.
TEST_F(EditorItemEditing, CtrlVCopiesTheItemBehindItWithItsOwnSubtreeAndTheSameLinkedPath) {
  auto* path = add<EditorBezierPath>(level->bezierList, V3(300, 300, 0));
  auto* before = add<A99Object>(level->miscList, V3(-150, 0, 0));
  auto* plant = add<EditorCavePlant>(level->miscList, V3(0, 0, 0));
  auto* after = add<A99Object>(level->miscList, V3(150, 0, 0));
  plant->pBezier.set(path);
  auto* child = new A99Object();
  plant->addChild(child);
  child->position = V3(0, 80, 0);
  clickAt(V3(0, 0, 0));
  ASSERT_EQ(dispatcher().getFocus(), plant);
  const int32_t nextUID = editor().nextEditorObjectUID;
  const size_t paths = childrenOf(level->bezierList).size();
  const size_t lines = consoleLines();

  press({kLeftCtrl, kV});
  const std::vector<QelBase*> items = childrenOf(level->miscList);
  ASSERT_EQ(items.size(), 4u);
  auto* copy = dynamic_cast<EditorCavePlant*>(items[2]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(items[0], before);
  EXPECT_EQ(items[1], plant);
  EXPECT_EQ(items[3], after);
  EXPECT_GE(copy->editorObjectUID, nextUID) << "a new identity";
  EXPECT_EQ(copy->position.x, 10.0f);
  EXPECT_EQ(copy->position.y, -10.0f);
  EXPECT_EQ(dispatcher().getFocus(), copy);
  EXPECT_EQ(editor().selection.get(), copy);
  EXPECT_EQ(copy->pBezier.get(), path) << "the link keeps its target";
  EXPECT_EQ(childrenOf(level->bezierList).size(), paths) << "the linked path is not copied";
  const std::vector<QelBase*> copiedChildren = childrenOf(copy);
  ASSERT_EQ(copiedChildren.size(), 1u);
  EXPECT_NE(copiedChildren[0], child);
  auto* copiedChild = dynamic_cast<A99Object*>(copiedChildren[0]);
  ASSERT_NE(copiedChild, nullptr);
  // The copied child has an identity of its own too, taken after the copy's:
  // no two items of the level share one.
  EXPECT_EQ(copiedChild->editorObjectUID, copy->editorObjectUID + 1);
  EXPECT_EQ(editor().nextEditorObjectUID, copiedChild->editorObjectUID + 1);
  EXPECT_NE(copiedChild->editorObjectUID, child->editorObjectUID);
  for (const EditorObject* original : {static_cast<EditorObject*>(plant), static_cast<EditorObject*>(child),
                                       static_cast<EditorObject*>(before), static_cast<EditorObject*>(after)})
    for (const EditorObject* copied : {static_cast<EditorObject*>(copy), static_cast<EditorObject*>(copiedChild)})
      EXPECT_NE(copied->editorObjectUID, original->editorObjectUID);
  EXPECT_EQ(childrenOf(plant), std::vector<QelBase*>{child});

  const std::vector<UString>& printed = engine->pConsole->lines;
  ASSERT_GE(printed.size(), lines + 3);
  const char16_t* kTimings[] = {u"Saving time=", u"Creation time=", u"Loading time="};
  size_t found = 0;
  for (size_t i = lines; i < printed.size() && found < 3; ++i)
    if (printed[i].rfind(kTimings[found], 0) == 0) ++found;
  EXPECT_EQ(found, 3u) << "the three timing lines in order";
}

// A right-button sweep puts each item passed over right behind the focused
// one; left Shift takes one out again. Ctrl+V then copies the chain: the
// copies, each behind its source, make the new chain, headed by the focus.
TEST_F(EditorItemEditing, ASweptChainOfThreeIsCopiedAsAChainOfThree) {
  A99Object* head = focusedItemAt(V3(0, 0, 0));
  auto* second = add<A99Object>(level->miscList, V3(100, 0, 0));
  auto* third = add<A99Object>(level->miscList, V3(200, 0, 0));
  sweepOver({V3(100, 0, 0), V3(200, 0, 0)});
  EXPECT_EQ(chainOf(head), (std::vector<EditorObject*>{head, third, second}));
  sweepOver({V3(100, 0, 0)}, {kLeftShift});
  EXPECT_EQ(chainOf(head), (std::vector<EditorObject*>{head, third}));
  sweepOver({V3(0, 60, 0), V3(100, 0, 0)});
  ASSERT_EQ(chainOf(head), (std::vector<EditorObject*>{head, second, third}));

  press({kLeftCtrl, kV});
  const std::vector<QelBase*> items = childrenOf(level->miscList);
  ASSERT_EQ(items.size(), 6u);
  std::vector<EditorObject*> copies;
  for (size_t i : {1u, 3u, 5u}) copies.push_back(dynamic_cast<EditorObject*>(items[i]));
  EXPECT_EQ(items[0], head);
  EXPECT_EQ(items[2], second);
  EXPECT_EQ(items[4], third);
  EXPECT_EQ(dispatcher().getFocus(), copies[0]);
  EXPECT_EQ(chainOf(copies[0]), copies);
  EXPECT_EQ(copies[2]->position.x, 210.0f);
  EXPECT_EQ(copies[2]->position.y, -10.0f);
}

// Neither the item nor its chain is copied when the focused item refuses
// it; Delete leaves an undeletable item and kills another one, alone.
TEST_F(EditorItemEditing, TheProtectionFlagsRefuseTheCopyAndTheDelete) {
  A99Object* head = focusedItemAt(V3(0, 0, 0));
  add<A99Object>(level->miscList, V3(100, 0, 0));
  sweepOver({V3(100, 0, 0)});
  ASSERT_EQ(chainOf(head).size(), 2u);
  head->bUnduplicatable = true;
  press({kLeftCtrl, kV});
  EXPECT_EQ(childrenOf(level->miscList).size(), 2u);
  EXPECT_EQ(dispatcher().getFocus(), head);

  head->bUndeletable = true;
  press({kDelete});
  EXPECT_FALSE(head->bDead);
  head->bUndeletable = false;
  press({kDelete});
  EXPECT_TRUE(head->bDead);
  EXPECT_FALSE(head->nextSelected->bDead) << "only the focused item";
}

// R-drags turn about the item's place and keep the turn in [0, 2 pi) with
// x and y at 0; S-drags scale by the local ratio, never below 0.01 in
// magnitude (0 becomes -0.01); a plain drag moves by whole units only.
TEST_F(EditorItemEditing, DragsRotateIntoOneTurnScaleAboveAHundredthAndMoveByWholeUnits) {
  A99Object* item = focusedItemAt(V3(0, 0, 0));
  item->rotation = V3(0.5f, 0.25f, 0.1f);
  const auto dragTo = [&](V3 p, std::initializer_list<int> keys) {
    mouseAt(p);
    frame(keys);
  };
  // Pressed on the item's 16-unit icon, which keeps the focus.
  mouseAt(V3(6, 0, 0));
  frame();
  buttonAt(true, V3(6, 0, 0));
  frame({kR});
  dragTo(V3(0, -6, 0), {kR});  // a quarter turn back from 0.1
  EXPECT_EQ(item->rotation.x, 0.0f);
  EXPECT_EQ(item->rotation.y, 0.0f);
  EXPECT_NEAR(item->rotation.z, 0.1 - 1.5707963267948966 + 6.2831854820251465, 1e-5);
  EXPECT_LT(item->rotation.z, 6.2831855f);
  dragTo(V3(6, 0, 0), {kR});
  EXPECT_NEAR(item->rotation.z, 0.1f, 1e-5f);
  EXPECT_EQ(item->position.x, 0.0f) << "turning does not move";

  item->setRotation(0.0f, 0.0f, 0.0f);
  item->scale = V3(3.0f, 3.0f, 5.0f);
  dragTo(V3(6, 4, 0), {kS, kLeftCtrl});
  EXPECT_EQ(item->scale.x, 1.0f);
  EXPECT_EQ(item->scale.y, 1.0f);
  dragTo(V3(12, 4, 0), {kS, kLeftShift});  // x twice, y kept
  EXPECT_NEAR(item->scale.x, 2.0f, 1e-5f);
  EXPECT_NEAR(item->scale.y, 1.0f, 1e-5f);
  dragTo(V3(0, 8, 0), {kS, kLeftShift});  // x to 0, y twice
  EXPECT_EQ(item->scale.x, -0.01f);
  EXPECT_NEAR(item->scale.y, 2.0f, 1e-5f);
  dragTo(V3(0, 16, 0), {kS});  // both by the mean of 1 and 2
  EXPECT_NEAR(item->scale.x, -0.015f, 1e-6f);
  EXPECT_NEAR(item->scale.y, 3.0f, 1e-5f);
  buttonAt(false, V3(0, 16, 0));
  frame();

  // A tenth of a unit to the pixel: 5 pixels are half a unit.
  level->setCamera(0.0f, 0.0f, -40.0f);
  item->setScale(1.0f, 1.0f, 1.0f);
  clickAt(V3(0, 0, 0));
  ASSERT_EQ(dispatcher().getFocus(), item);
  buttonAt(true, V3(0, 0, 0));
  frame();
  dragTo(V3(0.5f, -0.5f, 0), {});
  EXPECT_EQ(item->position.x, 0.0f);
  EXPECT_EQ(item->position.y, 0.0f);
  dragTo(V3(3.2f, 1.7f, 0), {});  // 2.7 and 2.2: 2 and 2
  EXPECT_EQ(item->position.x, 2.0f);
  EXPECT_EQ(item->position.y, 2.0f);
  buttonAt(false, V3(3.2f, 1.7f, 0));
  frame();
}

// The focus remembers the place; arrows nudge by one unit and Ctrl+Z goes
// back to the remembered place. Keys 1 and 2 step the skin's number while
// the resource manager knows the next name.
TEST_F(EditorItemEditing, ArrowsNudgeCtrlZReturnsAndTheNumberKeysStepTheSkin) {
  A99Object* item = focusedItemAt(V3(30, 40, 0));
  EXPECT_EQ(editor().rememberedPosition.x, 30.0f);
  press({kUp});
  press({kRight});
  press({kRight});
  EXPECT_EQ(item->position.x, 32.0f);
  EXPECT_EQ(item->position.y, 41.0f);
  press({kLeftCtrl, kZ});
  EXPECT_EQ(item->position.x, 30.0f);
  EXPECT_EQ(item->position.y, 40.0f);

  item->setSkin(dynamic_cast<Skin*>(EngineHooks::findResource(u"cavePlant:1")));
  ASSERT_NE(item->pSkin, nullptr);
  const auto skinName = [&] { return EngineHooks::resourceNameOf(item->pSkin); };
  press({kKey2});
  EXPECT_EQ(skinName(), u"cavePlant:2");
  press({kKey1});
  press({kKey1});
  EXPECT_EQ(skinName(), u"cavePlant:0");
  press({kKey1});
  EXPECT_EQ(skinName(), u"cavePlant:0") << "no cavePlant:-1";
}

// Ctrl+B points the board at the item's skin field and class and pushes it.
TEST_F(EditorItemEditing, CtrlBPointsThePictureBoardAtTheSkinFieldAndPushesIt) {
  struct Screens : ServicesOverride {
    ContextManager* contextManager() override { return &manager; }
    ContextManager manager;
  } screens;
  A99Object* item = focusedItemAt(V3(0, 0, 0));
  press({kLeftCtrl, kB});
  EditorMarkerOverlay* board = editor().markerOverlay;
  EXPECT_EQ(board->target.get(), item);
  EXPECT_EQ(board->value.address, static_cast<void*>(&item->pSkin));
  EXPECT_EQ(board->resourceClass, Skin::staticClass());
  EXPECT_EQ(screens.manager.getTop(), board);
  screens.manager.removeChild(board);
}

// Without a target the item goes to its parent's end, or from the end of
// the rear layer to the end of the front one; the front parallax's last
// item stays. Before mirrors it. Period and comma reorder by the item
// under the mouse, or without it by right Shift.
TEST_F(EditorItemEditing, ReorderingWalksSiblingsThenLayersTowardsTheFrontOrBack) {
  ParallaxLayer* rear = layer(EditorLevel::LAYER_REAR);
  ParallaxLayer* front = layer(EditorLevel::LAYER_FRONT);
  ParallaxLayer* frontParallax = layer(EditorLevel::LAYER_FRONTPARALLAX);
  auto* a = add<A99Object>(rear, V3(0, 0, 0));
  auto* b = add<A99Object>(rear, V3(0, 0, 0));
  auto* inFront = add<A99Object>(front, V3(0, 0, 0));
  auto* last = add<A99Object>(frontParallax, V3(0, 0, 0));

  a->moveProxyAfter(nullptr);
  EXPECT_EQ(childrenOf(rear), (std::vector<QelBase*>{b, a}));
  a->moveProxyAfter(nullptr);
  EXPECT_EQ(childrenOf(rear), std::vector<QelBase*>{b});
  EXPECT_EQ(childrenOf(front), (std::vector<QelBase*>{inFront, a}));
  last->moveProxyAfter(nullptr);
  EXPECT_EQ(childrenOf(frontParallax), std::vector<QelBase*>{last});

  a->moveProxyBefore(nullptr);
  EXPECT_EQ(childrenOf(front), (std::vector<QelBase*>{a, inFront}));
  a->moveProxyBefore(nullptr);
  EXPECT_EQ(childrenOf(rear), (std::vector<QelBase*>{a, b}));
  b->moveProxyBefore(a);
  EXPECT_EQ(childrenOf(rear), (std::vector<QelBase*>{b, a}));
  b->moveProxyAfter(inFront);
  EXPECT_EQ(childrenOf(rear), (std::vector<QelBase*>{b, a})) << "another parent: nothing";

  A99Object* x = focusedItemAt(V3(-100, 0, 0));
  auto* y = add<A99Object>(level->miscList, V3(100, 0, 0));
  auto* z = add<A99Object>(level->miscList, V3(200, 0, 0));
  mouseAt(V3(100, 0, 0));
  frame();
  press({kPeriod});
  EXPECT_EQ(childrenOf(level->miscList), (std::vector<QelBase*>{y, x, z}));
  press({kRightShift, kPeriod});
  EXPECT_EQ(childrenOf(level->miscList), (std::vector<QelBase*>{y, z, x}));
  mouseAt(V3(200, 0, 0));
  frame();
  press({kComma});
  EXPECT_EQ(childrenOf(level->miscList), (std::vector<QelBase*>{y, x, z}));
  press({kRightShift, kComma});
  EXPECT_EQ(childrenOf(level->miscList), (std::vector<QelBase*>{x, y, z}));
}

}  // namespace EditorItemEditingTest
