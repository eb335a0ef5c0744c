// The level document: its file form (the level's reference first, every list
// and layer whole at its property), the reader's fatal checks on a damaged
// file, the trigger order and the rail numbering after loading, the rail
// point and nearest-distance functions, the references to items by identity,
// the layer cameras, the editor's new document and the trigger's links.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/StringUtils.h"
#include "editor/ContextEditor.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorTrigger.h"
#include "editor/EditorZone.h"
#include "editor/ParallaxLayer.h"
#include "file/FileManager.h"
#include "game/GameControllerTestAccess.h"
#include "base/IntRect.h"
#include "base/LogicalScreen.h"
#include "gfx/Camera.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "plat/Input.h"
#include "support/ScriptedWindow.h"
#include "net/PointerPacket.h"
#include "object/QelCore.h"
#include "support/TempFolder.h"
#include "support/game/LevelRecord.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/gfx/GfxCore.h"
#include "world/GameController.h"

namespace LevelDocumentTest {

// Items are drawable objects: they need the drawing's engine state.
class LevelDocument : public ::testing::Test {
 protected:
  // Being a base-class member, the core is constructed before the members of the derived fixtures
  // and destroyed after them. The level of LevelEditingKeys and the controller of LevelFileReader
  // therefore live wholly inside its lifetime.
  GfxCore core;
};

// The item goes to the end of the list, so the order of the calls is the order of the children,
// and for rail nodes that is the order of the rail. It returns a plain pointer for the test to
// use; the item itself becomes a child of the list.
template <class T>
T* addItem(QelBase* list, int32_t uid, V3 position = V3()) {
  // Identity and place are set and the transform is updated before the item joins the list, so the
  // list does not receive a half-prepared item.
  auto* item = new T();
  item->editorObjectUID = uid;
  item->position = position;
  item->updateXform();
  list->addChild(item);
  return item;
}

// Puts the trigger at the end whatever its distance is. A document built with this helper can be
// out of rail order, which is what the sorting tests need.
EditorTrigger* addTrigger(EditorLevel& level, int32_t uid, float activation) {
  EditorTrigger* trigger = addItem<EditorTrigger>(level.triggerList, uid);
  trigger->railActivationLength = activation;
  return trigger;
}

// Lists the UIDs in child order, so a test can compare an order with one vector. Every child has
// to be an EditorObject, since the result of the cast is used without a test for null.
std::vector<int32_t> uidsOf(const QelBase* list) {
  std::vector<int32_t> uids;
  for (BasicLink* link = list->pFirstChild; link; link = link->pNext)
    uids.push_back(dynamic_cast<EditorObject*>(static_cast<QelBase*>(link))->editorObjectUID);
  return uids;
}

// Reads a record and hands over ownership of the level. It gives null when the record yields
// nothing or a root of another class, so callers assert the pointer before using it.
std::unique_ptr<EditorLevel> readBack(const std::vector<uint8_t>& bytes) {
  QelBase* read = readLevelRecord(bytes);
  auto* level = dynamic_cast<EditorLevel*>(read);
  // After a failed cast, level is null and read is the one pointer left to the object, so it is
  // released here.
  if (!level && read) read->release();
  return std::unique_ptr<EditorLevel>(level);
}

// A document with something in every list and layer, a trigger linking a
// zone and a circle, and a rail of three nodes.
std::unique_ptr<EditorLevel> makeFullLevel() {
  // UIDs 1 to 5, 10 to 12 and 20 are all different, so a UID names one item whichever list is
  // searched. The tests below rely on these numbers and on the places and radii given here.
  auto level = std::make_unique<EditorLevel>();
  addItem<EditorObject>(level->layers[EditorLevel::LAYER_REAR], 1, V3(10, 20, 0));
  addItem<EditorObject>(level->terrainList, 2);
  auto* zone = addItem<EditorZone>(level->miscList, 3, V3(40, 50, 0));
  zone->zoneRadius = 120.0f;
  zone->bIsSafeZone = true;
  auto* circle = addItem<EditorCollisionCircle>(level->collisionList, 4, V3(-30, 0, 0));
  circle->circleRadius = 75.0f;
  addItem<EditorObject>(level->bezierList, 5);
  // The nodes stand at y 0, 100 and 200, which gives rail distances 0, 100 and 200. Type 2 makes
  // each of them a wave start, so after loading they carry waves 0, 1 and 2.
  for (int32_t i = 0; i < 3; ++i)
    addItem<EditorCameraRailNode>(level->cameraRailNodeList, 10 + i, V3(0, 100.0f * float(i), 0))->nodeType = 2;
  EditorTrigger* trigger = addTrigger(*level, 20, 150.0f);
  // Slots 0 and 3 are filled and 1 and 2 stay empty. Reading back must keep the slot numbers, not
  // pack the links together.
  trigger->pSpawned[0].set(zone);
  trigger->pSpawned[3].set(circle);
  trigger->bAlwaysShowRedArea = true;
  // All three factors differ from the front layer's usual 1. The 7 for z is there to be lost: the
  // copy must come back with z 1, while 1.5 and 0.25 survive.
  level->layers[EditorLevel::LAYER_FRONT]->parallaxScaling = V3(1.5f, 0.25f, 7.0f);
  return level;
}

TEST_F(LevelDocument, AFileStartsWithTheLevelsReferenceAndReadsBackToTheSameTree) {
  std::unique_ptr<EditorLevel> level = makeFullLevel();
  const std::vector<uint8_t> bytes = writeLevelRecord(level.get());
  // This has to stop the test, because the next line copies five bytes from the start and would
  // run past the end of a shorter record.
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), (std::vector<uint8_t>{0x01, 0x1F, 0x76, 0x01, 0xCB}));

  std::unique_ptr<EditorLevel> copy = readBack(bytes);
  ASSERT_TRUE(copy);
  // Equal bytes after a second write cover whatever the file holds, but not what it leaves out.
  // The checks below therefore look at the copy's own fields as well, such as z and the parents of
  // the lists.
  EXPECT_EQ(writeLevelRecord(copy.get()), bytes) << "the copy writes the same file";
  // Exactly the file's children: the lists that construction made are gone.
  EXPECT_EQ(copy->getChildCount(), level->getChildCount());
  // A list property must point at a child of the copy itself. If it still pointed at a list from
  // construction, the items would be read into the tree but not be found through the property.
  for (QelBase* list : {copy->terrainList, copy->triggerList, copy->collisionList, copy->cameraRailNodeList,
                        copy->bezierList, copy->miscList})
    ASSERT_TRUE(list && list->getParent() == copy.get());
  // A missing layer ends the test here, because the lines below read through the layer pointers.
  for (ParallaxLayer* layer : copy->layers) ASSERT_TRUE(layer && layer->getParent() == copy.get());
  EXPECT_EQ(copy->layers[EditorLevel::LAYER_REARPARALLAX]->parallaxScaling.x, 0.5f);
  EXPECT_EQ(copy->layers[EditorLevel::LAYER_FRONT]->parallaxScaling.x, 1.5f);
  EXPECT_EQ(copy->layers[EditorLevel::LAYER_FRONT]->parallaxScaling.y, 0.25f);
  EXPECT_EQ(copy->layers[EditorLevel::LAYER_FRONT]->parallaxScaling.z, 1.0f) << "z is not stored";
  EXPECT_EQ(copy->loadedPlanet, -1);

  // The search covers one list and returns a base pointer, so the cast also checks that the item
  // came back with its own class.
  auto* trigger = dynamic_cast<EditorTrigger*>(EditorLevel::findEditorObjectByUID(copy->triggerList, 20));
  auto* zone = dynamic_cast<EditorZone*>(EditorLevel::findEditorObjectByUID(copy->miscList, 3));
  auto* circle = dynamic_cast<EditorCollisionCircle*>(EditorLevel::findEditorObjectByUID(copy->collisionList, 4));
  ASSERT_TRUE(trigger && zone && circle);
  EXPECT_EQ(trigger->railActivationLength, 150.0f);
  EXPECT_TRUE(trigger->bAlwaysShowRedArea);
  // A trigger that was just read has not gone off, so it can still fire when the document is used.
  EXPECT_FALSE(trigger->fired);
  EXPECT_EQ(trigger->pSpawned[0].get(), zone) << "links are references into the same document";
  EXPECT_EQ(trigger->pSpawned[3].get(), circle);
  EXPECT_EQ(trigger->pSpawned[1].get(), nullptr);
  EXPECT_EQ(zone->zoneRadius, 120.0f);
  EXPECT_TRUE(zone->bIsSafeZone);
  EXPECT_EQ(circle->circleRadius, 75.0f);
  EXPECT_EQ(copy->getCameraRailNodeCount(), 3);
  // Recomputed from the nodes' places: 100 from node 0 to node 1 and 100 more to node 2.
  EXPECT_EQ(copy->getCameraRailNode(2)->railDistance, 200.0f);
  EXPECT_EQ(copy->findSceneryByUID(1)->position, V3(10, 20, 0));
}

