// The level items' common base, spawn lists and camera rail: an item's record
// in a level file, its identity from the editor's counter, the spawn list by
// sequence with its failures, the rail's numbering and positions, and the
// rail spans' rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/A99Object.h"
#include "editor/ContextEditor.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObject.h"
#include "editor/EditorRailSpan.h"
#include "editor/EditorTrigger.h"
#include "support/game/LevelRecord.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/gfx/GfxCore.h"

namespace LevelItemsTest {

namespace {

// Writes the item as a level record and reads it straight back. A result of another class is
// released and null is returned, so callers assert on the pointer before they use the copy.
template <class T>
std::unique_ptr<T> roundTrip(T& item) {
  QelBase* read = readLevelRecord(writeLevelRecord(&item));
  auto* typed = dynamic_cast<T*>(read);
  if (!typed && read) read->release();
  return std::unique_ptr<T>(typed);
}

// The game root's current level is a level with an editor whose counter
// starts at the given value, for the override's lifetime.
struct EditingLevel : ServicesOverride {
  // The counter value is the identity the next item constructed will draw: with 7, the first item
  // gets 7, the second 8, and the counter then stands at 9.
  explicit EditingLevel(int32_t counter) {
    editor = new ContextEditor();
    editor->nextEditorObjectUID = counter;
    level.editor = editor;
    level.addChild(editor);
  }
  SceneryLevel* currentLevel() override { return &level; }
  EditorLevel level;
  ContextEditor* editor;
};

// An item that spawns nothing, so that the base's slots are never reached.
class Spawner : public A99Object {};

// Items are drawable objects: they need the drawing's engine state.
class WithGfxCore : public ::testing::Test {
 protected:
  // A fixture member is built before the test body and destroyed after it, so the engine state
  // outlives the items that are locals of the body.
  GfxCore core;
};
// The derived fixtures add nothing. They give each topic its own suite name while sharing the
// engine state.
class EditorObjectRecord : public WithGfxCore {};
class EditorObjectIdentity : public WithGfxCore {};
class EditorObjectMoves : public WithGfxCore {};
class SpawnList : public WithGfxCore {};
class EditorTriggerFiring : public WithGfxCore {};
class CameraRailItems : public WithGfxCore {};

}  // namespace

TEST_F(EditorObjectRecord, StartsWithItsIndexAndNameHashEndsWithTheMarkerAndReadsBackEqual) {
  EditorObject item;
  item.position = V3(12.5f, -40.0f, 3.0f);
  item.rotation = V3(0.0f, 0.0f, 1.25f);
  item.scale = V3(2.0f, 0.5f, 1.0f);
  item.color = 0x80FF4020u;
  item.editorObjectUID = 1234;
  item.bUndeletable = true;
  item.updateXform();
  const std::vector<uint8_t> bytes = writeLevelRecord(&item);
  // Guards the iterator arithmetic below, which takes five bytes from the front and four from the
  // back. A shorter record would be read out of range.
  ASSERT_GE(bytes.size(), 10u);
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 5);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x01, 0x1E, 0xD5, 0xF2, 0x31}));
  // The marker ends the record: its two last bits (no children, no network
  // identity) share the bit group that the flags opened.
  const std::vector<uint8_t> tail(bytes.end() - 4, bytes.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
  // A null item still produces a record, a single zero byte.
  EXPECT_EQ(writeLevelRecord(nullptr), std::vector<uint8_t>{0x00});

  std::unique_ptr<EditorObject> copy = roundTrip(item);
  ASSERT_TRUE(copy);
  // The cast in roundTrip would also accept a derived class, so the exact class is checked here.
  EXPECT_EQ(copy->getClass(), EditorObject::staticClass());
  EXPECT_EQ(copy->position, item.position);
  EXPECT_EQ(copy->rotation, item.rotation);
  EXPECT_EQ(copy->scale, item.scale);
  EXPECT_EQ(copy->color, item.color);
  EXPECT_EQ(copy->editorObjectUID, 1234);
  EXPECT_TRUE(copy->bUndeletable);
  EXPECT_FALSE(copy->bUnduplicatable);
  // Writing the copy again covers whatever the record holds beyond the fields compared one by one.
  EXPECT_EQ(writeLevelRecord(copy.get()), bytes) << "the copy writes the same record";
}

