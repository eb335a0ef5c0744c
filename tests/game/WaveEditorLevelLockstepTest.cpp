// Three level waves of the storm chapter (waves 70 to 72) in a LAN game of
// two clients, both ships firing all the way, over two documents: the level
// generator's storm level as the game reads it, and a denser storm-like one
// built here; and all nine level waves of the generated water, cave and storm
// levels, whose third to fifth water waves also send a jellyfish across and
// whose fourth and seventh send a submarine; and water's waves 30 to 36
// with a powered-up first ship held over the submarines' lane, sinking them. In
// each wave a trigger lets out a generator of morblings that cross the view
// through the ships' fire on a path and are removed at its end, and throws
// ice rocks; collision circles beside the rail get their
// followers as they come into view and lose them behind it. The worlds stay
// equal field by field after every net tick, and every side's record of each
// trigger's firing (objects registered, calls, draws, commands sent) is the
// server's. Every wave ends: two ships that hold their place and fire, out
// of lives, would leave their wave unended for good. Water's waves 32, 35
// and 37 raise a tentacle each and storm's waves 73 and 76 three thunder
// bolts each, in step with the rest. Each level chapter's boss wave, entered
// as a saved game enters it, builds its one boss from its trigger alike on
// every side, the worlds equal through the fight's first seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelGenerator.h"
#include "bosses/BossCoop2.h"
#include "bullets/BulletPollen.h"
#include "editor/A99Object.h"
#include "editor/EditorBezierOffsetter.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorEnemyGenerator.h"
#include "editor/EditorIceRocks.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavGotoBezier.h"
#include "editor/EditorObjectFollower.h"
#include "editor/EditorTrigger.h"
#include "bosses/IceCube.h"
#include "editor/MeshSkinAnimated.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "enemies/IceRock.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/MorblingFrozen.h"
#include "enemies/MorblingSpinning.h"
#include "enemies/Submarine.h"
#include "file/MemoryFile.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/RPC.h"
#include "object/RoleRecorder.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/IceBossPictures.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/game/WaveCensus.h"
#include "waves/WaveEditorLevel.h"
#include "world/GameController.h"
#include "world/HitSphere.h"
#include "world/PlanetData.h"
#include "world/ProfileData.h"
#include "world/ShipWeapon.h"

namespace WaveEditorLevelLockstepTest {

namespace {

// Chapter 8 is planet 7, the storm chapter.
constexpr int32_t kStormChapter = 8;
constexpr int32_t kFirstWave = 70, kWaves = 3;
constexpr float kFirstStart = 1000.0f, kSpacing = 1500.0f, kSpeed = 300.0f;
constexpr int kFireKey = 0x39;
// One frame per net tick: a LAN server sends its calls at each net tick.
constexpr double kStep = 0.05;

// What one side recorded of the triggers' firings: a trace per firing.
class FiringRecorder : public RoleRecorder {
 public:
  void begin(int32_t mark) {
    fires.emplace_back();
    fires.back().lines.push_back("fire " + std::to_string(mark));
    inner = WaveCensus::recorderFor(fires.back());
  }
  void end() { inner.reset(); }
  void onRegister(const QelBase& object) override {
    if (inner) inner->onRegister(object);
  }
  void onCall(RPC& call) override {
    if (inner) inner->onCall(call);
    // The kill's call is the first made on a made submarine without health:
    // it sank in the wave then flown (the object goes in the same frame).
    if (auto* s = dynamic_cast<Submarine*>(call.target); s && s->maxHealth > 0 && s->health <= 0 && world)
      submarineSunkInWave.emplace(s->objectUID, world->wave);
  }
  void onDraw(bool bFloat, double argument, double result) override {
    if (inner) inner->onDraw(bFloat, argument, result);
  }
  void onSent(const ClassInfo& what) override {
    if (inner) inner->onSent(what);
  }
  std::vector<WaveCensus::Trace> fires;
  // Where set, the game whose waves the sinkings are noted in.
  const GameController* world = nullptr;
  std::map<int32_t, int32_t> submarineSunkInWave;