TEST_F(LevelDocument, TheEditorsNewDocumentHasItsChildrenInOrderAndTheEditorLast) {
  EditorLevel level;
  // Builds the editor along with the lists and layers. The children are then compared in sequence,
  // so a change in the order of creation fails this test even if every child is present.
  level.local_construct();
  std::vector<QelBase*> expected{level.terrainList};
  for (ParallaxLayer* layer : level.layers) expected.push_back(layer);
  for (QelBase* list : {level.cameraRailNodeList, level.miscList, level.collisionList, level.triggerList,
                        level.bezierList})
    expected.push_back(list);
  expected.push_back(reinterpret_cast<QelBase*>(level.editor));
  std::vector<QelBase*> children;
  for (BasicLink* link = level.pFirstChild; link; link = link->pNext) children.push_back(static_cast<QelBase*>(link));
  ASSERT_NE(level.editor, nullptr);
  EXPECT_EQ(children, expected);
  // Indexed by layer number. The outer two are the parallax layers, at half and double the level
  // camera's movement; the middle two move with it.
  const float scalings[] = {0.5f, 1.0f, 1.0f, 2.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(level.layers[i]->parallaxScaling.x, scalings[i]);
    EXPECT_EQ(level.layers[i]->parallaxScaling.y, scalings[i]);
  }
  // The editor is written and read with the document.
  std::unique_ptr<EditorLevel> copy = readBack(writeLevelRecord(&level));
  ASSERT_TRUE(copy);
  ASSERT_NE(copy->editor, nullptr);
  // The editor must still be the last child after a round trip, so reading may not append another
  // child behind it.
  EXPECT_EQ(static_cast<QelBase*>(copy->pLastChild), reinterpret_cast<QelBase*>(copy->editor));
}