TEST_F(EditorObjectRecord, RailNodesAndSpansKeepTheirStoredValues) {
  EditorCameraRailNode node;
  node.position = V3(300.0f, 400.0f, 0.0f);
  node.nodeType = 2;
  node.cameraSpeed = 40.0f;
  node.cameraAcceleration = 10.0f;
  node.cameraZoomFactor = 1.5f;
  node.cameraZoomTimeFactor = 0.5f;
  node.directionOfTravel = 1.0f;
  std::unique_ptr<EditorCameraRailNode> copy = roundTrip(node);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->position, node.position);
  // Compares addresses, not values: both base classes must name the same storage, so that a change
  // to the item's position is at once the rail node's position.
  EXPECT_EQ(&copy->CameraRailNode::position, &copy->Renderable::position) << "the rail reads the item's place";
  EXPECT_EQ(copy->nodeType, 2);
  EXPECT_EQ(copy->cameraSpeed, 40.0f);
  EXPECT_EQ(copy->cameraAcceleration, 10.0f);
  EXPECT_EQ(copy->cameraZoomFactor, 1.5f);
  EXPECT_EQ(copy->cameraZoomTimeFactor, 0.5f);
  EXPECT_EQ(copy->directionOfTravel, 1.0f);
  EXPECT_EQ(copy->nodeIndex, -1) << "run-time fields are not stored";
  EXPECT_EQ(copy->waveIndex, -1);

  EditorRailSpan span;
  span.activationLength = 640.0f;
  std::unique_ptr<EditorRailSpan> spanCopy = roundTrip(span);
  ASSERT_TRUE(spanCopy);
  EXPECT_EQ(spanCopy->activationLength, 640.0f);
}

TEST_F(EditorObjectIdentity, IsMinusOneWithoutAnEditorAndComesFromTheCounterWhileEditing) {
  EXPECT_EQ(EditorObject().editorObjectUID, -1);
  {
    EditorLevel levelWithoutEditor;
    // A current level exists here but has no editor, which is a different case from having no
    // level at all. The override ends with this block, before the editing level takes its place.
    struct PlainLevel : ServicesOverride {
      explicit PlainLevel(EditorLevel* l) : level(l) {}
      SceneryLevel* currentLevel() override { return level; }
      EditorLevel* level;
    } current(&levelWithoutEditor);
    EXPECT_FALSE(EditorObject::isEditorActive());
    EXPECT_EQ(EditorCameraRailNode().editorObjectUID, -1);
  }
  // Declared before the items so that it is destroyed after them: locals go in reverse order, and
  // the items below are filed into this level's lists.
  EditingLevel editing(7);
  ASSERT_TRUE(EditorObject::isEditorActive());
  EditorObject first;
  EditorCameraRailNode second;
  EXPECT_EQ(first.editorObjectUID, 7);
  EXPECT_EQ(second.editorObjectUID, 8);
  EXPECT_EQ(editing.editor->nextEditorObjectUID, 9);
  // A record's identity is the stored one, and filing follows the class.
  second.netPostReplicate();
  first.netPostReplicate();
  EXPECT_EQ(second.homeList, editing.level.cameraRailNodeList);
  EXPECT_EQ(first.homeList, editing.level.miscList);
  // A copy through the scratch packet draws a new identity of its own (its
  // construction while reading took one, which the record overwrote).
  std::unique_ptr<EditorObject> copy(first.reportTimings());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getClass(), EditorObject::staticClass());
  // The last number drawn is one below the counter, so the check holds however many numbers were
  // used up on the way. The next check rules out 7 and 8, the two already taken.
  EXPECT_EQ(copy->editorObjectUID, editing.editor->nextEditorObjectUID - 1);
  EXPECT_GT(copy->editorObjectUID, 8);
}