 private:
  std::unique_ptr<RoleRecorder> inner;
};

// A linked item of no object that opens (or closes) the firing's record on
// the side that runs the trigger.
class FiringMark : public A99Object {
 public:
  explicit FiringMark(bool bBegin = true) : bBegin(bBegin) {}
  QelBase* spawnInGameObject(int32_t& /*sequence*/) override {
    auto* recorder = ReplicationRole::current ? dynamic_cast<FiringRecorder*>(ReplicationRole::current->traceRecorder)
                                              : nullptr;
    if (recorder && bBegin) recorder->begin(editorObjectUID);
    if (recorder && !bBegin) recorder->end();
    return nullptr;
  }
  bool bBegin;
};

// What the ships' fire met under the object (a generator holds its own
// morblings): the morblings that a hit has knocked, and every rock, a shot
// rock's two pieces among them.
struct Hits {
  std::set<int32_t> knocked, rocks;
  // The submarines by UID with the least health each was seen with.
  std::map<int32_t, int32_t> submarineHealth;
  void note(QelBase* parent) {
    for (ChildIterator it(parent); !it.bAtEnd; it.step()) {
      auto* object = it.get<QelBase>();
      if (auto* s = dynamic_cast<Submarine*>(object)) {
        auto [entry, bNew] = submarineHealth.emplace(s->objectUID, s->health);
        if (!bNew) entry->second = std::min(entry->second, s->health);
      }
      if (auto* m = dynamic_cast<MorblingEnemy*>(object); m && m->knockOffset.from != V3{}) knocked.insert(m->objectUID);
      if (dynamic_cast<IceRock*>(object)) rocks.insert(object->objectUID);
      note(object);
    }
  }
};

template <class T>
T* place(QelBase* list, int32_t uid, V3 position) {
  auto* item = new T();
  item->editorObjectUID = uid;
  item->position = position;
  item->updateXform();
  list->addChild(item);
  return item;
}

// A path of the level through the points (level coordinates).
EditorBezierPath* addPath(EditorLevel& level, int32_t uid, std::initializer_list<V3> points) {
  auto* path = place<EditorBezierPath>(level.bezierList, uid, V3());
  for (V3 p : points) path->appendVertex(p);
  path->refresh();
  return path;
}

// The trigger's items framed by the two marks (UIDs mark and mark + 1), in
// the slots from the first on; the record of the firing is named after mark.
void frameFiring(EditorLevel& level, EditorTrigger& trigger, int32_t mark) {
  std::vector<QelBase*> items;
  for (TargetLink& link : trigger.pSpawned)
    if (link.get()) items.push_back(link.get());
  ASSERT_LE(items.size() + 2, size_t(EditorTrigger::SLOTS));
  for (TargetLink& link : trigger.pSpawned) link.set(nullptr);
  size_t slot = 0;
  trigger.pSpawned[slot++].set(place<FiringMark>(level.miscList, mark, V3()));
  for (QelBase* item : items) trigger.pSpawned[slot++].set(item);
  auto* end = new FiringMark(false);
  end->editorObjectUID = mark + 1;
  level.miscList->addChild(end);
  trigger.pSpawned[slot].set(end);
}

// A trigger at rail distance l of the items, framed by marks uid + 1 and + 2.
void addTrigger(EditorLevel& level, int32_t uid, float l, std::initializer_list<A99Object*> items) {
  auto* trigger = place<EditorTrigger>(level.triggerList, uid, V3(0.0f, l, 0.0f));
  trigger->railActivationLength = l;
  size_t slot = 0;
  for (A99Object* item : items) trigger->pSpawned[slot++].set(item);
  frameFiring(level, *trigger, uid + 1);
}

// The storm-like document: a rail up the y axis (rail distance = y), wave k
// starting at 1000 + 1500 k, and per wave its triggers, paths and circles.
struct StormLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    std::vector<RailNodeSpec> rail{{0, 0, 0, kSpeed, 200.0f}};
    for (int i = 0; i < 11; ++i) rail.push_back({0, kFirstStart + kSpacing * float(i), 2, kSpeed, 200.0f});
    EditorLevel* level = makeRailLevel(rail);
    for (int32_t k = 0; k < kWaves; ++k) addWave(*level, k);
    return std::unique_ptr<SceneryLevel>(level);
  }
  static void addWave(EditorLevel& level, int32_t k) {
    const int32_t base = 1000 + 100 * k;
    const float d = kFirstStart + kSpacing * float(k);
    const float y = d + 150.0f;
    // The morblings' crossing of the view, through the ships' line of fire
    // up the middle, and their generator.
    EditorBezierPath* crossing = addPath(level, base, {V3(-420, y + 120, 0), V3(-140, y + 200, 0),
                                                       V3(140, y + 110, 0), V3(420, y + 190, 0)});
    auto* fly = place<EditorNavGotoBezier>(level.miscList, base + 1, V3(-420, y + 60, 0));
    fly->pBezier.set(crossing);
    fly->speed = 0.25f;
    auto* list = place<EditorNavCommandList>(level.miscList, base + 2, V3(-400, y + 180, 0));
    list->pCommand[0].set(fly);
    list->bAddKillCommandAtEnd = true;
    auto* morbling = place<EditorMorbling>(level.miscList, base + 3, V3(-420, y + 215, 0));
    morbling->pNavigator.set(list);
    morbling->autofire_minFireSeparation = morbling->autofire_maxFireSeparation = 1.5;
    morbling->autofire_firstFireSeparation = 1.0;
    auto* generator = place<EditorEnemyGenerator>(level.miscList, base + 4, V3(-420, y + 240, 0));
    generator->pContainedEnemy.set(morbling);
    generator->instancesToSpawn = 4;
    generator->separationDelayMin = 0.3;
    generator->separationDelayMax = 0.6;
    // The rock throwers, from a stretch above the view's middle.
    EditorBezierPath* stretch = addPath(level, base + 5, {V3(-250, y + 100, 0), V3(250, y + 100, 0)});
    auto* thrower = place<EditorIceRocks>(level.miscList, base + 6, V3(0, y + 100, 0));
    thrower->pSpawnBezier.set(stretch);
    auto* second = place<EditorIceRocks>(level.miscList, base + 7, V3(0, y + 400, 0));
    second->pSpawnBezier.set(addPath(level, base + 8, {V3(-200, y + 400, 0), V3(200, y + 380, 0)}));
    addTrigger(level, base + 10, y, {generator, thrower});
    addTrigger(level, base + 20, y + 300.0f, {thrower, second});
    // Two circles beside the rail further on.
    for (int32_t side = 0; side < 2; ++side)
      place<EditorCollisionCircle>(level.collisionList, base + 30 + side, V3(side ? 330.0f : -330.0f, d + 700, 0))
          ->circleRadius = 40.0f;
  }
};