// The distances 30, 10, 30, 20 belong to UIDs 1 to 4. Sorted, they give 2 (10), 4 (20), then 1 and
// 3 (both 30) in the order in which they were added. An unstable sort could swap the last two.
TEST_F(LevelDocument, TriggersSortStablyByRailDistanceAfterLoading) {
  EditorLevel level;
  addTrigger(level, 1, 30.0f);
  addTrigger(level, 2, 10.0f);
  addTrigger(level, 3, 30.0f);
  addTrigger(level, 4, 20.0f);
  std::unique_ptr<EditorLevel> copy = readBack(writeLevelRecord(&level));
  ASSERT_TRUE(copy);
  EXPECT_EQ(uidsOf(copy->triggerList), (std::vector<int32_t>{2, 4, 1, 3}));
}

TEST_F(LevelDocument, TheRailIsNumberedByWaveStartsSkippingHiddenNodes) {
  std::unique_ptr<EditorLevel> level(
      makeRailLevel({{0, 0, 0}, {100, 0, 2}, {200, 0, 0}, {300, 0, 2}, {400, 0, 2}}));
  // The third number of a node is its type. Starting from -1, a node of type 2 raises the wave by
  // one and a node of type 0 keeps the current one: types 0, 2, 0, 2, 2 give -1, 0, 0, 1, 2.
  std::vector<int32_t> waves;
  for (int32_t i = 0; i < level->getCameraRailNodeCount(); ++i) waves.push_back(level->getCameraRailNode(i)->waveIndex);
  EXPECT_EQ(waves, (std::vector<int32_t>{-1, 0, 0, 1, 2}));
  EXPECT_EQ(level->findCameraRailNodeForWave(1), level->getCameraRailNode(3)) << "the fourth node";
  // The highest wave is 2, so wave 5 has no node. The function falls back to the end of the rail
  // instead of returning null.
  EXPECT_EQ(level->findCameraRailNodeForWave(5), level->getCameraRailNode(4)) << "none: the last node";
  EXPECT_EQ(level->getCameraRailNode(4)->railDistance, 400.0f);
  // The last node has no next sibling to measure to, so its length is 0.
  EXPECT_EQ(level->getCameraRailNode(4)->lengthToNext, 0.0f);

  // A hidden node takes no number and no wave; its predecessor still measures
  // to it as its next sibling.
  level->getCameraRailNode(1)->bHidden = true;
  // Renumbers the rail after the change of the flag. The count, the wave numbers and the node
  // indices checked below come from this pass.
  level->netPostReplicate();
  // Four of the five nodes are left. The old third node moves to index 1 and falls back to wave
  // -1, since the wave start before it is hidden; the old fourth node moves to index 2 and now
  // starts wave 0.
  ASSERT_EQ(level->getCameraRailNodeCount(), 4);
  EXPECT_EQ(level->getCameraRailNode(1)->waveIndex, -1);
  EXPECT_EQ(level->getCameraRailNode(2)->waveIndex, 0);
  EXPECT_EQ(level->getCameraRailNode(2)->nodeIndex, 2);
  EXPECT_EQ(level->findCameraRailNodeForWave(0), level->getCameraRailNode(2));
  EXPECT_EQ(EditorLevel().findCameraRailNodeForWave(0), nullptr) << "an empty rail";
}

