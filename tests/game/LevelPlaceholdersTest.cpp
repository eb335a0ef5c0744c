// The enemy placeholders and the navigation items of a level document as a
// trigger's firing runs them on a side of a started session (both execute
// flags set): the automatic-fire copy, the command list's build of the
// navigation, the Morblet's body frames by sequence, the command items'
// spawned-object lists, the path mover's set-up, the fatal and the mended
// cases, and a trigger fired on server and client building alike.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorblet.h"
#include "editor/EditorMorbletZapper.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavAttack.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorNavGoto.h"
#include "editor/EditorNavGotoBezier.h"
#include "editor/EditorNavGotoBezierAnchored.h"
#include "editor/EditorNavGotoBezierGlued.h"
#include "editor/EditorNavGotoBezierSqueeze.h"
#include "editor/EditorNavPoint.h"
#include "editor/EditorSubmarine.h"
#include "editor/EditorTrigger.h"
#include "engine/ContextBlender.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "base/ClassInfo.h"
#include "fonts/FontQuad.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "nav/BezierPathSegment.h"
#include "nav/NavAttack.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoBezierAnchored.h"
#include "nav/NavGotoBezierGlued.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/NavKill.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/LevelRecord.h"
#include "support/game/ServicesOverride.h"
#include "support/game/WaveCensus.h"
#include "support/game/WaterTestLevel.h"
#include "world/GameWorld.h"

namespace LevelPlaceholdersTest {

namespace {

// True when lines starting with the prefixes appear in this order.
::testing::AssertionResult inOrder(const WaveCensus::Trace& trace, const std::vector<std::string>& wanted) {
  // `at` counts the prefixes found so far. A trace line can satisfy at most one of them, and
  // unrelated lines in between are skipped. With {"a", "b"} the lines "a1", "x", "b2" pass, while
  // "b2", "a1" stop at "b". A prefix listed twice needs two lines.
  size_t at = 0;
  for (const std::string& line : trace.lines)
    if (at < wanted.size() && line.rfind(wanted[at], 0) == 0) ++at;
  // Here `at` is either past the end, which an empty list reaches at once, or the index of the
  // first prefix not found, so the message below can use wanted[at].
  if (at == wanted.size()) return ::testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : trace.lines) all += "\n  " + line;
  return ::testing::AssertionFailure() << "missing \"" << wanted[at] << "\" in order; trace:" << all;
}

// Builds an item as a level document holds it. The UID has to be unique within the list for
// lookups by UID, and updateXform comes after the position because the transform is worked out
// from it. The default position is the level's origin.
template <class T>
T* addItem(QelBase* list, int32_t uid, V3 position = V3()) {
  auto* item = new T();
  item->editorObjectUID = uid;
  item->position = position;
  item->updateXform();
  list->addChild(item);
  return item;
}

// Takes a snapshot of the children, hidden ones included, in list order. The pointers stay owned
// by the tree, so the vector is good only until a child is deleted.
std::vector<QelBase*> childrenOf(QelBase* parent) {
  std::vector<QelBase*> out;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) out.push_back(it.get<QelBase>());
  return out;
}

// googletest makes a new fixture for each test, so sessions, UIDs and spawned-object lists do not
// carry over. `level` is declared after `h` and is therefore destroyed before the session is.
class LevelPlaceholders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session has to be started before its server root is asked for the game world.
    h.start();
    gc = h.serverRoot()->getGameWorld();
    // The level's camera off the origin, so that play coordinates differ.
    level.cameraPosition = V3(40.0f, 900.0f, 0.0f);
  }
  // The code as the server's own inside a call that runs on every side.
  WaveCensus::Trace onServer(const std::function<void()>& code) {
    // The code has finished when record returns, so what it wrote through captured references can
    // be read straight after this call.
    WaveCensus::Trace trace;
    WaveCensus::record(h, h.serverRole(), code, trace);
    return trace;
  }
  // A spawn of the item for the sequence, filed in the server's enemy layer.
  template <class T = QelBase>
  T* spawn(A99Object& item, int32_t sequence) {
    // Set inside the recorded call and read after it. The trace is dropped here, so a test that
    // needs the calls of a spawn has to go through onServer itself.
    QelBase* object = nullptr;
    onServer([&] {
      // spawnInGameObject takes the sequence by reference. The local copy lets the check below
      // notice a change to it.
      int32_t s = sequence;
      object = item.spawnInGameObject(s);
      EXPECT_EQ(s, sequence) << "the sequence is left as it was";
      gc->enemyLayer->addChild(object);
    });
    // Null when the item made an object of another class, which is why callers assert the result
    // before they use it.
    return dynamic_cast<T*>(object);
  }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
  GameWorld* gc = nullptr;
  EditorLevel level;
};

}  // namespace