TEST_F(EditorObjectIdentity, TheConstructActionNeedsACurrentLevel) {
  EditorObject item;
  // No override is in force yet, so there is no current level. The death check runs its statement
  // in a child process, which leaves the item usable for the second call, where merely returning
  // is the pass.
  EXPECT_DEATH(item.local_construct(), "THELEVEL!=NULL");
  EditingLevel editing(0);
  item.local_construct();
}

TEST_F(EditorObjectMoves, MoveRotateAndScaleStoreAndRecomputeTheTransform) {
  EditorObject item;
  item.moveBy(10.0f, -5.0f, 1.0f);
  // Moves add up and do not replace each other: 10 + 1 = 11, -5 + 1 = -4, 1 + 0 = 1. Row 3 of the
  // matrix holds the translation.
  item.moveBy(1.0f, 1.0f, 0.0f);
  EXPECT_EQ(item.position, V3(11.0f, -4.0f, 1.0f));
  EXPECT_EQ(item.xform.m[3][0], 11.0f);
  item.setScale(2.0f, 3.0f, 1.0f);
  EXPECT_EQ(item.scale, V3(2.0f, 3.0f, 1.0f));
  // Read before the rotation is set, while this diagonal element is still the plain y scale. A
  // turn about z would mix its cosine into it.
  EXPECT_EQ(item.xform.m[1][1], 3.0f);
  item.setRotation(0.0f, 0.0f, 0.5f);
  EXPECT_EQ(item.rotation, V3(0.0f, 0.0f, 0.5f));
  const ClassInfo* skinClass = nullptr;
  EXPECT_EQ(item.getEditorSkin(&skinClass), &item.pSkin);
  EXPECT_NE(skinClass, nullptr);
  item.bOwnsSkin = true;
  EXPECT_EQ(item.getEditorSkin(&skinClass), nullptr);
  // The flag was raised just for the check above. No skin was given to the item here, so the flag
  // is put back before the destructor runs.
  item.bOwnsSkin = false;
}

TEST_F(SpawnList, ASequenceBeyondTheListFillsItWithEmptyEntries) {
  Spawner item;
  QelBase object;
  // Sequence 3 on an empty list creates entries 0, 1 and 2 without an object and then its own,
  // four in all.
  item.runtime_addSpawnedObject(3, &object);
  EXPECT_EQ(item.spawnedObjects.getChildCount(), 4);
  EXPECT_EQ(item.runtime_getSpawnedObject(3), &object);
  // Two different failures: entry 1 exists but holds no object, while 4 is past the end of the
  // four entries and reports the count.
  EXPECT_DEATH(item.runtime_getSpawnedObject(1), "result!=NULL");
  EXPECT_DEATH(item.runtime_getSpawnedObject(4), "Spawnsequence 4 requested, only 4 present\\.");
}

TEST_F(SpawnList, ASecondSpawnUnderASequenceReplacesItsEntryAndTheFirstObjectLivesOn) {
  Spawner item;
  QelBase first, second, third;
  item.runtime_addSpawnedObject(0, &first);
  item.runtime_addSpawnedObject(1, &third);
  // The order of calls matters: 0 is replaced after 1 exists. If the new entry were appended, the
  // entry of sequence 1 would slide to index 0 and both lookups would return the wrong object.
  item.runtime_addSpawnedObject(0, &second);
  EXPECT_EQ(item.spawnedObjects.getChildCount(), 2);
  EXPECT_EQ(item.runtime_getSpawnedObject(0), &second);
  EXPECT_EQ(item.runtime_getSpawnedObject(1), &third) << "the later entry keeps its place";
  EXPECT_EQ(first.incomingLinks.getChildCount(), 0) << "the replaced entry went";
}

TEST_F(SpawnList, AnEntryOutlivesItsObjectAndTheItemLeavesItsObjectsAlive) {
  auto* object = new QelBase();
  auto survivor = std::make_unique<QelBase>();
  {
    Spawner item;
    item.runtime_addSpawnedObject(0, object);
    item.runtime_addSpawnedObject(1, survivor.get());
    delete object;
    // The dead object's entry stays as an empty one. Were it removed, the survivor's entry would
    // move from sequence 1 to 0.
    EXPECT_EQ(item.spawnedObjects.getChildCount(), 2);
    EXPECT_DEATH(item.runtime_getSpawnedObject(0), "result!=NULL");
  }
  EXPECT_EQ(survivor->incomingLinks.getChildCount(), 0) << "the item's entries went with it";
}