TEST_F(LevelDocument, RailPointsAndNearestDistances) {
  std::unique_ptr<EditorLevel> level(makeRailLevel({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}));
  struct Case {
    float distance;
    V3 point;
  };
  // The rail runs 100 along x and then 50 up, 150 in all. Distance 120 uses up the first segment
  // and goes 20 into the second, giving (100, 20). Below 0 and beyond 150 the point is clamped to
  // the first and last node.
  for (const Case& c : {Case{120.0f, V3(100, 20, 0)}, Case{-5.0f, V3(0, 0, 0)}, Case{1000.0f, V3(100, 50, 0)},
                        Case{0.0f, V3(0, 0, 0)}, Case{100.0f, V3(100, 0, 0)}, Case{40.0f, V3(40, 0, 0)}})
    EXPECT_EQ(level->getCameraRailPosition(c.distance), c.point) << c.distance;

  struct Nearest {
    V3 point;
    float distance;
  };
  // The point is projected on the rail and the distance along it returned. (50, 10) is 10 from the
  // first segment and 50 from the second, so the answer is 50; z 900 changes nothing. (120, 30)
  // lies nearest to the second segment at y 30, so 100 + 30 = 130. Points beyond the ends give 0
  // and 150.
  for (const Nearest& n : {Nearest{V3(50, 10, 0), 50.0f}, Nearest{V3(50, 10, 900), 50.0f},
                           Nearest{V3(-40, -3, 0), 0.0f}, Nearest{V3(120, 30, 0), 130.0f},
                           Nearest{V3(100, 400, 0), 150.0f}})
    EXPECT_FLOAT_EQ(level->findNearestRailDistance(n.point.x, n.point.y, n.point.z), n.distance)
        << n.point.x << "," << n.point.y << "," << n.point.z;

  // Two nodes at one place: a segment of length 0 returns its node.
  std::unique_ptr<EditorLevel> doubled(makeRailLevel({{7, 7, 0}, {7, 7, 0}, {7, 17, 0}}));
  // Distance 0 falls in the segment without length, where a fraction of the way would mean
  // dividing by 0. Distance 4 passes on to the next segment, from y 7 to y 17, and gives y 11.
  EXPECT_EQ(doubled->getCameraRailPosition(0.0f), V3(7, 7, 0));
  EXPECT_EQ(doubled->getCameraRailPosition(4.0f), V3(7, 11, 0));
  EXPECT_EQ(EditorLevel().findNearestRailDistance(1, 2, 3), 0.0f);
}

TEST_F(LevelDocument, ItemReferencesByIdentity) {
  std::unique_ptr<EditorLevel> level = makeFullLevel();
  // Written as the UID; read back by searching the layers, then the lists.
  for (int32_t uid : {1, 2, 3, 4, 5, 11, 20}) {
    QelBase* item = nullptr;
    // Stops taking results at the first hit, so item keeps the one found first. The list covers
    // the places where makeFullLevel put its items.
    for (QelBase* list : {static_cast<QelBase*>(level->layers[EditorLevel::LAYER_REAR]), level->terrainList,
                          level->miscList, level->collisionList, level->bezierList, level->cameraRailNodeList,
                          level->triggerList})
      if (!item) item = EditorLevel::findEditorObjectByUID(list, uid);
    ASSERT_NE(item, nullptr) << uid;
    PointerPacket out(PACKET_NETWORK);
    out.startWriting();
    // The same function writes and reads; the state of the packet decides the direction. Here it
    // turns the item into its UID.
    level->zk3SerializeEditorObject2(out, item);
    PointerPacket in(PACKET_NETWORK, out.getLength());
    // Hands the written bytes to a second packet, as if they had arrived from elsewhere. The
    // reader is given the written length, not the size of the buffer.
    std::memcpy(in.buffer, out.buffer, size_t(out.getLength()));
    in.startReading(out.getLength());
    // A start value that is no item's address. The comparison below can then succeed only if the
    // call itself set the pointer.
    QelBase* read = reinterpret_cast<QelBase*>(1);
    level->zk3SerializeEditorObject2(in, read);
    EXPECT_EQ(read, item) << uid;
  }
  // A UID that this document lacks comes from a peer: it reads none.
  PointerPacket out(PACKET_NETWORK);
  out.startWriting();
  // Written by hand as a variable-length integer, the form the reader expects for a UID. The
  // serializer could not produce it, because it starts from an existing item.
  int32_t unknown = 999;
  out.doVarInt(&unknown);
  PointerPacket in(PACKET_NETWORK, out.getLength());
  std::memcpy(in.buffer, out.buffer, size_t(out.getLength()));
  in.startReading(out.getLength());
  // Starts as a valid pointer, so a null afterwards proves that the reader cleared it and did not
  // leave the old value in place.
  QelBase* read = level->triggerList;
  level->zk3SerializeEditorObject2(in, read);
  EXPECT_EQ(read, nullptr);

  EXPECT_EQ(level->findTriggerPointByUID(20)->railActivationLength, 150.0f);
  // A death test runs its statement in a child process, so the level here is unchanged for the
  // lines that follow. UID 3 exists, but in the misc list, and the search for triggers must not
  // accept it.
  EXPECT_DEATH(level->findTriggerPointByUID(3), "Cannot find editor UID 3") << "a zone is no trigger";
  // Scenery means the items of the layers: UID 1 in the rear layer is found by this function, UID
  // 2 in the terrain list is not.
  EXPECT_DEATH(level->findSceneryByUID(2), "Cannot find editor UID 2") << "terrain is no scenery";
  // A new item that nobody numbered has a negative UID. Writing a reference to it must stop at
  // once, because no reader could resolve it; a null pointer is refused by a check of its own.
  EditorObject withoutIdentity;
  QelBase* none = nullptr;
  QelBase* unnumbered = &withoutIdentity;
  PointerPacket sink(PACKET_NETWORK);
  sink.startWriting();
  EXPECT_DEATH(level->zk3SerializeEditorObject2(sink, unnumbered), "obj->editorObjectUID>=0");
  EXPECT_DEATH(level->zk3SerializeEditorObject2(sink, none), "obj!=NULL");
}