// The planet's level file as the game reads it from the level archive that
// the level generator wrote, each trigger's firing framed by marks.
struct ArchiveLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t planet) override {
    MemoryFile file(PlanetData::getLevelFile(planet), 0);
    const uint8_t* data = file.block.data;
    std::string problem;
    EditorLevel* level = LevelGenerator::read(std::vector<uint8_t>(data, data + file.block.size), problem);
    EXPECT_TRUE(level) << problem;
    if (!level) return nullptr;
    int32_t mark = kArchiveMarks;
    for (ChildIterator it(level->triggerList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step(), mark += 2)
      frameFiring(*level, *it.get<EditorTrigger>(), mark);
    return std::unique_ptr<SceneryLevel>(level);
  }
  // Above every UID of a generated level.
  static constexpr int32_t kArchiveMarks = 1000000;
};

// What the waves of a document must show.
struct Expected {
  int32_t firings, rocks, morblings, followers, firstFollowedWave;
  // The most the waves may take.
  double seconds;
  int32_t jellyfish = 0;
  int32_t submarines = 0;
  int32_t tentacles = 0, thunder = 0;
  // The waves in which a submarine sank, in order.
  std::vector<int32_t> submarinesSunkInWaves = {};
  // A jellyfish's sphere rides its body, which pulses on each client in a
  // rhythm of its own: where the spheres lie is then left out.
  bool bPulsingSpheres = false;
  // No enemy runs into the ships where they hold their place (a thrown rock
  // may still fall on them).
  bool bNoLifeLost = false;
  // The cave's plants, crystals and polyp spawners.
  int32_t plants = 0, crystals = 0, spawners = 0;
  // The level's swaying decorations sway on the clients and never on the
  // server.
  bool bSwaying = false;
  // The level's path offsetter drew its seed once, the same on every side.
  bool bOffsetterSeeded = false;
};