TEST_F(SpawnList, ANegativeSequenceIsAFailedCheckInBothOperations) {
  Spawner item;
  QelBase object;
  // One valid entry keeps the list from being empty, so the negative sequence itself is what fails
  // below.
  item.runtime_addSpawnedObject(0, &object);
  EXPECT_DEATH(item.runtime_addSpawnedObject(-1, &object), "sequence>=0");
  EXPECT_DEATH(item.runtime_getSpawnedObject(-1), "sequence>=0");
  EXPECT_EQ(item.runtime_getSpawnedObject(0), &object);
}

TEST_F(SpawnList, TheBaseSpawnsNothingAndHasNoList) {
  A99Object item;
  int32_t sequence = 0;
  EXPECT_DEATH(item.spawnInGameObject(sequence), "Cannot spawn abstract object\\.");
  EXPECT_DEATH(item.getSpawnedObjectList(), "Undefined spawned object list\\.");
  EditorTrigger trigger;
  trigger.pSpawned[4].set(&item);
  EXPECT_DEATH(trigger.runtime_trigger(), "Cannot spawn abstract object\\.") << "a linked base item is asked";
}

// The trigger's spawn loop: each linked item in slot order, each object into
// its item's container; an item that spawns nothing is skipped.
TEST_F(EditorTriggerFiring, SpawnsEveryLinkedItemInSlotOrderIntoItsContainer) {
  // Logs its id before deciding whether to spawn, so a quiet item also shows up in the order. It
  // records the object under its sequence but does not file it in the container; that is left to
  // the trigger.
  struct Recorder : A99Object {
    Recorder(std::vector<int>* order, int id, QelBase* list, bool bSpawns)
        : order(order), id(id), list(list), bSpawns(bSpawns) {}
    QelBase* spawnInGameObject(int32_t& sequence) override {
      order->push_back(id);
      EXPECT_EQ(sequence, 0);
      if (!bSpawns) return nullptr;
      auto* object = new QelBase();
      runtime_addSpawnedObject(sequence, object);
      return object;
    }
    QelBase* getSpawnedObjectList() override { return list; }
    std::vector<int>* order;
    int id;
    QelBase* list;
    bool bSpawns;
  };
  std::vector<int> order;
  QelBase containerA, containerB;
  Recorder a(&order, 1, &containerA, true), b(&order, 2, &containerB, true), quiet(&order, 3, nullptr, false);
  EditorTrigger trigger;
  // Slots are filled out of order on purpose. Walking them upwards visits 2, 5 and 7, which hold
  // ids 2, 3 and 1, hence the expected order. The quiet item has a null container, so nothing may
  // be filed for it.
  trigger.pSpawned[7].set(&a);
  trigger.pSpawned[2].set(&b);
  trigger.pSpawned[5].set(&quiet);
  trigger.runtime_trigger();
  EXPECT_TRUE(trigger.fired);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  ASSERT_EQ(containerA.getChildCount(), 1);
  ASSERT_EQ(containerB.getChildCount(), 1);
  // The item's spawn list and the container must refer to one and the same object.
  EXPECT_EQ(a.runtime_getSpawnedObject(0), containerA.pFirstChild);
  {
    Recorder gone(&order, 4, nullptr, false);
    trigger.pSpawned[0].set(&gone);
  }
  EXPECT_EQ(trigger.pSpawned[0].get(), nullptr) << "a deleted item empties its slot";
}