TEST_F(LevelPlaceholders, AutomaticFireIsCopiedOnlyWithAPositiveMinimumAndThenAllSixValues) {
  // An untouched enemy supplies the expected values, so the test does not repeat the class's
  // defaults and survives a change to them.
  const MorblingEnemy defaults;
  auto* placeholder = addItem<EditorMorbling>(level.miscList, 1);
  // The minimum separation is left at its default while the other five fields get values of their
  // own. If one of these reached the enemy, the copy would not be gated by the minimum.
  placeholder->autofire_maxFireSeparation = 9.0;
  placeholder->autofire_firstFireSeparation = 7.0;
  placeholder->autofire_burstCount = 5;
  placeholder->autofire_burstSeparation = 0.125;
  placeholder->autofire_autoAttackType = 3;
  auto* kept = spawn<MorblingEnemy>(*placeholder, 0);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->minFireSeparation, defaults.minFireSeparation);
  EXPECT_EQ(kept->maxFireSeparation, defaults.maxFireSeparation);
  EXPECT_EQ(kept->firstFireSeparation, defaults.firstFireSeparation);
  EXPECT_EQ(kept->burstCount, defaults.burstCount);
  EXPECT_EQ(kept->burstSeparation, defaults.burstSeparation);
  EXPECT_EQ(kept->autoAttackType, defaults.autoAttackType);

  // The minimum alone opens the gate. The first separation drops from 7 to 0 to show that the
  // values are not tested for being positive one by one.
  placeholder->autofire_minFireSeparation = 0.5;
  placeholder->autofire_firstFireSeparation = 0.0;
  auto* copied = spawn<MorblingEnemy>(*placeholder, 1);
  EXPECT_EQ(copied->minFireSeparation, 0.5);
  EXPECT_EQ(copied->maxFireSeparation, 9.0);
  EXPECT_EQ(copied->firstFireSeparation, 0.0) << "a first separation of 0 is copied too";
  EXPECT_EQ(copied->burstCount, 5);
  EXPECT_EQ(copied->burstSeparation, 0.125);
  EXPECT_EQ(copied->autoAttackType, 3);
  // Asked as the server, since the item is given no world to look in and the answer has to be the
  // server's own enemy layer.
  onServer([&] { EXPECT_EQ(placeholder->getSpawnedObjectList(), gc->enemyLayer); });
}