// The swaying decorations under the object (with bSwayedOnly those whose
// strips are off their rest shape).
int32_t swayedDecorations(const QelBase* parent, bool bSwayedOnly = true) {
  int32_t n = 0;
  for (BasicLink* link = parent->pFirstChild; link; link = link->pNext) {
    const auto* child = static_cast<const QelBase*>(link);
    if (auto* deco = dynamic_cast<const SceneryTerrainDecoAnimated*>(child)) {
      const MeshSkinAnimated* strip = deco->getStripSkin();
      if (!bSwayedOnly)
        ++n;
      else if (strip && strip->frozenGrid &&
               std::memcmp(strip->knots, strip->frozenGrid, sizeof(Vertex) * size_t(strip->knotsX * strip->knotsY)) != 0)
        ++n;
    }
    n += swayedDecorations(child, bSwayedOnly);
  }
  return n;
}

// The waves flown: those of the chapter from its first wave on; where the
// first ship is steered, its client's pointer, which the ship follows.
struct Flight {
  int32_t chapter = kStormChapter, firstWave = kFirstWave, waves = kWaves;
  bool bFirstShipSteered = false;
  float pointerX = 0.0f, pointerY = 0.0f;
  // The first ship's weapon power level once it is made (as a player's
  // gathered power-ups raise it), or none.
  int32_t firstShipPowerLevel = ShipWeapon::kNoPowerLevel;
  // Every ship gets lives to spare once it is made, so that rocks falling
  // on the idle ships never end the game before the waves do.
  bool bSpareLives = false;
};