TEST_F(LevelDocument, TheLayerCamerasFollowTheLevelCameraScaledAndAfterTheControllerTookThem) {
  EditorLevel level;
  QelBase scenery;
  // Moves the layer under another parent, as a screen that shows the scenery would. The level
  // gives up the child but still reaches the layer through getLayer, so its camera goes on
  // following.
  scenery.addChild(level.takeLayer(EditorLevel::LAYER_FRONTPARALLAX));
  EXPECT_EQ(level.takeLayer(EditorLevel::LAYER_FRONTPARALLAX), nullptr) << "taken once";
  level.setCamera(100.0f, 40.0f, -400.0f);
  EXPECT_EQ(level.camera->eye, V3(100, 40, -400));
  EXPECT_EQ(level.camera->target.x, 100.0f);
  EXPECT_EQ(level.camera->target.y, 40.0f);
  // The level camera's (100, 40) times the layer factors 0.5, 1, 1 and 2. The depth of -400 is the
  // same for all four layers.
  const V3 eyes[] = {V3(50, 20, -400), V3(100, 40, -400), V3(100, 40, -400), V3(200, 80, -400)};
  for (int32_t i = 0; i < 4; ++i) {
    const Camera* c = level.getLayer(i)->camera;
    EXPECT_EQ(c->eye, eyes[i]) << i;
    EXPECT_EQ(c->target.x, eyes[i].x) << i;
    EXPECT_EQ(c->target.y, eyes[i].y) << i;
  }
  EXPECT_FALSE(level.getLayer(EditorLevel::LAYER_FRONTPARALLAX)->camera->bSnapToPixels);
  // The scenery screen deletes the layer: the level forgets it.
  scenery.releaseChildren();
  // The level's own pointer must become null when the layer dies under its other parent. The next
  // setCamera would otherwise move the camera of a deleted layer.
  EXPECT_EQ(level.getLayer(EditorLevel::LAYER_FRONTPARALLAX), nullptr);
  level.setCamera(1.0f, 2.0f, -3.0f);
  EXPECT_EQ(level.getLayer(EditorLevel::LAYER_REAR)->camera->eye, V3(1, 2, -3));
}

TEST_F(LevelDocument, ALayerAtHalfItsXFactorMovesItsCameraHalfAsFarAcrossAndAsFarUp) {
  EditorLevel level;
  ParallaxLayer* layer = level.getLayer(EditorLevel::LAYER_REAR);
  // Changes the factors after construction; setCamera must use the current values, not ones saved
  // earlier.
  layer->parallaxScaling = V3(0.5f, 1.0f, 1.0f);
  level.setCamera(100.0f, 40.0f, -400.0f);
  const V3 before = layer->camera->eye;
  level.setCamera(300.0f, -60.0f, -500.0f);
  const V3 after = layer->camera->eye;
  // The level camera goes from x 100 to 300, and 200 * 0.5 is 100. In y it goes from 40 to -60 at
  // factor 1, so the full -100 arrives.
  EXPECT_EQ(after.x - before.x, 100.0f) << "half of the level camera's 200";
  EXPECT_EQ(after.y - before.y, -100.0f);
  EXPECT_EQ(after.z, -500.0f) << "the depth unscaled";
  EXPECT_EQ(layer->camera->target.x, 150.0f);
  EXPECT_EQ(layer->camera->target.y, -60.0f);
  // The layer keeps fractional places: an odd x gives a half.
  level.setCamera(3.0f, 0.0f, -400.0f);
  // 3 * 0.5 is 1.5. Rounding the layer's camera to whole places would give 1 or 2 and make slow
  // layers move in jerks.
  EXPECT_EQ(layer->camera->eye.x, 1.5f);
}

// A circle is an obstacle of the level, never an item that a trigger spawns.
TEST_F(LevelDocument, ATriggerLinkingACollisionCircleIsTheAbstractSpawn) {
  EditorLevel level;
  auto* circle = addItem<EditorCollisionCircle>(level.collisionList, 4);
  // The radius a new circle has before anyone sets it.
  EXPECT_EQ(circle->circleRadius, 50.0f);
  EditorTrigger* trigger = addTrigger(level, 1, 0.0f);
  trigger->pSpawned[0].set(circle);
  // Linking the circle is accepted; the stop comes when the trigger fires. The pattern is a
  // regular expression, so the escaped dot matches a real full stop.
  EXPECT_DEATH(trigger->runtime_trigger(), "Cannot spawn abstract object\\.");
}