TEST_F(LevelPlaceholders, TheListSetsTheNavigatorUpStartsItsSetSlotsInOrderAndTheKillLastOnlyInLoopMode0) {
  auto* placeholder = addItem<EditorMorbling>(level.miscList, 1, V3(100.0f, 1000.0f, 0.0f));
  auto* list = addItem<EditorNavCommandList>(level.miscList, 2);
  placeholder->pNavigator.set(list);
  auto* first = addItem<EditorNavDelay>(level.miscList, 3);
  first->delay = 1.0;
  auto* second = addItem<EditorNavDelay>(level.miscList, 4);
  second->delay = 4.0;
  // Slots 1 and 4 are filled, with gaps before and between them, so an empty slot must be skipped
  // and must not end the list. The delays of 1 and 4 seconds tell the two commands apart.
  list->pCommand[1].set(first);
  list->pCommand[4].set(second);
  list->orientation = 6;
  list->loopMode = 2;
  list->bAddKillCommandAtEnd = true;

  // bAddKillCommandAtEnd stays true in each case, so the loop mode decides about the kill: mode 2
  // leaves it out, mode 0 appends it, and with no commands set it stands alone.
  const struct {
    int32_t loopMode;
    bool bCommands;
    std::vector<const ClassInfo*> classes;
  } cases[] = {
      {2, true, {NavDelay::staticClass(), NavDelay::staticClass()}},
      {0, true, {NavDelay::staticClass(), NavDelay::staticClass(), NavKill::staticClass()}},
      {0, false, {NavKill::staticClass()}},
  };
  // Counts up across the cases, so every spawn of the one placeholder gets an entry of its own.
  int32_t sequence = 0;
  for (const auto& c : cases) {
    list->loopMode = c.loopMode;
    list->pCommand[1].set(c.bCommands ? first : nullptr);
    list->pCommand[4].set(c.bCommands ? second : nullptr);
    auto* enemy = spawn<Enemy>(*placeholder, sequence++);
    ASSERT_TRUE(enemy);
    Navigator* nav = enemy->getNavigator();
    std::vector<const ClassInfo*> classes;
    // Classes are compared by their ClassInfo pointers, and the order of the navigator's children
    // is the order of its commands.
    for (QelBase* command : childrenOf(nav)) classes.push_back(command->getClass());
    EXPECT_EQ(classes, c.classes) << "loop mode " << c.loopMode;
    EXPECT_EQ(nav->orientationMode, 6);
    EXPECT_EQ(nav->loopMode, c.loopMode);
    // The start point: the placeholder's position in play coordinates.
    auto* rest = dynamic_cast<NavPoint*>(nav->previousCommand);
    ASSERT_TRUE(rest);
    // The expected point goes through the same conversion as the item's. The camera offset from
    // SetUp makes an unconverted position fail the comparison.
    const V3 p = level.convertToPlayfield(gc->contextPlayfield, placeholder->position);
    EXPECT_NEAR(rest->position.x, p.x, 0.5f);
    EXPECT_NEAR(rest->position.y, p.y, 0.5f);
    if (c.bCommands) {
      EXPECT_EQ(dynamic_cast<NavDelay*>(childrenOf(nav)[0])->duration, 1.0) << "pCommand1's first";
    }
  }
}

TEST_F(LevelPlaceholders, AMorbletsBodyFrameWalksBySequenceAndABatchingOf0ActsAs1) {
  auto* placeholder = addItem<EditorMorblet>(level.miscList, 1);
  // The frame is subSkin + (sequence / subSkinBatching) * subSkinDelta with integer division, so
  // two morblets in a row share a frame before it moves on by 3.
  placeholder->subSkin = 1;
  placeholder->subSkinDelta = 3;
  placeholder->subSkinBatching = 2;
  placeholder->torsoStyle = 2;
  placeholder->faceStyle = 3;
  placeholder->lookAt = 1;
  // With a batching of 2, sequences 0 and 1 give 1 + 0 * 3 = 1, and sequence 5 gives 1 + 2 * 3 =
  // 7. Jumping from 1 to 5 also shows that the frame depends on the sequence and not on how many
  // were spawned.
  for (auto [sequence, frame] : {std::pair{0, 1}, {1, 1}, {5, 7}}) {
    auto* morblet = spawn<Morblet>(*placeholder, sequence);
    ASSERT_TRUE(morblet);
    EXPECT_EQ(morblet->subSkin, frame) << "sequence " << sequence;
    EXPECT_EQ(morblet->torsoStyle, 2);
    EXPECT_EQ(morblet->faceStyle, 3);
    EXPECT_EQ(morblet->lookAt, 1);
    EXPECT_EQ(placeholder->runtime_getSpawnedObject(sequence), morblet);
  }
  // A batching of 0 would divide by zero. Taken as 1, sequence 5 gives 1 + 5 * 3 = 16, and the
  // spawned morblet must agree with bodyFrame.
  placeholder->subSkinBatching = 0;
  EXPECT_EQ(placeholder->bodyFrame(5), 16);
  EXPECT_EQ(spawn<Morblet>(*placeholder, 5)->subSkin, 16);

  // The editor shows the frame of sequence 0, wrapped into the sheet.
  placeholder->subSkin = 5;
  // Sequence 0 adds nothing to subSkin, so the frame shown is 5. The modulo keeps the index inside
  // the sheet when it has fewer skins than that.
  placeholder->refresh();
  Texture* sheet = EffectRules::findSheet(u"morbletBodyZigzag");
  EXPECT_EQ(placeholder->pSkin, sheet->skins[size_t(5 % int32_t(sheet->skins.size()))]);

  auto* zapper = addItem<EditorMorbletZapper>(level.miscList, 2);
  EXPECT_TRUE(spawn<MorbletZapper>(*zapper, 0));
}