// Plays the waves of the document that the services give, both ships firing
// all the way, and checks them against the expectations.
void flyLevelWaves(const Expected& expected, const Flight& flight = {}) {
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = kStep, .bCompare = true});
  h.profile().startChapter = flight.chapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  // A spinning morbling turns from a start angle of each machine's own (its
  // state carries the turn too); its other fields are compared.
  h.comparer.ignoredOfClass[MorblingSpinning::staticClass()] = {"rotation.z", "(state bytes)"};
  // A submarine's launch nod and its rocking are each client's own turn of
  // it (its state carries the turn too).
  h.comparer.ignoredOfClass[Submarine::staticClass()] = {"rotation.z", "(state bytes)"};
  if (expected.bPulsingSpheres) h.comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
  std::vector<FiringRecorder> recorders(3);
  std::vector<NetRole*> roles;
  struct Detach {
    std::vector<NetRole*>& roles;
    ~Detach() {
      for (NetRole* r : roles) r->traceRecorder = nullptr;
    }
  } detach{roles};
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_EQ(h.clientCount(), 2);
  roles = {&h.serverRole(), &h.clientRole(0), &h.clientRole(1)};
  for (size_t i = 0; i < roles.size(); ++i) roles[i]->traceRecorder = &recorders[i];
  for (int i = 0; i < h.clientCount(); ++i) h.script(i).at(0).keyDown(kFireKey);
  if (flight.bFirstShipSteered) h.script(0).at(0).pointer(flight.pointerX, flight.pointerY);

  GameController* gc = h.serverRoot()->getGameController();
  recorders[0].world = gc;
  std::set<int32_t> followers;
  Hits hits;
  int32_t firstFollowedWave = -1;
  const int32_t endWave = flight.firstWave + flight.waves;
  bool bPowered = flight.firstShipPowerLevel == ShipWeapon::kNoPowerLevel;
  std::set<PlayerInfo*> spared;
  for (int frame = 0; frame < int(expected.seconds / kStep) && gc->wave < endWave && !h.firstDifference; ++frame) {
    h.frame();
    if (PlayerInfo* player = bPowered ? nullptr : firstPlayer(h.serverRoot()))
      if (PlayerObject* ship = PlayerObject::of(player); ship && ship->getWeapon()) {
        h.asServer([&] { ship->setWeapon(ship->getWeaponType(), flight.firstShipPowerLevel); });
        bPowered = true;
      }
    if (flight.bSpareLives)
      for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        if (auto* player = it.get<PlayerInfo>(); player && PlayerObject::of(player) && spared.insert(player).second)
          h.asServer([&] { player->setLives(99); });
    hits.note(gc->enemyLayer);
    for (ChildIterator it(gc->sceneryLayerBack2, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* f = dynamic_cast<EditorObjectFollower*>(it.get<QelBase>()); f && followers.insert(f->objectUID).second)
        if (firstFollowedWave < 0) firstFollowedWave = gc->wave;
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_EQ(gc->wave, endWave) << "the waves ended";
  if (expected.bSwaying) {
    EXPECT_GT(swayedDecorations(h.serverRoot(), false), 0);
    EXPECT_EQ(swayedDecorations(h.serverRoot()), 0);
    for (int i = 0; i < h.clientCount(); ++i) EXPECT_GT(swayedDecorations(h.clientRoot(i)), 0) << "client " << i;
  }
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();

  // Each firing built alike on every side, without a send.
  const std::vector<WaveCensus::Trace>& server = recorders[0].fires;
  EXPECT_EQ(int32_t(server.size()), expected.firings);
  int32_t rocks = 0, morblings = 0, jellyfish = 0, submarines = 0, tentacles = 0, thunder = 0, plants = 0,
          crystals = 0, spawners = 0;
  for (const WaveCensus::Trace& fire : server) {
    EXPECT_EQ(fire.count("sent "), 0) << fire.lines.front();
    rocks += fire.count("register IceRock ");
    morblings += fire.count("register Morbling");
    jellyfish += fire.count("register Jellyfish ");
    submarines += fire.count("register Submarine ");
    tentacles += fire.count("register Tentacle ");
    thunder += fire.count("register Thunder ");
    plants += fire.count("register CavePlant ");
    crystals += fire.count("register Crystal2 ");
    spawners += fire.count("register PolypSpawner ");
  }
  if (expected.bOffsetterSeeded) {
    const auto seedOf = [](MyRootObject* root) {
      const GameWorld* world = root->getGameWorld();
      auto* level = world ? dynamic_cast<EditorLevel*>(world->level.get()) : nullptr;
      if (!level) return -2;
      for (ChildIterator it(level->bezierList); !it.bAtEnd; it.step())
        if (auto* o = dynamic_cast<EditorBezierOffsetter*>(it.get<QelBase>())) return o->randomSeed;
      return -3;
    };
    const int32_t seed = seedOf(h.serverRoot());
    EXPECT_GE(seed, 0) << "drawn on the server";
    for (int i = 0; i < h.clientCount(); ++i) EXPECT_EQ(seedOf(h.clientRoot(i)), seed) << "client " << i;
  }
  EXPECT_EQ(plants, expected.plants);
  EXPECT_EQ(crystals, expected.crystals);
  EXPECT_EQ(spawners, expected.spawners);
  EXPECT_EQ(rocks, expected.rocks);
  EXPECT_EQ(morblings, expected.morblings);
  EXPECT_EQ(jellyfish, expected.jellyfish);
  EXPECT_EQ(submarines, expected.submarines);
  EXPECT_EQ(tentacles, expected.tentacles);
  EXPECT_EQ(thunder, expected.thunder);
  for (size_t c = 1; c < recorders.size(); ++c) {
    ASSERT_EQ(recorders[c].fires.size(), server.size()) << "client " << c;
    for (size_t i = 0; i < server.size(); ++i)
      EXPECT_EQ(WaveCensus::compare(server[i], recorders[c].fires[i]), "") << "client " << c << ", firing " << i;
  }
  // The ships' fire split rocks and knocked morblings.
  if (expected.rocks > 0) {
    EXPECT_GT(int32_t(hits.rocks.size()), expected.rocks);
  }
  EXPECT_GE(hits.knocked.size(), size_t(flight.waves));
  EXPECT_GT(gc->planetStats.shotsImpacted, 0);
  EXPECT_GT(gc->planetStats.enemiesKilled, 0);
  EXPECT_EQ(int32_t(followers.size()), expected.followers);
  EXPECT_EQ(firstFollowedWave, expected.firstFollowedWave);
  if (expected.bNoLifeLost) {
    EXPECT_EQ(gc->planetStats.livesLost, 0);
  }
  // The submarines sunk, each in the wave it came in, before that wave ended;
  // none where no ship holds their lane.
  EXPECT_EQ(int32_t(hits.submarineHealth.size()), expected.submarines);
  std::vector<int32_t> sunkInWaves;
  for (auto [uid, wave] : recorders[0].submarineSunkInWave) sunkInWaves.push_back(wave);
  std::sort(sunkInWaves.begin(), sunkInWaves.end());
  EXPECT_EQ(sunkInWaves, expected.submarinesSunkInWaves);
}

// The morblings of a generated level's nine waves: four, five and six by
// turns.
constexpr int32_t kNineWavesMorblings = 9 * LevelGenerator::kMorblingsPerWave + 3 * (0 + 1 + 2);

}  // namespace