TEST_F(LevelDocument, CtrlLTogglesATriggersLinksAndAMovedTriggerTakesTheNearestRailDistance) {
  EditorLevel level;
  std::vector<EditorZone*> items;
  for (int32_t i = 0; i < 11; ++i) items.push_back(addItem<EditorZone>(level.miscList, 100 + i));
  EditorTrigger* trigger = addTrigger(level, 1, 0.0f);
  // Eleven zones stand ready for ten slots. This fills slots 0 to 9 in order and leaves items[10]
  // for the overflow case.
  for (int32_t i = 0; i < 10; ++i) trigger->toggleLink(items[size_t(i)]);
  // Reads the slots afresh at each call, so one helper shows the state after each toggle.
  auto slots = [&] {
    std::vector<QelBase*> s;
    for (TargetLink& link : trigger->pSpawned) s.push_back(link.get());
    return s;
  };
  EXPECT_EQ(slots(), std::vector<QelBase*>(items.begin(), items.begin() + 10));
  // Slot 3's item leaves: 4-9 move up and slot 9 empties.
  trigger->toggleLink(items[3]);
  std::vector<QelBase*> expected{items[0], items[1], items[2], items[4], items[5],
                                 items[6], items[7], items[8], items[9], nullptr};
  EXPECT_EQ(slots(), expected);
  trigger->toggleLink(items[3]);
  expected[9] = items[3];
  EXPECT_EQ(slots(), expected) << "into the first empty slot";
  // All ten slots are full and this item is in none of them. The last slot is overwritten and
  // items[3], which had just returned there, loses its link; slots 0 to 8 stay as they were.
  trigger->toggleLink(items[10]);
  expected[9] = items[10];
  EXPECT_EQ(slots(), expected) << "an eleventh item replaces slot 9";
  // A deleted item empties its slot.
  items[0]->release();
  // The slot is empty and does not hold items[1]: deleting an item leaves a gap, unlike toggling
  // it off.
  EXPECT_EQ(trigger->pSpawned[0].get(), nullptr);

  // Moving a trigger while its level is edited sets where it fires.
  struct Editing : ServicesOverride {
    // The items ask the services for the current level. Returning this document makes it the level
    // being edited, which isEditorActive and moveBy depend on.
    SceneryLevel* currentLevel() override { return &level; }
    EditorLevel level;
  } editing;
  editing.level.local_construct();
  for (V3 p : {V3(0, 0, 0), V3(100, 0, 0), V3(100, 50, 0)}) addItem<EditorCameraRailNode>(editing.level.cameraRailNodeList, 0, p);
  // Measures the rail after the nodes are added. Adding them only links them into the list, and
  // the nearest-distance search needs their rail distances.
  editing.level.netPostReplicate();
  ASSERT_TRUE(EditorObject::isEditorActive());
  EditorTrigger moved;
  // Starts from the origin and belongs to no list; the level comes from the services. (120, 30)
  // lies nearest to the second segment, 30 up from the corner at 100, hence 130.
  moved.moveBy(120.0f, 30.0f, 5.0f);
  EXPECT_EQ(moved.position, V3(120, 30, 5));
  EXPECT_FLOAT_EQ(moved.railActivationLength, 130.0f);
  moved.netPostReplicate();
  // Set by netPostReplicate from the level being edited, although the trigger was not added to any
  // list.
  EXPECT_EQ(moved.homeList, editing.level.triggerList);
}

// The editing keys as the level screen delivers them, while the level is
// edited: A puts a trigger at the rail point nearest the mouse, T held sets a
// zone's radius to the mouse, each only without a modifier.
class LevelEditingKeys : public LevelDocument {
 protected:
  // The key codes as plat::setScriptedKey takes them.
  static constexpr int kA = 0x1E, kT = 0x14, kLeftShift = 0x2A;

  struct Editing : ServicesOverride {
    SceneryLevel* currentLevel() override { return &level; }
    EditorLevel level;
  };