TEST_F(LevelPlaceholders, ACommandItemMakesOneCommandPerSequenceAtItsEntry) {
  auto* attack = addItem<EditorNavAttack>(level.miscList, 1);
  attack->attackType = 4;
  std::vector<int32_t> uids;
  for (int32_t sequence = 0; sequence < 3; ++sequence) {
    auto* command = spawn<NavAttack>(*attack, sequence);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->attackType, 4);
    EXPECT_EQ(attack->runtime_getSpawnedObject(sequence), command);
    uids.push_back(command->objectUID);
  }
  EXPECT_NE(uids[0], uids[1]);
  EXPECT_NE(uids[1], uids[2]);
  EXPECT_NE(uids[0], uids[2]);

  // The first spawn of this item is for sequence 3. The list is filled up to that index, giving 4
  // entries, so that an entry's index equals its sequence; the three fillers hold no object.
  auto* late = addItem<EditorNavAttack>(level.miscList, 2);
  QelBase* third = spawn(*late, 3);
  EXPECT_EQ(late->spawnedObjects.getChildCount(), 4);
  for (int32_t sequence = 0; sequence < 3; ++sequence) EXPECT_EQ(late->runtime_findSpawnedObject(sequence), nullptr);
  EXPECT_EQ(late->runtime_getSpawnedObject(3), third);

  // A point item hands over its position in play coordinates.
  auto* point = addItem<EditorNavPoint>(level.miscList, 3);
  auto* rest = spawn<NavPoint>(*point, 0);
  const V3 p = level.convertToPlayfield(gc->contextPlayfield, V3());
  EXPECT_NEAR(rest->position.x, p.x, 0.5f);
  EXPECT_NEAR(rest->position.y, p.y, 0.5f);
  // Guards the two checks above: if the origin converted to itself, a position copied without
  // conversion would pass them too.
  EXPECT_NE(p, V3()) << "the level's origin is not the play field's";

  auto* delay = addItem<EditorNavDelay>(level.miscList, 4);
  delay->delay = 0.25;
  EXPECT_EQ(delay->label(), u"0.250 sec");
}

TEST_F(LevelPlaceholders, TheSharedSettingsOfACommandAndAnAttachedPlaceholdersObjectAsTarget) {
  auto* formation = addItem<EditorMorbling>(level.miscList, 1);
  auto* delay = addItem<EditorNavDelay>(level.miscList, 2);
  delay->pAttachedFormation.set(formation);
  // Zero is a real duration here and must be passed on; the negative value used further down is
  // what leaves the command's own duration alone.
  delay->duration = 0.0;
  delay->influenceInterpolation = 3;
  delay->influenceRate = 0.5f;
  // The target is spawned before the command, which looks up the formation's object of its own
  // sequence while it is being spawned. Both use sequence 0.
  auto* target = spawn<Enemy>(*formation, 0);
  auto* command = spawn<NavDelay>(*delay, 0);
  EXPECT_EQ(command->getTarget(), target);
  EXPECT_EQ(command->duration, 0.0) << "a duration of 0 is set";
  EXPECT_EQ(command->influenceInterpolation, 3);
  EXPECT_EQ(command->influenceRate, 0.5f);
  EXPECT_EQ(command->influence, 0.0f);

  // The attached placeholder's object died: no target, logged.
  h.asServer([&] { h.serverRole().deleteObject(target); });
  // The second round flips both settings: a negative duration keeps the delay's 1.0, and an
  // interpolation of 0 gives the full influence of 1 at once, where 3 started it at 0.
  delay->duration = -1.0;
  delay->influenceInterpolation = 0;
  // The formation's entry for sequence 0 still exists though its object is gone, so the spawn goes
  // through without a target. A missing entry is the fatal case.
  auto* untargeted = spawn<NavDelay>(*delay, 0);
  ASSERT_TRUE(untargeted);
  EXPECT_EQ(untargeted->getTarget(), nullptr);
  EXPECT_EQ(untargeted->duration, 1.0) << "the delay's own duration";
  EXPECT_EQ(untargeted->influence, 1.0f);
  // Fewer entries than the sequence stays fatal.
  EXPECT_DEATH(spawn(*delay, 1), "Spawnsequence 1 requested, only 1 present.");
}