// Two firings a wave, three rocks and four morblings; two circles a wave,
// the first followed in the first wave.
TEST(WaveEditorLevelLockstep, ThreeStormWavesWithFireRocksAndFollowersStayInStepAndEachFiringIsBuiltAlike) {
  StormLevels levels;
  flyLevelWaves({.firings = 2 * kWaves, .rocks = 3 * kWaves, .morblings = 4 * kWaves, .followers = 2 * kWaves,
                      .firstFollowedWave = kFirstWave, .seconds = 60.0});
}

// The generated storm level's nine level waves (70 to 78): one firing a
// wave, each with a rock and four, five and six morblings by turns, and in
// waves 73 and 76 three thunder bolts each; its one circle, in wave 71. Rocks fall on the idle ships now and then, but every
// wave ends.
TEST(WaveEditorLevelLockstep, TheGeneratedStormLevelsNineWavesEndStayInStepAndEachFiringIsBuiltAlike) {
  ArchiveLevels levels;
  flyLevelWaves({.firings = 9, .rocks = 9, .morblings = kNineWavesMorblings, .followers = 1,
                 .firstFollowedWave = kFirstWave + 1, .seconds = 300.0, .thunder = 6},
                {.chapter = kStormChapter, .firstWave = kFirstWave, .waves = 9, .bSpareLives = true});
}

// The generated storm level's waves 70 to 73: wave 72's six morblings fly
// paths of their own between its two crossings, from the one seed that each
// side draws from the session's generator when the first is spawned (the
// same on every side); every firing is built alike, the worlds agree field
// by field at every net tick, the ships' fire meets the morblings, and every
// wave ends.
TEST(WaveEditorLevelLockstep, StormsWavesToSeventyThreeFlyTheOffsetterInStep) {
  ArchiveLevels levels;
  flyLevelWaves({.firings = 4, .rocks = 4, .morblings = 4 * LevelGenerator::kMorblingsPerWave + 0 + 1 + 2 + 0,
                 .followers = 1, .firstFollowedWave = kFirstWave + 1, .seconds = 150.0, .thunder = 3,
                 .bOffsetterSeeded = true},
                {.chapter = kStormChapter, .firstWave = kFirstWave, .waves = 4, .bSpareLives = true});
}