  // The window, the viewport and the input come first, then the level with its editor and its
  // rail. The rail is measured last, once all three nodes are in the list.
  void SetUp() override {
    window.open("");
    core.pViewportRect = &viewport;
    core.pQelInput = new QelInput();
    // One poll with no key down, so that the first send starts from a known state of the keyboard.
    core.pQelInput->poll();
    editing.level.local_construct();
    for (V3 p : {V3(0, 0, 0), V3(100, 0, 0), V3(100, 50, 0)})
      addItem<EditorCameraRailNode>(editing.level.cameraRailNodeList, 0, p);
    editing.level.netPostReplicate();
  }
  void TearDown() override {
    // The scripted keys are state of the platform layer, not of this fixture. Without clearing
    // them a key could stay down into the next test.
    plat::clearScriptedInput();
    window.close();
  }
  // The keys down for one poll, then a key event to the item at the mouse.
  bool send(QelBase* item, std::initializer_list<int> keys, V3 mouse) {
    for (int code : keys) plat::setScriptedKey(uint8_t(code), true);
    // Each poll gets a frame number of its own, both for the press here and for the release below.
    ++core.frameNumber;
    core.pQelInput->poll();
    // Set after the poll and before the event, because the item reads the mouse place from the
    // level while it handles the key.
    editing.level.setMousePosition(mouse);
    Event event;
    event.type = EVENT_KEY;
    event.pTarget = item;
    // Calls the item directly, without a search for what lies under the mouse. The result tells
    // whether the item took the key.
    const bool bTaken = item->onEvent(event);
    // Lets go of the keys and polls again, so the next call sees a new press and no modifier left
    // over.
    for (int code : keys) plat::setScriptedKey(uint8_t(code), false);
    ++core.frameNumber;
    core.pQelInput->poll();
    return bTaken;
  }

  ScriptedWindow window;
  IntRect viewport{0, 0, kLogicalScreenHeight, kLogicalScreenWidth};
  Editing editing;
};

TEST_F(LevelEditingKeys, APlacesATriggerOnTheRailAndTDragsAZonesRim) {
  EditorTrigger* trigger = addTrigger(editing.level, 1, 0.0f);
  ASSERT_TRUE(EditorObject::isEditorActive());
  EXPECT_TRUE(send(trigger, {kA}, V3(120, 30, 0)));
  EXPECT_FLOAT_EQ(trigger->railActivationLength, 130.0f);
  // The mouse is at a place whose nearest distance would be 50. The value staying at 130 shows
  // that the key was ignored, not that it gave the same answer.
  EXPECT_FALSE(send(trigger, {kLeftShift, kA}, V3(50, 10, 0))) << "not with a modifier";
  EXPECT_FLOAT_EQ(trigger->railActivationLength, 130.0f);

  auto* zone = addItem<EditorZone>(editing.level.miscList, 2, V3(10, 10, 0));
  EXPECT_TRUE(send(zone, {kT}, V3(13, 14, 0)));
  // From the centre (10, 10) to the mouse (13, 14) is 3 across and 4 up, so the radius is 5.
  EXPECT_FLOAT_EQ(zone->zoneRadius, 5.0f);
  EXPECT_TRUE(send(zone, {kT}, V3(10, 10, 0)));
  EXPECT_EQ(zone->zoneRadius, 0.0f) << "the mouse at the centre";
  // Without the modifier this mouse would give a radius of 50; the 0 from the step before must
  // remain.
  EXPECT_FALSE(send(zone, {kLeftShift, kT}, V3(40, 50, 0)));
  EXPECT_EQ(zone->zoneRadius, 0.0f);
}

// The circle's rim follows the mouse while T is held; its home list while the
// level is edited is the collision list.
TEST_F(LevelEditingKeys, TDragsACollisionCirclesRimAndTheCircleLivesInTheCollisionList) {
  auto* circle = addItem<EditorCollisionCircle>(editing.level.collisionList, 2, V3(-20, 30, 0));
  circle->netPostReplicate();
  EXPECT_EQ(circle->homeList, editing.level.collisionList);
  EXPECT_TRUE(send(circle, {kT}, V3(-14, 38, 0)));
  // From (-20, 30) to (-14, 38) is 6 across and 8 up, so the radius is 10.
  EXPECT_FLOAT_EQ(circle->circleRadius, 10.0f);
  EXPECT_TRUE(send(circle, {kT}, V3(-20, 30, 0)));
  EXPECT_EQ(circle->circleRadius, 0.0f) << "the mouse at the centre";
  EXPECT_FALSE(send(circle, {kLeftShift, kT}, V3(100, 30, 0))) << "not with a modifier";
  EXPECT_FALSE(send(circle, {}, V3(100, 30, 0))) << "not without T";
  EXPECT_EQ(circle->circleRadius, 0.0f);
}

