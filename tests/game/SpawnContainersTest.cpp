// The spawn containers and the enemy mixer of a level document as a
// trigger's firing runs them on a side of a started session (both execute
// flags set): the sequences their members receive, what the in-game
// containers get, the mixer's choice by sequence, the placeholders that can
// make nothing (logged on every side, no enemy), the stored properties, the
// link edits of Ctrl+L, the editor's drawing, and a trigger firing a group,
// a generator and a mixer on server and client alike, sending nothing.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "editor/EditorEnemyGenerator.h"
#include "editor/EditorEnemyGeneratorN.h"
#include "editor/EditorEnemyGroup.h"
#include "editor/EditorEnemyMixer.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorSpawnContainer.h"
#include "editor/EditorTrigger.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/MorblingEnemy.h"
#include "nav/Navigator.h"
#include "fonts/FontQuad.h"
#include "object/ChildIterator.h"
#include "object/PropertyContainer.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/LevelRecord.h"
#include "support/game/ServicesOverride.h"
#include "support/game/WaveCensus.h"
#include "world/GameWorld.h"

namespace SpawnContainersTest {

namespace {

// A placeholder that makes a plain enemy and notes the sequence of each
// spawn; it can be told to make nothing.
class ProbePlaceholder : public EditorEnemy {
 public:
  // Stands in for a real enemy type in these tests. The sequence comes by reference but is left as
  // it is, so any advance a test sees was made by the container that called the probe.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override {
    // Noted before the null test, so a probe told to make nothing still shows which sequence it
    // was offered.
    sequences.push_back(sequence);
    if (bMakesNothing) return nullptr;
    return spawnEnemy<Enemy>(sequence, [](Enemy& e) { e.construct(); });
  }
  std::vector<int32_t> sequences;
  bool bMakesNothing = false;
};

// The new item goes to the list through addChild and the callers keep only a plain pointer. The
// UID is set first because links, warnings and lookups in these tests name items by it.
template <class T>
T* addItem(QelBase* list, int32_t uid) {
  auto* item = new T();
  item->editorObjectUID = uid;
  list->addChild(item);
  return item;
}

// Hidden children are included and the order of the child list is kept, so a comparison with this
// result checks order as well as membership.
std::vector<QelBase*> childrenOf(QelBase* parent) {
  std::vector<QelBase*> out;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) out.push_back(it.get<QelBase>());
  return out;
}

// How many lines of the log hold the text.
int logLinesWith(const std::string& text) {
  // The file is read from its start on each call, so the count includes what earlier tests or
  // cases wrote. Callers take a count before and after and compare the difference. A line that
  // holds the text twice counts once.
  std::ifstream in(toUtf8(getLogPath()), std::ios::binary);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(text) != std::string::npos;
  return n;
}

// True when lines starting with the prefixes appear in this order.
::testing::AssertionResult inOrder(const WaveCensus::Trace& trace, const std::vector<std::string>& wanted) {
  // Index of the prefix looked for next. Other lines may stand between the matches, and one trace
  // line satisfies one prefix at most: lines A, X, B satisfy {A, B}, while {A, A} would need a
  // second line starting with A.
  size_t at = 0;
  for (const std::string& line : trace.lines)
    if (at < wanted.size() && line.rfind(wanted[at], 0) == 0) ++at;
  if (at == wanted.size()) return ::testing::AssertionSuccess();
  // Reached only when at is less than wanted.size(), so the index is valid and names the first
  // prefix that was not found.
  return ::testing::AssertionFailure() << "missing \"" << wanted[at] << "\" in order";
}