// The generated water level's nine level waves (30 to 38, shown as 31 to
// 39): one firing a wave with four, five and six morblings by turns, and in
// waves 32 to 34 one jellyfish each, shot at by both ships, and in waves 33
// and 36 a submarine that crosses the view's upper part, over the ships, and
// in waves 32, 35 and 37 a tentacle rising from the floor; its one circle, in
// wave 31. Nothing
// runs into the ships, and every wave ends.
TEST(WaveEditorLevelLockstep, TheGeneratedWaterLevelsNineWavesWithTheirJellyfishEndAndStayInStep) {
  ArchiveLevels levels;
  flyLevelWaves({.firings = 9, .rocks = 0, .morblings = kNineWavesMorblings, .followers = 1,
                 .firstFollowedWave = 31, .seconds = 300.0, .jellyfish = 3, .submarines = 2, .tentacles = 3,
                 .bPulsingSpheres = true, .bNoLifeLost = true, .bSwaying = true},
                {.chapter = 4, .firstWave = 30, .waves = 9});
}

// Water's waves 30 to 36 with the first ship held at the left just over the
// submarines' lane, clear of their torpedoes, its gun at power level 20 as a
// player's gathered power-ups raise it, firing at them as they come: both
// submarines sink in their own waves (33 and 36) under its fire, before the
// waves end, no ship is lost (so none rammed them), and the worlds stay in
// step.
TEST(WaveEditorLevelLockstep, WavesThirtyToThirtySixWithAPoweredShipOverTheSubmarinesLaneSinkBothAndStayInStep) {
  ArchiveLevels levels;
  flyLevelWaves({.firings = 7, .rocks = 0, .morblings = 7 * LevelGenerator::kMorblingsPerWave + 2 * (0 + 1 + 2) + 0,
                 .followers = 1, .firstFollowedWave = 31, .seconds = 300.0, .jellyfish = 3, .submarines = 2,
                 .tentacles = 2, .submarinesSunkInWaves = {33, 36}, .bPulsingSpheres = true, .bNoLifeLost = true},
                {.chapter = 4, .firstWave = 30, .waves = 7, .bFirstShipSteered = true, .pointerX = -380.0f,
                 .pointerY = 0.62f * LevelGenerator::kViewHalfHeight + 55.0f, .firstShipPowerLevel = 20});
}

// The same flight with the first ship held just under the submarines' lane,
// where the ion bolts knock back morblings that cross it (a ship may be lost
// there) and wave 32's tentacle rises into the ship's line of fire and takes
// its bolts until it leaves the view, before wave 33: the wave-36 submarine
// sinks, the wave-33 one now gets away, and the worlds stay in step, the
// clients' knocks away from where the server's bolts hit.
TEST(WaveEditorLevelLockstep, WavesThirtyToThirtySixWithAPoweredShipUnderTheSubmarinesLaneStayInStep) {
  ArchiveLevels levels;
  flyLevelWaves({.firings = 7, .rocks = 0, .morblings = 7 * LevelGenerator::kMorblingsPerWave + 2 * (0 + 1 + 2) + 0,
                 .followers = 1, .firstFollowedWave = 31, .seconds = 300.0, .jellyfish = 3, .submarines = 2,
                 .tentacles = 2, .submarinesSunkInWaves = {36}, .bPulsingSpheres = true},
                {.chapter = 4, .firstWave = 30, .waves = 7, .bFirstShipSteered = true, .pointerX = -380.0f,
                 .pointerY = 0.62f * LevelGenerator::kViewHalfHeight - 50.0f, .firstShipPowerLevel = 20});
}