// Ctrl+N gives a placeholder a navigation list right behind it at its
// position + (32, -32, 0) and shows the list in the panel; again, it only
// shows the list it has. Without Ctrl the key is not taken.
TEST_F(LevelEditingKeys, CtrlNGivesAPlaceholderItsNavigationListOnce) {
  constexpr int kN = 0x31, kLeftCtrl = 0x1D;
  auto* placeholder = addItem<EditorMorbling>(editing.level.miscList, 1, V3(10, 20, 5));
  // A second item behind the placeholder. Without it, a list appended at the end of the misc list
  // would look the same as one put right behind the placeholder.
  auto* after = addItem<EditorZone>(editing.level.miscList, 2);
  EXPECT_FALSE(send(placeholder, {kN}, V3()));
  EXPECT_EQ(placeholder->pNavigator.get(), nullptr);
  EXPECT_TRUE(send(placeholder, {kLeftCtrl, kN}, V3()));
  auto* list = dynamic_cast<EditorNavCommandList*>(placeholder->pNavigator.get());
  ASSERT_TRUE(list);
  EXPECT_EQ(static_cast<BasicLink*>(list), placeholder->pNext) << "right behind the placeholder";
  EXPECT_EQ(list->pNext, static_cast<BasicLink*>(after));
  // (10 + 32, 20 - 32, 5): the offset is added to the placeholder's place and the depth is kept.
  EXPECT_EQ(list->position, V3(42, -12, 5));
  EXPECT_EQ(editing.level.editor->selection.get(), list);
  // Counted after the first list was made, so the second press must leave the number as it is.
  const int32_t items = editing.level.miscList->getChildCount();
  EXPECT_TRUE(send(placeholder, {kLeftCtrl, kN}, V3()));
  EXPECT_EQ(placeholder->pNavigator.get(), list);
  EXPECT_EQ(editing.level.miscList->getChildCount(), items) << "no second list";
}

// The level reader of the game controller, on a file of the disk.
class LevelFileReader : public LevelDocument {
 protected:
  // Writes to the same path each time, so a new call replaces the file of the one before. A test
  // has to finish with one file before it writes the next.
  UString writeFile(const std::vector<uint8_t>& bytes) {
    const std::string path = folder.path() + "/test.lev";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // whole file is on the disk before the reader opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Makes the file manager take the path from the disk and not look for it as a WAD entry.
    // TearDown switches it off again.
    qelCore->pFileManager->bForceDisk = true;
    return fromUtf8(path);
  }
  void TearDown() override { qelCore->pFileManager->bForceDisk = false; }
  TempFolder folder;
  GameController gc;
};

TEST_F(LevelFileReader, ReadsASortedNumberedDocumentAndStopsOnADamagedOne) {
  std::unique_ptr<EditorLevel> level = makeFullLevel();
  // Added behind trigger 20, but with the shorter distance, 50 against 150. The file holds them as
  // 20, 21 and the reader must return 21, 20.
  addTrigger(*level, 21, 50.0f);
  const std::vector<uint8_t> bytes = writeLevelRecord(level.get());
  std::unique_ptr<SceneryLevel> read = GameControllerTestAccess::readLevel(gc, writeFile(bytes));
  auto* document = dynamic_cast<EditorLevel*>(read.get());
  ASSERT_TRUE(document);
  EXPECT_EQ(uidsOf(document->triggerList), (std::vector<int32_t>{21, 20}));
  // All three nodes of the full level start a wave, so node 1 carries wave 1. A rail that was not
  // numbered on loading would fail here.
  EXPECT_EQ(document->getCameraRailNode(1)->waveIndex, 1);

  // The first object's marker (the first layer's) is damaged.
  std::vector<uint8_t> damaged = bytes;
  // The bytes in file order, lowest first. Read as one 32-bit number they are 0xfefdfcfb, the
  // value in the expected message.
  const std::vector<uint8_t> marker{0xFB, 0xFC, 0xFD, 0xFE};
  auto at = std::search(damaged.begin(), damaged.end(), marker.begin(), marker.end());
  ASSERT_NE(at, damaged.end());
  // The iterator points into damaged itself, so this changes the second byte of the first marker
  // in that copy and leaves bytes as it was.
  at[1] = 0x00;
  const UString damagedFile = writeFile(damaged);
  EXPECT_DEATH(GameControllerTestAccess::readLevel(gc, damagedFile), "Damaged file .*test\\.lev \\(marker==0xfefdfcfb\\)\\.");

  // A whole and readable document, but with no rail node. The file form alone is not enough: the
  // reader also refuses a level that has no way for the camera.
  EditorLevel withoutRail;
  const UString railless = writeFile(writeLevelRecord(&withoutRail));
  EXPECT_DEATH(GameControllerTestAccess::readLevel(gc, railless), "Damaged file .*test\\.lev \\(no camera rail\\)\\.");

  // A planet with a level file cannot be played without it: an empty file is
  // damaged, a missing one not found.
  const UString empty = writeFile({});
  EXPECT_DEATH(GameControllerTestAccess::readLevel(gc, empty), "Damaged file .*test\\.lev \\(the level is empty\\)\\.");
  // With the disk switched off, the name is looked up among the WAD entries, where it is missing.
  // That path has its own message, so a missing file can be told from an empty one.
  qelCore->pFileManager->bForceDisk = false;
  EXPECT_DEATH(GameControllerTestAccess::readLevel(gc, u"./levels/none.lev"), "WAD entry \\./levels/none\\.lev not found\\.");
}

}  // namespace LevelDocumentTest