TEST_F(LevelPlaceholders, ThePathMoverIsSetUpInOrderWithItsPathInPlayCoordinates) {
  auto* path = addItem<EditorBezierPath>(level.bezierList, 1, V3(10.0f, 20.0f, 0.0f));
  for (V3 p : {V3(0, 1000, 0), V3(100, 1100, 0), V3(200, 1000, 0), V3(300, 1100, 0)}) path->appendVertex(p);
  path->style = EditorBezierPath::STYLE_MIXED;
  auto* fly = addItem<EditorNavGotoBezier>(level.miscList, 2);
  fly->pBezier.set(path);
  NavGotoBezier* mover = nullptr;
  // Written out instead of using spawn, because the trace of the calls is needed below.
  const WaveCensus::Trace trace = onServer([&] {
    int32_t s = 0;
    mover = dynamic_cast<NavGotoBezier*>(fly->spawnInGameObject(s));
    gc->enemyLayer->addChild(mover);
  });
  ASSERT_TRUE(mover);
  EXPECT_EQ(mover->getClass(), NavGotoBezier::staticClass());
  // The trailing space after netPostReplicate keeps that prefix from matching the
  // netPostReplicateLate call, which has an entry of its own. The settings of the path follow
  // both, after the mover is registered.
  EXPECT_TRUE(inOrder(trace, {"register NavGotoBezier", "call RPC_NavGoto_setSpeed", "call RPC_QelBase_netPostReplicate ",
                              "call RPC_QelBase_netPostReplicateLate", "call RPC_NavGotoBezier_setPathStyle",
                              "call RPC_NavGotoBezier_setRange", "call RPC_NavGoto_setCurve"}));
  EXPECT_EQ(trace.count("sent "), 0);
  EXPECT_EQ(mover->speed, 1.0f);
  EXPECT_TRUE(mover->bTimeBased);
  EXPECT_EQ(mover->curveEasing, 1);
  EXPECT_EQ(mover->startCurveA, 0.0f);
  EXPECT_EQ(mover->stopCurveA, 1.0f);
  EXPECT_EQ(mover->pathStyle, EditorBezierPath::STYLE_MIXED);
  ASSERT_EQ(mover->path.getSegmentCount(), 3) << "four vertices";
  const V3 start = level.convertToPlayfield(gc->contextPlayfield, V3(10, 1020, 0));
  // The path item's position is added to the vertex before the conversion: (10, 20) + (0, 1000) =
  // (10, 1020).
  EXPECT_EQ(mover->path.getSegment(0)->p0, start);
  EXPECT_EQ(fly->runtime_getSpawnedObject(0), mover);

  // The kinds write their values into the mover before its registration.
  auto* anchored = addItem<EditorNavGotoBezierAnchored>(level.miscList, 3);
  anchored->pBezier.set(path);
  auto* anchoredMover = spawn<NavGotoBezierAnchored>(*anchored, 0);
  ASSERT_TRUE(anchoredMover);
  // The anchored kind keeps the two parts separate: the path item's position becomes the anchor,
  // and the vertices stay as they were entered.
  EXPECT_EQ(anchoredMover->anchor, V3(10, 20, 0));
  EXPECT_EQ(anchoredMover->path.getSegment(0)->p0, V3(0, 1000, 0)) << "local coordinates";
  auto* glued = addItem<EditorNavGotoBezierGlued>(level.miscList, 4);
  glued->pBezier.set(path);
  // The two flags get opposite values so that swapping them would show, and the third is left at
  // its default.
  glued->bGlueFirstPoint = false;
  glued->bGlueLastPoint = true;
  auto* gluedMover = spawn<NavGotoBezierGlued>(*glued, 0);
  EXPECT_FALSE(gluedMover->bGlueFirstPoint);
  EXPECT_TRUE(gluedMover->bGlueLastPoint);
  EXPECT_FALSE(gluedMover->bGlueAllPoints);
  auto* squeeze = addItem<EditorNavGotoBezierSqueeze>(level.miscList, 5);
  squeeze->pBezier.set(path);
  squeeze->offCenterStop = 0.5f;
  squeeze->squeezeStart = 2.0f;
  squeeze->squeezeInterpolation = 4;
  auto* squeezeMover = spawn<NavGotoBezierSqueeze>(*squeeze, 0);
  EXPECT_EQ(squeezeMover->offCenterStop, 0.5f);
  EXPECT_EQ(squeezeMover->squeezeStart, 2.0f);
  EXPECT_EQ(squeezeMover->squeezeInterpolation, 4);

  // A deleted path clears the link: no dangling pointer, the fatal check.
  path->release();
  EXPECT_EQ(fly->pBezier.get(), nullptr);
  // A death test runs its statement in a child process, so the abort does not end this session.
  // Sequence 1 is used because 0 already has its mover.
  EXPECT_DEATH(spawn(*fly, 1), "pBezier!=NULL");
}