// The item adds its properties as children of a temporary container, so the names come out in the
// order in which addPropertiesTo added them.
std::vector<std::string> propertyNames(EditorObject& item) {
  PropertyContainer container(u"item", 0);
  item.addPropertiesTo(container);
  std::vector<std::string> names;
  for (ChildIterator it(&container, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    names.push_back(toUtf8(it.get<Property>()->name));
  return names;
}

// The last n names.
std::vector<std::string> tail(const std::vector<std::string>& names, size_t n) {
  // Needs n to be at most names.size(); a larger n would place the first iterator before the
  // beginning.
  return std::vector<std::string>(names.end() - long(n), names.end());
}

class SpawnContainers : public ::testing::Test {
 protected:
  // The session has to be started before the server's root is asked for its world.
  void SetUp() override {
    h.start();
    gc = h.serverRoot()->getGameWorld();
  }
  // The code as the side's own inside a call that runs on every side.
  WaveCensus::Trace on(NetRole& role, const std::function<void()>& code) {
    WaveCensus::Trace trace;
    WaveCensus::record(h, role, code, trace);
    return trace;
  }
  // A trigger's spawn of the item on the server with the sequence; the
  // sequence as the spawn left it goes to *end.
  template <class T = Enemy>
  T* spawn(EditorEnemy& item, int32_t sequence, int32_t* end = nullptr) {
    // Stays null when the item makes nothing. The cast at the end also gives null for an object of
    // another class, so one ASSERT_TRUE on the result checks both that something was made and that
    // it has the type T.
    QelBase* object = nullptr;
    on(h.serverRole(), [&] {
      // A copy, because the item advances the sequence through the reference; the caller's
      // starting value stays usable and the advanced one goes out through end.
      int32_t s = sequence;
      object = item.spawnInGameObject(s);
      if (end) *end = s;
      if (object) gc->enemyLayer->addChild(object);
    });
    return dynamic_cast<T*>(object);
  }
  ProbePlaceholder* addProbe(int32_t uid) { return addItem<ProbePlaceholder>(level.miscList, uid); }
  // Members land in the slots in the order given, since toggleMember fills the first empty place.
  // Naming a placeholder twice would take it out again, so a group with repeated members has to
  // set its slots directly.
  EditorEnemyGroup* addGroup(int32_t uid, std::initializer_list<EditorEnemy*> members) {
    auto* group = addItem<EditorEnemyGroup>(level.miscList, uid);
    for (EditorEnemy* member : members) group->toggleMember(member);
    return group;
  }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
  // The server's world, borrowed from the session and set in SetUp.
  GameWorld* gc = nullptr;
  // Holds the placeholders of a test. Being declared after h, it is destroyed before the session.
  EditorLevel level;
};

}  // namespace

TEST_F(SpawnContainers, AGroupsMembersTakeTheSequenceByTheRuleAndBecomeItsChildren) {
  // The spawn below passes 0. A start of -1 keeps that 0, so three members take 0, 1, 2 and leave
  // 3; a start of 10 replaces it, giving 10, 11, 12 and 13. With the revert flag each member
  // begins at the start again and the sequence ends there: start 5 gives 5, 5, 5 and 5. A member
  // that does not affect the sequence uses the current number without advancing it.
  const struct {
    int32_t start;
    bool bRevert;
    bool bSecondAffects;
    std::vector<int32_t> members;
    int32_t end;
  } cases[] = {
      {-1, false, true, {0, 1, 2}, 3},
      {10, false, true, {10, 11, 12}, 13},
      {-1, true, true, {0, 0, 0}, 0},
      {5, true, true, {5, 5, 5}, 5},
      {-1, false, false, {0, 1, 1}, 2},  // the second shares the third's
  };
  // Each case takes a block of ten UIDs, 1 to 4, then 11 to 14 and so on, so its group and probes
  // are new and the first noted sequence belongs to this case.
  int32_t uid = 1;
  for (const auto& c : cases) {
    ProbePlaceholder* probes[] = {addProbe(uid + 1), addProbe(uid + 2), addProbe(uid + 3)};
    probes[1]->bAffectsSpawnSequence = c.bSecondAffects;
    EditorEnemyGroup* item = addGroup(uid, {probes[0], probes[1], probes[2]});
    item->startingSpawnSequence = c.start;
    item->bRevertSpawnSequence = c.bRevert;
    uid += 10;
    // A value no case expects, so an end that was not written cannot pass for a result.
    int32_t end = -99;
    auto* group = spawn<EnemyGroup>(*item, 0, &end);
    ASSERT_TRUE(group);
    // The cast inside spawn would also accept a derived class; this demands the plain group class.
    EXPECT_EQ(group->getClass(), EnemyGroup::staticClass());
    const std::vector<int32_t> got{probes[0]->sequences.at(0), probes[1]->sequences.at(0),
                                   probes[2]->sequences.at(0)};
    EXPECT_EQ(got, c.members) << "start " << c.start;
    EXPECT_EQ(end, c.end) << "start " << c.start;
    // The key is the 0 passed in, not startingSpawnSequence: in the case that starts at 10 the
    // group is still found under 0.
    EXPECT_EQ(item->runtime_getSpawnedObject(0), group) << "the group under the sequence it received";
    std::vector<QelBase*> members;
    // Each probe keeps its own list of what it spawned, so the revert cases can look up three
    // different enemies under the same number.
    for (int i = 0; i < 3; ++i) members.push_back(probes[i]->runtime_getSpawnedObject(c.members[size_t(i)]));
    EXPECT_EQ(childrenOf(group), members);
  }

  // An empty slot neither spawns nor takes a sequence; a container spawned
  // later in the trigger's row starts from the sequence it is given.
  ProbePlaceholder* a = addProbe(101);
  ProbePlaceholder* b = addProbe(102);
  EditorEnemyGroup* gapped = addGroup(100, {a, b});
  gapped->pMember[1].set(nullptr);
  // The slots now hold a, three gaps, then b. From 7, a takes 7 and b takes 8, which leaves 9; had
  // the gaps counted, b would have taken 11.
  gapped->pMember[4].set(b);
  int32_t end = 0;
  ASSERT_TRUE(spawn(*gapped, 7, &end));
  EXPECT_EQ(a->sequences, std::vector<int32_t>{7});
  EXPECT_EQ(b->sequences, std::vector<int32_t>{8});
  EXPECT_EQ(end, 9);

  // A level file's start far beyond any spawn count is fatal, not filled.
  ProbePlaceholder* far = addProbe(111);
  EditorEnemyGroup* farGroup = addGroup(110, {far});
  farGroup->startingSpawnSequence = INT32_MAX - 1;
  // The death test runs its statement in a child process, so the fatal exit leaves this test and
  // its session running. The number in the message is INT32_MAX - 1, the start itself.
  EXPECT_DEATH(spawn(*farGroup, 0), "Spawnsequence 2147483646 is beyond the largest, 65535.");
}

TEST_F(SpawnContainers, AGeneratorOfGroupsNumbersTheMembersOnAndHoldsThemInItsReserve) {
  ProbePlaceholder* probes[] = {addProbe(11), addProbe(12), addProbe(13)};
  EditorEnemyGroup* groupItem = addGroup(10, {probes[0], probes[1], probes[2]});
  auto* item = addItem<EditorEnemyGenerator>(level.miscList, 1);
  item->pContainedEnemy.set(groupItem);
  item->instancesToSpawn = 2;
  item->initialDelay = 0.5;
  item->separationDelayMin = 0.25;
  item->separationDelayMax = 2.0;
  item->batchCount = 3;
  item->bForceSpawnIfEmpty = true;
  int32_t end = 0;
  auto* generator = spawn<EnemyGenerator>(*item, 0, &end);
  ASSERT_TRUE(generator);
  // Two instances of a group with three members use 0 to 5 and leave 6. The generator continues
  // from where the previous group stopped instead of adding one per instance.
  EXPECT_EQ(end, 6) << "the group adds nothing itself";
  EXPECT_EQ(probes[0]->sequences, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(probes[1]->sequences, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(probes[2]->sequences, (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(item->runtime_getSpawnedObject(0), generator);
  // A group is filed under the sequence it received, which is also that of its first member here:
  // 0 for the first instance and 3 for the second.
  QelBase* groups[] = {groupItem->runtime_getSpawnedObject(0), groupItem->runtime_getSpawnedObject(3)};
  EXPECT_NE(groups[0], groups[1]);
  ASSERT_TRUE(generator->reserveContainer.get());
  // The reserve holds the two groups as its direct children, in spawn order; the probes' enemies
  // sit below their groups.
  EXPECT_EQ(childrenOf(generator->reserveContainer.get()), (std::vector<QelBase*>{groups[0], groups[1]}));
  EXPECT_TRUE(static_cast<Enemy*>(groups[0])->bHarmless) << "waiting members are harmless";
  EXPECT_EQ(generator->spawnTimer, 0.5);
  EXPECT_EQ(generator->separationDelayMin, 0.25);
  EXPECT_EQ(generator->separationDelayMax, 2.0);
  EXPECT_EQ(generator->batchCount, 3);
  EXPECT_TRUE(generator->bForceSpawnIfEmpty);

  // No instances: the generator alone, the sequence at its start.
  item->instancesToSpawn = 0;
  // The start of 4 replaces the 1 passed in, and with no instance to advance it the sequence also
  // ends at 4.
  item->startingSpawnSequence = 4;
  ASSERT_TRUE(spawn<EnemyGenerator>(*item, 1, &end));
  EXPECT_EQ(end, 4);
  // Still the two spawns from the first generator, so zero instances did not reach the contained
  // group.
  EXPECT_EQ(probes[0]->sequences.size(), 2u);

  // The other generator keeps numberN in play; with bRevertSpawnSequence the
  // contained placeholder's list holds the last instance under the start.
  ProbePlaceholder* probe = addProbe(21);
  auto* itemN = addItem<EditorEnemyGeneratorN>(level.miscList, 20);
  itemN->pContainedEnemy.set(probe);
  itemN->instancesToSpawn = 3;
  // Lower than the three instances on purpose: numberN does not limit how many are built, and all
  // three are found waiting in the reserve below.
  itemN->numberN = 2;
  itemN->bRevertSpawnSequence = true;
  auto* generatorN = spawn<EnemyGeneratorN>(*itemN, 2, &end);
  ASSERT_TRUE(generatorN);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(probe->sequences, (std::vector<int32_t>{2, 2, 2}));
  EXPECT_EQ(generatorN->numberN, 2);
  const std::vector<QelBase*> waiting = childrenOf(generatorN->reserveContainer.get());
  ASSERT_EQ(waiting.size(), 3u);
  // The three instances share the key 2, so each later one replaces the earlier in the probe's
  // list, and the last child of the reserve is the one left.
  EXPECT_EQ(probe->runtime_getSpawnedObject(2), waiting.back());
  EXPECT_EQ(itemN->runtime_getSpawnedObject(2), generatorN);
}

TEST_F(SpawnContainers, TheMixerTestsType2FirstWithTruncatedRemaindersAndAppliesItsOwnFireAndNavigation) {
  ProbePlaceholder* types[] = {addProbe(10), addProbe(11), addProbe(12)};
  auto* mixer = addItem<EditorEnemyMixer>(level.miscList, 1);
  for (int i = 0; i < 3; ++i) mixer->pEnemyType[size_t(i)].set(types[i]);
  mixer->spawnFrequency1 = 2;
  mixer->spawnFrequency2 = 3;
  // Asks for the choice over a closed range of sequences without spawning anything.
  auto chosen = [&](int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t s = from; s <= to; ++s) out.push_back(mixer->chooseType(s));
    return out;
  };
  // Multiples of 3 choose type 2, and 0 and 6 show that this test comes before the one for
  // multiples of 2. Of the rest, 2 and 4 choose type 1, while 1 and 5 fall through to type 0.
  EXPECT_EQ(chosen(0, 6), (std::vector<int32_t>{2, 0, 1, 2, 1, 0, 2}));
  mixer->spawnFrequency2 = 1;
  EXPECT_EQ(chosen(0, 3), (std::vector<int32_t>{2, 2, 2, 2}));
  // spawnFrequency2 is still 1, which would match any sequence. An empty type 2 is passed over, so
  // the choice moves on to type 1 and type 0.
  mixer->pEnemyType[2].set(nullptr);
  mixer->spawnOffset1 = -1;
  // For sequence 0 the sum is -1, and -1 % 2 is -1 in C++, not 0, so type 0 is chosen. For
  // sequence 1 the sum is 0, which chooses type 1.
  EXPECT_EQ(chosen(0, 1), (std::vector<int32_t>{0, 1})) << "-1 is no multiple of 2";
  mixer->spawnOffset1 = -3;
  mixer->spawnFrequency1 = -3;
  // Sequence 0 gives -3 % -3 = 0 and type 1; sequence 1 gives -2 % -3 = -2 and type 0. A negative
  // frequency is therefore usable.
  EXPECT_EQ(chosen(0, 1), (std::vector<int32_t>{1, 0})) << "-3 is a multiple of -3";
  mixer->spawnOffset1 = INT32_MAX;
  mixer->spawnFrequency1 = 2;
  // 1 + 2147483647 is 2147483648, one more than an int32_t holds, so the sum needs a wider type.
  // It is even and chooses type 1; the next sum is odd and chooses type 0.
  EXPECT_EQ(chosen(1, 2), (std::vector<int32_t>{1, 0})) << "no overflow";

  // The enemy of the chosen type carries the mixer's fire and navigation;
  // both lists hold it under the sequence.
  mixer->spawnOffset1 = 0;
  // A value that must lose: the enemy has to end up with the mixer's 0.5 instead. The orientation
  // 3 of the type's own list plays the same part against the mixer's 6.
  types[1]->autofire_minFireSeparation = 9.0;
  auto* ownList = addItem<EditorNavCommandList>(level.miscList, 30);
  ownList->orientation = 6;
  auto* typesList = addItem<EditorNavCommandList>(level.miscList, 31);
  typesList->orientation = 3;
  types[1]->pNavigator.set(typesList);
  mixer->pNavigator.set(ownList);
  mixer->autofire_minFireSeparation = 0.5;
  mixer->autofire_maxFireSeparation = 0.75;
  mixer->autofire_burstCount = 4;
  int32_t end = 0;
  // Type 2 is empty and 2 is a multiple of spawnFrequency1, so type 1 is spawned.
  auto* enemy = spawn(*mixer, 2, &end);
  ASSERT_TRUE(enemy);
  EXPECT_EQ(types[1]->sequences, std::vector<int32_t>{2});
  EXPECT_EQ(types[1]->runtime_getSpawnedObject(2), enemy);
  EXPECT_EQ(mixer->runtime_getSpawnedObject(2), enemy);
  // Neither the mixer nor the plain enemy advances the sequence.
  EXPECT_EQ(end, 2);
  EXPECT_EQ(enemy->minFireSeparation, 0.5);
  EXPECT_EQ(enemy->maxFireSeparation, 0.75);
  EXPECT_EQ(enemy->burstCount, 4);
  ASSERT_TRUE(enemy->getNavigator());
  EXPECT_EQ(enemy->getNavigator()->orientationMode, 6) << "the mixer's list";

  // A container as the type: the mixer records it under the sequence the
  // container's members left.
  ProbePlaceholder* members[] = {addProbe(41), addProbe(42)};
  EditorEnemyGroup* group = addGroup(40, {members[0], members[1]});
  // Sequence 1 is no multiple of 2, so the mixer falls through to this group. Its members take 1
  // and 2 and leave 3.
  mixer->pEnemyType[0].set(group);
  auto* made = spawn<EnemyGroup>(*mixer, 1, &end);
  ASSERT_TRUE(made);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(group->runtime_getSpawnedObject(1), made);
  // The mixer files the object after the spawn, when the sequence is already 3, whereas the group
  // filed itself under the 1 it received. With a plain enemy the two keys are equal.
  EXPECT_EQ(mixer->runtime_getSpawnedObject(3), made);
}

// Each of these spawns nothing and says so on every side, where it runs
// alike; an outer container goes on without it, and a full spawn applies
// nothing to nothing.
TEST_F(SpawnContainers, PlaceholdersWithNothingToSpawnMakeNoEnemyAndWarnOnEverySide) {
  auto* generator = addItem<EditorEnemyGenerator>(level.miscList, 1);
  auto* generatorN = addItem<EditorEnemyGeneratorN>(level.miscList, 2);
  ProbePlaceholder* probe = addProbe(3);
  auto* emptyMixer = addItem<EditorEnemyMixer>(level.miscList, 4);
  emptyMixer->pEnemyType[1].set(probe);
  emptyMixer->spawnFrequency1 = 2;  // sequence 1 chooses the empty type 0
  emptyMixer->autofire_minFireSeparation = 1.0;
  emptyMixer->pNavigator.set(addItem<EditorNavCommandList>(level.miscList, 40));
  // A frequency of 0 cannot be used as a divisor. Type 0 is set too, so the test shows that the
  // mixer does not fall back to it but gives up the whole spawn.
  auto* zeroMixer = addItem<EditorEnemyMixer>(level.miscList, 5);
  zeroMixer->pEnemyType[0].set(probe);
  zeroMixer->pEnemyType[2].set(probe);
  zeroMixer->spawnFrequency2 = 0;
  auto* selfGroup = addItem<EditorEnemyGroup>(level.miscList, 6);
  selfGroup->toggleMember(probe);
  selfGroup->toggleMember(selfGroup);
  // A generator whose contained group holds the generator.
  auto* outer = addItem<EditorEnemyGenerator>(level.miscList, 7);
  EditorEnemyGroup* inner = addGroup(8, {outer});
  // Closes the ring: generator 7 holds group 8, which holds generator 7. The first two are built,
  // and the spawn stops when 7 is met the second time.
  outer->pContainedEnemy.set(inner);
  outer->instancesToSpawn = 1;
  auto* selfMixer = addItem<EditorEnemyMixer>(level.miscList, 9);
  // A mixer makes no object of its own, so meeting itself leaves nothing at all, unlike the group
  // and generator above, which still return their container.
  selfMixer->pEnemyType[0].set(selfMixer);

  const struct {
    EditorEnemy* item;
    // After the class's registered name.
    std::string warning;
    bool bMakesContainer;
  } cases[] = {
      {generator, " 1 has no contained enemy; it spawns nothing.", false},
      {generatorN, " 2 has no contained enemy; it spawns nothing.", false},
      {emptyMixer, " 4 has no type to spawn for sequence 1; it spawns nothing.", false},
      {zeroMixer, " 5 has a set type of frequency 0; it spawns nothing.", false},
      {selfGroup, " 6 is met again in its own spawn; it spawns nothing.", true},
      {outer, " 7 is met again in its own spawn; it spawns nothing.", true},
      {selfMixer, " 9 is met again in its own spawn; it spawns nothing.", false},
  };
  NetRole* roles[] = {&h.serverRole(), &h.clientRole(0)};
  // A copy, so that the warning can be completed with the class name while the table stays const.
  for (auto c : cases) {
    c.warning = "Warning: " + toUtf8(c.item->getClass()->name) + c.warning;
    const int before = logLinesWith(c.warning);
    WaveCensus::Trace traces[2];
    QelBase* made[2] = {};
    for (int side = 0; side < 2; ++side)
      traces[side] = on(*roles[side], [&] {
        int32_t s = 1;
        made[side] = c.item->spawnInGameObject(s);
        GameWorld* world = side == 0 ? gc : h.clientRoot(0)->getGameWorld();
        if (made[side]) world->enemyLayer->addChild(made[side]);
      });
    // Two new lines, one for each side. The difference is used because the log keeps growing from
    // case to case.
    EXPECT_EQ(logLinesWith(c.warning) - before, 2) << c.warning;
    EXPECT_EQ(WaveCensus::compare(traces[0], traces[1]), "") << c.warning;
    EXPECT_EQ(made[0] != nullptr, c.bMakesContainer) << c.warning;
    // Where no container comes out, nothing may have been registered on the way either; a null
    // result alone would not show that.
    if (!c.bMakesContainer) {
      EXPECT_EQ(traces[0].count("register "), 0) << c.warning;
    }
  }
  // The group went on without itself: its probe is its one member.
  EXPECT_EQ(probe->sequences.back(), 1);

  // A member that makes nothing is not handed over; the sequence moves on.
  ProbePlaceholder* empty = addProbe(50);
  empty->bMakesNothing = true;
  ProbePlaceholder* after = addProbe(51);
  EditorEnemyGroup* group = addGroup(52, {empty, after});
  auto* made = spawn<EnemyGroup>(*group, 0);
  ASSERT_TRUE(made);
  // The slot that made nothing adds no null child, yet it used up sequence 0, so the next member
  // received 1.
  EXPECT_EQ(childrenOf(made).size(), 1u);
  EXPECT_EQ(after->sequences, std::vector<int32_t>{1});

  // A bare container is abstract.
  auto* bare = addItem<EditorSpawnContainer>(level.miscList, 60);
  EXPECT_DEATH(spawn(*bare, 0), "Cannot create abstract in-game object.");
}

TEST_F(SpawnContainers, PropertiesAndLinksReadBackFromALevelFile) {
  EditorSpawnContainer bare;
  EXPECT_EQ(tail(propertyNames(bare), 3),
            (std::vector<std::string>{"pNavigator", "startingSpawnSequence", "bRevertSpawnSequence"}));
  EditorEnemyGenerator timed;
  // Eight names from the end begin with the last property of the shared container class, which
  // pins the generator's own seven directly behind it.
  EXPECT_EQ(tail(propertyNames(timed), 8),
            (std::vector<std::string>{"bRevertSpawnSequence", "pContainedEnemy", "instancesToSpawn", "initialDelay",
                                      "separationDelayMin", "separationDelayMax", "batchCount",
                                      "bForceSpawnIfEmpty"}));
  EXPECT_FALSE(timed.bAffectsSpawnSequence);
  EditorEnemyGeneratorN topUp;
  EXPECT_EQ(tail(propertyNames(topUp), 4),
            (std::vector<std::string>{"bRevertSpawnSequence", "pContainedEnemy", "instancesToSpawn", "numberN"}));
  EXPECT_EQ(topUp.numberN, 999);
  EditorEnemyGroup groupDefaults;
  // The last shared property followed by the ten member slots.
  const std::vector<std::string> groupNames = tail(propertyNames(groupDefaults), 11);
  EXPECT_EQ(groupNames.front(), "bRevertSpawnSequence");
  EXPECT_EQ(groupNames[1], "pMember0");
  EXPECT_EQ(groupNames.back(), "pMember9");
  EditorEnemyMixer mixerDefaults;
  // The mixer's own properties follow pNavigator directly: it has neither startingSpawnSequence
  // nor bRevertSpawnSequence, because it is not one of the counting containers.
  EXPECT_EQ(tail(propertyNames(mixerDefaults), 8),
            (std::vector<std::string>{"pNavigator", "pEnemyType0", "pEnemyType1", "pEnemyType2", "spawnOffset1",
                                      "spawnOffset2", "spawnFrequency1", "spawnFrequency2"}));
  EXPECT_TRUE(mixerDefaults.bAffectsSpawnSequence);

  auto* morbling = addItem<EditorMorbling>(level.miscList, 1);
  auto* group = addItem<EditorEnemyGroup>(level.miscList, 2);
  group->pMember[3].set(morbling);
  group->startingSpawnSequence = 12;
  group->bRevertSpawnSequence = true;
  auto* generator = addItem<EditorEnemyGenerator>(level.miscList, 3);
  generator->pContainedEnemy.set(group);
  generator->separationDelayMax = 1.5;
  generator->batchCount = 4;
  auto* generatorN = addItem<EditorEnemyGeneratorN>(level.miscList, 4);
  generatorN->pContainedEnemy.set(morbling);
  generatorN->numberN = 3;
  auto* mixer = addItem<EditorEnemyMixer>(level.miscList, 5);
  mixer->pEnemyType[2].set(generator);
  mixer->spawnOffset2 = -2;
  mixer->spawnFrequency1 = 7;
  // Writes the level to a record and reads it back as a separate tree, owned by the unique_ptr.
  std::unique_ptr<QelBase> read(readLevelRecord(writeLevelRecord(&level)));
  auto* copy = dynamic_cast<EditorLevel*>(read.get());
  ASSERT_TRUE(copy);
  // Searches the copy, so the link checks below prove that the links were resolved to the copy's
  // items and do not still point into the original level.
  auto find = [&](int32_t uid) { return EditorLevel::findEditorObjectByUID(copy->miscList, uid); };
  auto* readGroup = dynamic_cast<EditorEnemyGroup*>(find(2));
  auto* readGenerator = dynamic_cast<EditorEnemyGenerator*>(find(3));
  auto* readGeneratorN = dynamic_cast<EditorEnemyGeneratorN*>(find(4));
  auto* readMixer = dynamic_cast<EditorEnemyMixer*>(find(5));
  ASSERT_TRUE(readGroup && readGenerator && readGeneratorN && readMixer);
  EXPECT_EQ(readGroup->pMember[3].get(), find(1));
  EXPECT_EQ(readGroup->startingSpawnSequence, 12);
  EXPECT_TRUE(readGroup->bRevertSpawnSequence);
  EXPECT_EQ(readGenerator->pContainedEnemy.get(), readGroup);
  EXPECT_EQ(readGenerator->separationDelayMax, 1.5);
  EXPECT_EQ(readGenerator->batchCount, 4);
  EXPECT_EQ(readGeneratorN->pContainedEnemy.get(), find(1));
  EXPECT_EQ(readGeneratorN->numberN, 3);
  EXPECT_EQ(readMixer->pEnemyType[2].get(), readGenerator);
  EXPECT_EQ(readMixer->spawnOffset2, -2);
  EXPECT_EQ(readMixer->spawnFrequency1, 7);

  // A deleted placeholder empties the links to it.
  morbling->release();
  // These are links in the original level, where the item was released; the copy has its own item.
  EXPECT_EQ(group->pMember[3].get(), nullptr);
  EXPECT_EQ(generatorN->pContainedEnemy.get(), nullptr);
}

TEST_F(SpawnContainers, CtrlLsEditsOfAGroupsMembersAndAMixersTypes) {
  ProbePlaceholder* items[] = {addProbe(1), addProbe(2), addProbe(3), addProbe(4)};
  EditorEnemyGroup* group = addGroup(10, {items[0], items[1], items[2]});
  auto members = [&] {
    std::vector<QelBase*> out;
    // The empty slots are kept as nulls, so the comparison checks positions and not just the
    // members present.
    for (TargetLink& link : group->pMember) out.push_back(link.get());
    return out;
  };
  std::vector<QelBase*> expected(10, nullptr);
  // The item is already a member, so toggling takes it out. It stands at index 0, a position that
  // must still count as found.
  group->toggleMember(items[0]);
  expected[0] = items[1];
  expected[1] = items[2];
  EXPECT_EQ(members(), expected) << "the member at index 0 leaves, the others move down";
  group->toggleMember(items[3]);
  expected[2] = items[3];
  EXPECT_EQ(members(), expected) << "into the first empty place";

  auto* mixer = addItem<EditorEnemyMixer>(level.miscList, 20);
  // Four items for three places: the first three fill types 0 to 2 and the fourth takes over type
  // 2.
  for (ProbePlaceholder* item : items) mixer->linkType(item);
  EXPECT_EQ(mixer->pEnemyType[0].get(), items[0]);
  EXPECT_EQ(mixer->pEnemyType[1].get(), items[1]);
  EXPECT_EQ(mixer->pEnemyType[2].get(), items[3]) << "type 2 is replaced";
  mixer->pEnemyType[0].set(nullptr);
  mixer->linkType(items[2]);
  // An empty place is filled before the replacement of type 2 applies.
  EXPECT_EQ(mixer->pEnemyType[0].get(), items[2]);
}

// The labels are drawn while a level is edited only; outside the editor
// the items draw like any placeholder.
TEST_F(SpawnContainers, TheLabelsShowOnlyWhileALevelIsEdited) {
  struct Editing : ServicesOverride {
    SceneryLevel* currentLevel() override { return bEditing ? &edited : nullptr; }
    FontQuad* gameFont(const char16_t* name) override {
      // Counts the requests for the label font. No font is handed back, so it is the request that
      // shows a label was about to be drawn.
      if (UString(name) == u"fontTiny") ++asked;
      return nullptr;
    }
    EditorLevel edited;
    bool bEditing = true;
    int asked = 0;
  } editing;
  editing.edited.local_construct();
  // Without an active editor the comparisons below would say nothing about labels.
  ASSERT_TRUE(EditorObject::isEditorActive());
  ProbePlaceholder* probe = addItem<ProbePlaceholder>(editing.edited.miscList, 1);
  auto* generator = addItem<EditorEnemyGenerator>(editing.edited.miscList, 2);
  generator->pContainedEnemy.set(probe);
  auto* generatorN = addItem<EditorEnemyGeneratorN>(editing.edited.miscList, 3);
  auto* group = addItem<EditorEnemyGroup>(editing.edited.miscList, 4);
  group->toggleMember(probe);
  group->toggleMember(generator);
  auto* mixer = addItem<EditorEnemyMixer>(editing.edited.miscList, 5);
  mixer->linkType(group);
  auto asks = [&](Renderable& item) {
    // Reset for each item, so the result is the number of requests from this one render.
    editing.asked = 0;
    item.render();
    return editing.asked;
  };
  auto* morbling = addItem<EditorMorbling>(editing.edited.miscList, 6);
  // What an ordinary placeholder asks for while editing; the containers are measured against it
  // instead of a fixed number.
  const int plain = asks(*morbling);
  EXPECT_EQ(asks(*generator), plain + 1);
  // This generator has no contained enemy, and its label is asked for all the same.
  EXPECT_EQ(asks(*generatorN), plain + 1);
  EXPECT_EQ(asks(*group), plain + 1);
  // The mixer adds no label of its own, even with a type linked.
  EXPECT_EQ(asks(*mixer), plain);
  editing.bEditing = false;
  for (Renderable* item : std::initializer_list<Renderable*>{generator, generatorN, group, mixer})
    EXPECT_EQ(asks(*item), 0);
}

// The census of a trigger's firing: each side fires the trigger of its own
// copy of a level whose trigger links a group, a generator and a mixer; both
// build the same objects under the same UIDs with the same calls, and
// nothing is sent.
TEST_F(SpawnContainers, ATriggerFiredOnServerAndClientBuildsTheContainersAlikeAndSendsNothing) {
  auto makeLevel = [] {
    auto level = std::make_unique<EditorLevel>();
    auto* morbling = addItem<EditorMorbling>(level->miscList, 1);
    auto* group = addItem<EditorEnemyGroup>(level->miscList, 2);
    // One placeholder in three slots. The slots are set directly because a second toggleMember
    // with the same item would remove it.
    for (int i = 0; i < 3; ++i) group->pMember[size_t(i)].set(morbling);
    auto* generator = addItem<EditorEnemyGenerator>(level->miscList, 3);
    generator->pContainedEnemy.set(morbling);
    generator->instancesToSpawn = 2;
    auto* mixer = addItem<EditorEnemyMixer>(level->miscList, 4);
    mixer->pEnemyType[0].set(group);
    mixer->pEnemyType[1].set(morbling);
    // For sequence 0 the sum is 1, no multiple of 2, so type 1 is not chosen and the mixer goes to
    // type 0.
    mixer->spawnOffset1 = 1;
    mixer->spawnFrequency1 = 2;  // sequence 0 chooses the group
    auto* trigger = addItem<EditorTrigger>(level->triggerList, 5);
    trigger->pSpawned[0].set(group);
    trigger->pSpawned[1].set(generator);
    trigger->pSpawned[2].set(mixer);
    return level;
  };
  // A level for each side, since the placeholders keep lists of what they spawned and the two
  // firings must not share them.
  std::unique_ptr<EditorLevel> levels[2] = {makeLevel(), makeLevel()};
  NetRole* roles[2] = {&h.serverRole(), &h.clientRole(0)};
  WaveCensus::Trace traces[2];
  for (int side = 0; side < 2; ++side)
    traces[side] = on(*roles[side], [&] { levels[side]->findTriggerPointByUID(5)->runtime_trigger(); });
  EXPECT_EQ(WaveCensus::compare(traces[0], traces[1]), "");
  EXPECT_EQ(traces[0].count("sent "), 0);
  // 3 + 2 morblings, then the mixer's sequence 0 chooses the group: 3 more.
  EXPECT_EQ(traces[0].count("register MorblingEnemy "), 8);
  EXPECT_EQ(traces[0].count("register EnemyGroup "), 2);
  EXPECT_EQ(traces[0].count("register EnemyGenerator "), 1);
  // Three members for the group the trigger links and three for the one the mixer makes.
  EXPECT_EQ(traces[0].count("call RPC_EnemyGroup_addMember "), 6);
  EXPECT_EQ(traces[0].count("call RPC_EnemyGenerator_addMember "), 2);
  // The blank after netPostReplicate matters: lines are matched by their beginning, and without it
  // the call ending in Late would match as well. The list also shows that a container is
  // constructed and announced before its members, and that the generator is put into the world
  // before the mixer's group is built.
  EXPECT_TRUE(inOrder(traces[0], {"register EnemyGroup", "call RPC_Enemy_construct", "call RPC_QelBase_netPostReplicate ",
                                  "call RPC_QelBase_netPostReplicateLate", "register MorblingEnemy",
                                  "call RPC_MorblingEnemy_construct", "call RPC_EnemyGroup_addMember",
                                  "register EnemyGenerator", "call RPC_EnemyGenerator_construct",
                                  "call RPC_QelBase_netPostReplicate ", "call RPC_QelBase_netPostReplicateLate",
                                  "register MorblingEnemy", "call RPC_EnemyGenerator_addMember",
                                  "call RPC_QelBase_addChild", "register EnemyGroup"}));
  for (int side = 0; side < 2; ++side) {
    GameWorld* world = side == 0 ? gc : h.clientRoot(0)->getGameWorld();
    int containers = 0;
    // The cast also accepts the generator, which is a kind of EnemyGroup: the linked group, the
    // generator and the mixer's group make 3.
    for (QelBase* o : childrenOf(world->enemyLayer)) containers += dynamic_cast<EnemyGroup*>(o) != nullptr;
    EXPECT_EQ(containers, 3) << "side " << side;
  }
}

}  // namespace SpawnContainersTest