// The generated cave level's nine level waves (50 to 58): morblings, two
// polyp spawners a wave, a plant in waves 51, 54 and 57 and two crystals in
// waves 52, 55 and 58, built alike on every side; its one circle in wave 51;
// nothing runs into the ships, and every wave ends.
TEST(WaveEditorLevelLockstep, TheGeneratedCaveLevelsNineWavesEndAndStayInStep) {
  ArchiveLevels levels;
  flyLevelWaves({.firings = 9, .rocks = 0, .morblings = kNineWavesMorblings, .followers = 1,
                 .firstFollowedWave = 51, .seconds = 300.0, .bNoLifeLost = true, .plants = 3, .crystals = 6,
                 .spawners = 18},
                {.chapter = 6, .firstWave = 50, .waves = 9});
}

// Each level chapter's boss wave entered as a saved game enters it, in a
// LAN game of two clients, both ships firing: the boss trigger's firing
// registers the planet's one boss, built alike on every side without a send,
// and the worlds stay equal field by field for the fight's first 5 s.
TEST(WaveEditorLevelLockstep, EachBossWavesTriggerBuildsThePlanetsBossAlikeOnEverySide) {
  const struct {
    int32_t chapter, wave;
    const char* boss;
  } cases[] = {{4, 39, "register BossJellyfish2 "},
               {6, 59, "register BossCave2 "},
               {8, 79, "register BossIce2 "},
               {11, 109, "register BossCoop2 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    ArchiveLevels levels;
    GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = kStep, .bCompare = true});
    h.profile().startChapter = c.chapter;
    h.ignoredProperties.insert("color");
    // Each drawing machine's own: the bodies' wobble and the spheres on
    // them, the pollen's spin, the cubes' turn and frame, the coop's hit
    // wobble and the dock's look, a frozen morbling's spin.
    h.comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
    h.comparer.ignoredOfClass[BulletPollen::staticClass()] = {"rotation.z", "(state bytes)"};
    h.comparer.ignoredOfClass[IceCube::staticClass()] = {"rotation.z", "pSkin", "(state bytes)"};
    h.comparer.ignoredOfClass[BossCoop2::staticClass()] = {"scale.x", "scale.y", "(state bytes)"};
    h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin", "(state bytes)"};
    h.comparer.ignoredOfClass[MorblingFrozen::staticClass()] = {"rotation.z", "(state bytes)"};
    std::vector<FiringRecorder> recorders(3);
    std::vector<NetRole*> roles;
    struct Detach {
      std::vector<NetRole*>& roles;
      ~Detach() {
        for (NetRole* r : roles) r->traceRecorder = nullptr;
      }
    } detach{roles};
    h.start();
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    IceBossPictures cubes;
    roles = {&h.serverRole(), &h.clientRole(0), &h.clientRole(1)};
    for (size_t i = 0; i < roles.size(); ++i) roles[i]->traceRecorder = &recorders[i];
    for (int i = 0; i < h.clientCount(); ++i) h.script(i).at(0).keyDown(kFireKey);
    GameController* gc = h.serverRoot()->getGameController();
    h.asServer([&] { gc->setWave(c.wave); });
    const auto bosses = [&] {
      int32_t n = 0;
      for (const WaveCensus::Trace& fire : recorders[0].fires) n += fire.count(c.boss);
      return n;
    };
    ASSERT_TRUE(h.runUntil([&] { return bosses() > 0 || h.firstDifference; }, int(60.0 / kStep)))
        << "no boss by wave " << gc->wave;
    ASSERT_FALSE(h.runFrames(int(5.0 / kStep))) << h.firstDifference.describe();
    EXPECT_EQ(gc->wave, c.wave);
    EXPECT_EQ(bosses(), 1);
    const std::vector<WaveCensus::Trace>& server = recorders[0].fires;
    for (const WaveCensus::Trace& fire : server) EXPECT_EQ(fire.count("sent "), 0) << fire.lines.front();
    for (size_t r = 1; r < recorders.size(); ++r) {
      ASSERT_EQ(recorders[r].fires.size(), server.size()) << "client " << r;
      for (size_t i = 0; i < server.size(); ++i)
        EXPECT_EQ(WaveCensus::compare(server[i], recorders[r].fires[i]), "") << "client " << r << ", firing " << i;
    }
  }
}

}  // namespace WaveEditorLevelLockstepTest