TEST_F(LevelPlaceholders, TheAbstractItemsAreFatalToSpawn) {
  auto* go = addItem<EditorNavGoto>(level.miscList, 1);
  EXPECT_DEATH(spawn(*go, 0), "Cannot create abstract in-game object.");
  auto* bare = addItem<EditorEnemy>(level.miscList, 2);
  EXPECT_DEATH(spawn(*bare, 0), "Cannot create abstract in-game object.");
}

TEST_F(LevelPlaceholders, ListAndPathLinksReadBackFromALevelFile) {
  auto* path = addItem<EditorBezierPath>(level.bezierList, 1);
  auto* fly = addItem<EditorNavGotoBezier>(level.miscList, 2);
  fly->pBezier.set(path);
  auto* list = addItem<EditorNavCommandList>(level.miscList, 3);
  // The links form a chain from submarine to list to path mover to path, across two of the level's
  // lists. Slot 2 is used with empty slots before it, so the slot's index has to survive the file
  // as well.
  list->pCommand[2].set(fly);
  list->loopMode = 4;
  auto* submarine = addItem<EditorSubmarine>(level.miscList, 4);
  submarine->pNavigator.set(list);
  submarine->bFlipHorizonal = true;
  std::unique_ptr<QelBase> read(readLevelRecord(writeLevelRecord(&level)));
  auto* copy = dynamic_cast<EditorLevel*>(read.get());
  ASSERT_TRUE(copy);
  auto* readFly = dynamic_cast<EditorNavGotoBezier*>(EditorLevel::findEditorObjectByUID(copy->miscList, 2));
  auto* readList = dynamic_cast<EditorNavCommandList*>(EditorLevel::findEditorObjectByUID(copy->miscList, 3));
  auto* readSubmarine = dynamic_cast<EditorSubmarine*>(EditorLevel::findEditorObjectByUID(copy->miscList, 4));
  ASSERT_TRUE(readFly && readList && readSubmarine);
  // Links are compared with objects found in the copy, not with the originals: a link has to be
  // resolved again inside the level that was read.
  EXPECT_EQ(readFly->pBezier.get(), EditorLevel::findEditorObjectByUID(copy->bezierList, 1));
  EXPECT_EQ(readList->pCommand[2].get(), readFly);
  EXPECT_EQ(readList->loopMode, 4);
  EXPECT_EQ(readSubmarine->pNavigator.get(), readList);
  EXPECT_TRUE(readSubmarine->bFlipHorizonal);

  // Ctrl+L's edit of a list's slots: the third of five leaves, the rest move up.
  std::vector<EditorNavCommand*> commands;
  for (int32_t i = 0; i < 5; ++i) commands.push_back(addItem<EditorNavDelay>(level.miscList, 10 + i));
  EditorNavCommandList edited;
  // Toggling a command that is not in the list puts it in the next free slot; toggling it again
  // takes it out and closes the gap. Five in and one out leave four commands and six empty slots
  // of ten.
  for (EditorNavCommand* c : commands) edited.toggleCommand(c);
  edited.toggleCommand(commands[2]);
  std::vector<QelBase*> slots;
  for (TargetLink& link : edited.pCommand) slots.push_back(link.get());
  EXPECT_EQ(slots, (std::vector<QelBase*>{commands[0], commands[1], commands[3], commands[4], nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr}));
}