TEST_F(CameraRailItems, NodesAreNumberedWithLengthsDistancesAndWaves) {
  // Each entry is x, y and node type. The segments measure 300 and 400, the last node has no next
  // and gets 0, and the distances are the running sum 0, 300, 700. The two nodes of type 2 take
  // waves 0 and 1 in rail order; the node of type 0 gets -1.
  std::unique_ptr<EditorLevel> level(makeRailLevel({{0, 0, 0}, {300, 0, 2}, {300, 400, 2}}));
  const float lengths[] = {300, 400, 0}, distances[] = {0, 300, 700};
  const int32_t waves[] = {-1, 0, 1};
  for (int32_t i = 0; i < 3; ++i) {
    const EditorCameraRailNode* n = level->getCameraRailNode(i);
    EXPECT_EQ(n->nodeIndex, i);
    EXPECT_EQ(n->lengthToNext, lengths[i]) << i;
    EXPECT_EQ(n->railDistance, distances[i]) << i;
    EXPECT_EQ(n->waveIndex, waves[i]) << i;
  }
  const EditorCameraRailNode fresh;
  EXPECT_EQ(fresh.nodeType, 0);
  EXPECT_EQ(fresh.cameraSpeed, 25.0f);
  EXPECT_EQ(fresh.cameraAcceleration, 25.0f);
  EXPECT_EQ(fresh.cameraZoomFactor, 1.0f);
  EXPECT_EQ(fresh.cameraZoomTimeFactor, 1.0f);
  EXPECT_EQ(fresh.directionOfTravel, -999.0f);
}

TEST_F(CameraRailItems, TheRailPositionWalksTheNodesAndStaysAtTheEnds) {
  // The segments are 100 and 50 long, 150 in all. Distance 120 uses up the first and goes 20 into
  // the second, giving (100, 20). Distances below 0 or beyond 150 stop at the first or last node,
  // and 100 falls exactly on the middle one.
  std::unique_ptr<EditorLevel> level(makeRailLevel({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}));
  const struct {
    float distance;
    V3 point;
  } cases[] = {{120.0f, V3(100, 20, 0)}, {-5.0f, V3(0, 0, 0)},  {1000.0f, V3(100, 50, 0)},
               {0.0f, V3(0, 0, 0)},      {100.0f, V3(100, 0, 0)}, {40.0f, V3(40, 0, 0)}};
  for (const auto& c : cases) EXPECT_EQ(level->getCameraRailPosition(c.distance), c.point) << c.distance;
  // Both nodes share one place, so interpolating must not divide by the segment's length: 0 / 0
  // would give a position that is not a number.
  std::unique_ptr<EditorLevel> twice(makeRailLevel({{5, 5, 0}, {5, 5, 0}}));
  EXPECT_EQ(twice->getCameraRailPosition(0.0f), V3(5, 5, 0)) << "a segment of length 0";
  EditorLevel empty;
  // With no nodes there is no end to stay at, so the lookup is a failed check and returns no
  // default point.
  EXPECT_DEATH(empty.getCameraRailPosition(0.0f), "Should not be here\\.");
}

TEST_F(CameraRailItems, SpansApplyTheirRulesAtTheirActivationLength) {
  EditorRailSpan span;
  // A length of 0 means different things to the two rules: disappearing is switched off however
  // far the camera is, while appearing compares as usual, so 0.5 is already past it.
  EXPECT_FALSE(span.isPassedForDisappearing(1e6f)) << "0: a disappear span not used";
  EXPECT_TRUE(span.isPassedForAppearing(0.5f));
  span.activationLength = 300.0f;
  // Both comparisons are strict: at exactly 300 the span is not yet passed, and at 300.5 it is.
  EXPECT_FALSE(span.isPassedForDisappearing(300.0f));
  EXPECT_TRUE(span.isPassedForDisappearing(300.5f));
  EXPECT_FALSE(span.isPassedForAppearing(300.0f));
  EXPECT_TRUE(span.isPassedForAppearing(301.0f));
}

TEST_F(CameraRailItems, ResettingTheLevelRearmsItsTriggers) {
  EditorLevel level;
  auto* trigger = new EditorTrigger();
  // The reset finds the trigger through the level's trigger list, so it has to be filed there
  // first.
  level.triggerList->addChild(trigger);
  trigger->fired = true;
  level.resetTriggers();
  EXPECT_FALSE(trigger->fired);
}

}  // namespace LevelItemsTest