// The delay item's label is drawn only while a level is edited: the item
// asks for the editor's font once more than another command item does, and
// outside the editor neither asks.
TEST_F(LevelPlaceholders, TheDelayItemsLabelShowsOnlyWhileALevelIsEdited) {
  struct Editing : ServicesOverride {
    // bEditing switches the editor on and off for the items, since a current level is what makes
    // it active.
    SceneryLevel* currentLevel() override { return bEditing ? &edited : nullptr; }
    FontQuad* gameFont(const char16_t* name) override {
      // Counting requests for this font shows whether text was to be drawn without drawing it, as
      // the items get no font back.
      if (UString(name) == u"fontTiny") ++asked;
      return nullptr;
    }
    EditorLevel edited;
    bool bEditing = true;
    int asked = 0;
  } editing;
  editing.edited.local_construct();
  ASSERT_TRUE(EditorObject::isEditorActive());
  EditorNavDelay delay;
  EditorNavAttack attack;
  // The count is reset before each render, so a result belongs to one item alone.
  auto asks = [&](Renderable& item) {
    editing.asked = 0;
    item.render();
    return editing.asked;
  };
  // Compared with another command item rather than with a fixed number, because what the command
  // items draw in common may ask for the font too.
  EXPECT_EQ(asks(delay), asks(attack) + 1);
  editing.bEditing = false;
  EXPECT_EQ(asks(delay), 0);
  EXPECT_EQ(asks(attack), 0);
}

// The census of a trigger's firing: each side fires the trigger of its own
// copy of the test level; both build the same objects under the same UIDs
// with the same calls and draws, and nothing is sent.
TEST_F(LevelPlaceholders, ATriggerFiredOnServerAndClientBuildsAlikeAndSendsNothing) {
  // Two separate copies, since firing changes the trigger and fills the items' spawned-object
  // lists. Index 0 is the server and 1 the client throughout.
  std::unique_ptr<EditorLevel> levels[2] = {std::unique_ptr<EditorLevel>(WaterTestLevel::make()),
                                            std::unique_ptr<EditorLevel>(WaterTestLevel::make())};
  NetRole* roles[2] = {&h.serverRole(), &h.clientRole(0)};
  WaveCensus::Trace traces[2];
  for (int side = 0; side < 2; ++side) {
    WaveCensus::record(h, *roles[side], [&] {
      levels[side]->findTriggerPointByUID(WaterTestLevel::kMorblingTriggerUID)->runtime_trigger();
    }, traces[side]);
  }
  // As the two traces are equal, the counts and the order checked below on the server's trace hold
  // for the client's too.
  EXPECT_EQ(WaveCensus::compare(traces[0], traces[1]), "");
  EXPECT_EQ(traces[0].count("sent "), 0);
  // The trailing space ends the class name, so that "NavGotoBezier " does not count a class such
  // as NavGotoBezierGlued.
  EXPECT_EQ(traces[0].count("register MorblingEnemy "), WaterTestLevel::kMorblings);
  EXPECT_EQ(traces[0].count("register NavGotoBezier "), WaterTestLevel::kMorblings);
  EXPECT_EQ(traces[0].count("register NavKill "), WaterTestLevel::kMorblings);
  // The navigator gets its modes and start position before its commands, the first command is set
  // up before it is started, and the addChild call comes after the kill is registered.
  EXPECT_TRUE(inOrder(traces[0], {"register MorblingEnemy", "call RPC_MorblingEnemy_construct",
                                  "call RPC_Navigator_setOrientationMode", "call RPC_Navigator_setLoopMode",
                                  "call RPC_Navigator_setPosition", "register NavDelay", "call RPC_NavDelay_setup",
                                  "call RPC_Navigator_startCommand", "register NavGotoBezier", "register NavKill",
                                  "call RPC_QelBase_addChild"}));
  for (int side = 0; side < 2; ++side) {
    GameWorld* world = side == 0 ? h.serverRoot()->getGameWorld() : h.clientRoot(0)->getGameWorld();
    int enemies = 0;
    // Adds 1 for each MorblingEnemy and 0 for anything else in the layer, so other objects there
    // do not disturb the count.
    for (QelBase* o : childrenOf(world->enemyLayer)) enemies += dynamic_cast<MorblingEnemy*>(o) != nullptr;
    EXPECT_EQ(enemies, WaterTestLevel::kMorblings) << "side " << side;
  }
}

}  // namespace LevelPlaceholdersTest
