// The cave boss and the jellyfish boss as their creators make them in a solo
// game with one client compared after every net tick: the cave fight's
// entrance, satellite and rotation of pollen, warning and thrust and crystal
// star on the server's clock, its bulges and ripple, its stage gifts; the
// jellyfish's cycle of straight and spread volleys and its school, its weak
// spot and its tentacles' glides; both worn down by a player's shots through
// a whole cycle to their kill, and built alike on both roles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "bosses/BossCave2.h"
#include "bosses/BossCavePulse.h"
#include "bosses/BossJellyfish2.h"
#include "bosses/JellyfishTentacle.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletPollen.h"
#include "enemies/CrystalSmall.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/Jellyfish1.h"
#include "fx/ArcEffect.h"
#include "game/HazardGame.h"
#include "gfx/MeshSkin.h"
#include "object/RPCCall.h"
#include "object/RoleRecorder.h"
#include "pickups/CollectibleGift.h"
#include "plat/Audio.h"
#include "rpc/WorldRPCTable.h"
#include "ship/Satellite.h"
#include "support/TempFolder.h"
#include "support/game/NamedTone.h"

namespace BossCaveAndJellyfishTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr float kPi = std::numbers::pi_v<float>;

template <class T>
std::vector<T*> allIn(QelBase* node) {
  std::vector<T*> out;
  if (!node) return out;
  for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) out.push_back(t);
    for (T* t : allIn<T>(it.get<QelBase>())) out.push_back(t);
  }
  return out;
}
template <class T>
int countIn(QelBase* node) {
  return int(allIn<T>(node).size());
}

// What a role registered and drew while attached.
class Census : public RoleRecorder {
 public:
  void onRegister(const QelBase& object) override { registered.push_back(object.getClass()); }
  void onCall(RPC&) override {}
  void onDraw(bool bFloat, double argument, double result) override { draws.push_back({bFloat, argument, result}); }
  void onSent(const ClassInfo&) override {}
  struct Draw {
    bool bFloat;
    double argument, result;
    bool operator==(const Draw&) const = default;
  };
  std::vector<const ClassInfo*> registered;
  std::vector<Draw> draws;
};

// A state the boss entered and the frame it entered it in.
struct Entry {
  int32_t state;
  int frame;
};

class CaveAndJellyfish : public hazardtest::HazardGameOf<> {
 protected:
  void SetUp() override {
    HazardGameOf::SetUp();
    // Each drawing machine's own: the cave boss's bulges and ripple, the
    // bell's pulse.
    h.comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
    // The pollen turns by a spin of each machine's own.
    h.comparer.ignoredOfClass[BulletPollen::staticClass()] = {"rotation.z", "(state bytes)"};
  }

  // The creator's steps of the placeholders.
  BossCave2* caveBoss() {
    return h.createOnServer<BossCave2>([](BossCave2& b) { b.construct(); },
                                       [&](BossCave2* b) { server->enemyLayer->sendAddChild(b); });
  }
  BossJellyfish2* jellyfishBoss() {
    return h.createOnServer<BossJellyfish2>([](BossJellyfish2& b) { b.construct(); },
                                            [&](BossJellyfish2* b) { server->enemyLayer->sendAddChild(b); });
  }
  bool run(int frames) {
    const bool same = !h.runFrames(frames);
    EXPECT_TRUE(same) << h.firstDifference.describe();
    return same;
  }
  double seconds(int frames) const { return double(frames) * kStep; }

  // The server's hit of the amount on the enemy's sphere (0 the first) at
  // its place, from a shot of the first player's.
  void hitSphere(Enemy* e, GameObject* attacker, int32_t amount, int sphere) {
    h.asServer([&] {
      ChildIterator it(&e->hitSpheres);
      for (int i = 0; i < sphere && !it.bAtEnd; ++i) it.step();
      if (auto* s = it.get<HitSphere>()) s->damageOwner(attacker, amount, 0, false, e->position.x, e->position.y, 0.0f);
    });
  }

  // Frames until the boss of the UID is gone or the frame budget ends; each
  // frame the server's state entries are noted, and every `every` frames the
  // shot hits it for the amount.
  template <class Boss, class EachFrame>
  std::vector<Entry> fight(int32_t uid, int frames, int every, int32_t amount, EachFrame&& eachFrame) {
    std::vector<Entry> entries;
    GameObject* bullet = shot(0.0f);
    int32_t last = -1;
    for (int f = 0; f < frames; ++f) {
      Boss* boss = h.onServer<Boss>(uid);
      if (!boss || boss->bDead) break;
      if (boss->state != last) entries.push_back({last = boss->state, h.frames});
      eachFrame(*boss);
      if (every > 0 && f > 0 && f % every == 0) hitSphere(boss, bullet, amount, 0);
      if (h.runFrames(1)) break;
    }
    EXPECT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
    return entries;
  }
};

// The seconds between a state's entry and the next entry.
double lasted(const std::vector<Entry>& entries, size_t i) {
  return i + 1 < entries.size() ? double(entries[i + 1].frame - entries[i].frame) * kStep : -1.0;
}

}  // namespace

// The cave fight waits parked 4 s below the field, enters, leaves a
// satellite, and runs pollen, move, warning and thrust, move, star, move,
// pollen with their times; a player's shots wear it down through the cycle
// to its kill, the worlds equal after every net tick.
TEST_F(CaveAndJellyfish, TheCaveFightRunsItsRotationWithItsTimesAndTheShotsWearItDownToItsKill) {
  BossCave2* boss = caveBoss();
  const int32_t uid = boss->objectUID;
  ASSERT_TRUE(run(2));
  EXPECT_EQ(boss->maxHealth, 160000);
  EXPECT_EQ(boss->navigator->position.y, -4096.0f);
  EXPECT_TRUE(boss->bCountsForWave && boss->bCountsAsEnemy);
  std::set<int32_t> crystals;
  std::map<int32_t, int> newCrystalsIn;  // by state
  bool beamOnServer = false, beamOnClient = false;
  int pollenAtFirstAttack = -1;
  // A hit of 1000 every 0.25 s: 160 hits, some 40 s.
  const std::vector<Entry> entries = fight<BossCave2>(uid, int(80 / kStep), 15, 1000, [&](BossCave2& b) {
    for (CrystalSmall* c : allIn<CrystalSmall>(&b))
      if (crystals.insert(c->objectUID).second) ++newCrystalsIn[b.state];
    beamOnServer = beamOnServer || countIn<ArcEffect>(server->underlayLayer) > 0;
    beamOnClient = beamOnClient || countIn<ArcEffect>(client->underlayLayer) > 0;
    if (pollenAtFirstAttack < 0 && b.state == BossCave2::STATE_POLLEN && b.timeInState > 0.2)
      pollenAtFirstAttack = countIn<BulletPollen>(client->enemyBulletLayer);
  });
  ASSERT_EQ(h.onServer<BossCave2>(uid), nullptr) << "the shots did not wear the boss down";
  std::vector<int32_t> states;
  for (const Entry& e : entries) states.push_back(e.state);
  const std::vector<int32_t> expected = {0, 1, 2, 4, 3, 5, 6, 3, 7, 3, 4};
  ASSERT_GE(states.size(), expected.size());
  EXPECT_EQ(std::vector<int32_t>(states.begin(), states.begin() + long(expected.size())), expected);
  // Every wait may end a frame late.
  const double times[] = {-1, 5.0, 0.5, 3.0, -1, 1.0, 5.0, -1, 6.0};
  for (size_t i = 0; i < std::size(times); ++i)
    if (times[i] > 0) { EXPECT_NEAR(lasted(entries, i), times[i], 2 * kStep) << "entry " << i; }
  EXPECT_EQ(pollenAtFirstAttack, 6);
  // One crystal a thrust, five a star.
  const auto visits = [&](int32_t s) { return int(std::count(states.begin(), states.end(), s)); };
  EXPECT_GE(visits(BossCave2::STATE_STAR), 1);
  EXPECT_EQ(newCrystalsIn[BossCave2::STATE_THRUST], visits(BossCave2::STATE_THRUST));
  EXPECT_EQ(newCrystalsIn[BossCave2::STATE_STAR], 5 * visits(BossCave2::STATE_STAR));
  EXPECT_TRUE(beamOnClient);
  EXPECT_FALSE(beamOnServer);
  EXPECT_EQ(countIn<BulletPollen>(client->enemyBulletLayer), 0);
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

// The cave boss's engine on the drawing client, each state's fade run out:
// full while it enters and moves, down to 0.001 for the pollen, the warning
// and the star, the thrust keeping the warning's.
TEST_F(CaveAndJellyfish, TheCaveBossesEngineFadesDownInItsAttacksAndUpInItsMoves) {
  TempFolder folder;
  NamedTone engine(folder.path(), u"engineJellyfish");
  // The engine plays on in a loop, as the game's own sound does.
  engine.sound->flags |= Sound::FLAG_LOOP;
  BossCave2* boss = caveBoss();
  const int32_t uid = boss->objectUID;
  ASSERT_TRUE(run(2));
  std::map<int32_t, float> volumeIn;  // by state, at its end
  int32_t last = -1;
  float volume = -1.0f;
  for (int f = 0; f < int(40.0 / kStep) && !volumeIn.count(BossCave2::STATE_STAR); ++f) {
    ASSERT_TRUE(run(1));
    BossCave2* copy = h.onClient<BossCave2>(0, uid);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->soundSlot.pChannel, nullptr) << "no engine on the client";
    if (copy->state != last) {
      if (last >= 0) volumeIn[last] = volume;
      last = copy->state;
    }
    // The output runs on by the frame's length, sliding the volume.
    ASSERT_TRUE(plat::audioUpdate(uint32_t(kStep * 1000.0 + 0.5)));
    ASSERT_TRUE(plat::audioChannelGetAttribute(copy->soundSlot.pChannel->pChannel, plat::AudioAttrib::Volume, volume));
  }
  EXPECT_FLOAT_EQ(volumeIn[BossCave2::STATE_ENTRANCE], 1.0f);
  EXPECT_FLOAT_EQ(volumeIn[BossCave2::STATE_MOVE], 1.0f);
  for (int32_t quiet :
       {BossCave2::STATE_POLLEN, BossCave2::STATE_WARNING, BossCave2::STATE_THRUST, BossCave2::STATE_STAR}) {
    SCOPED_TRACE(quiet);
    EXPECT_NEAR(volumeIn[quiet], 0.001f, 1e-6f);
  }
}

// A hit that takes the cave boss from stage 0 to 2 drops one gift, the
// killing hit none; each kill clears the enemy shots on both sides and pays
// its points times the difficulty's factor.
class CaveAndJellyfishKills : public CaveAndJellyfish,
                              public ::testing::WithParamInterface<std::tuple<int, int32_t>> {};

// The points that the server's calls gave the players while attached.
class PointsHeard : public RoleRecorder {
 public:
  void onRegister(const QelBase&) override {}
  void onCall(RPC& call) override {
    if (auto* points = dynamic_cast<RPC_PlayerInfo_addPoints*>(&call)) given.push_back(std::get<0>(points->args));
  }
  void onDraw(bool, double, double) override {}
  void onSent(const ClassInfo&) override {}
  std::vector<int32_t> given;
};

TEST_P(CaveAndJellyfishKills, AStageSkippingHitDropsOneGiftTheKillNoneAndEachKillPaysByDifficulty) {
  const auto [which, difficulty] = GetParam();
  server->difficulty = client->difficulty = difficulty;
  Enemy* boss = which == 0 ? static_cast<Enemy*>(caveBoss()) : static_cast<Enemy*>(jellyfishBoss());
  const int32_t uid = boss->objectUID;
  // Into the first attack, with enemy shots in flight.
  ASSERT_TRUE(run(int(10.0 / kStep)));
  GameObject* bullet = shot(0.0f);
  ASSERT_TRUE(run(2));
  if (which == 0) {
    // Stages of 40000 health, hits divided by the difficulty's 1 to 3.
    const int gifts = countIn<CollectibleGift>(server->dropLayer);
    hitSphere(boss, bullet, 80000 * (difficulty + 1), 0);
    ASSERT_TRUE(run(2));
    EXPECT_EQ(static_cast<BossCave2*>(boss)->damageStage, 2);
    EXPECT_EQ(countIn<CollectibleGift>(server->dropLayer) - gifts, 1);
  }
  EXPECT_GT(countIn<Bullet>(server->enemyBulletLayer), 0);
  EXPECT_GT(countIn<Bullet>(client->enemyBulletLayer), 0);
  const int giftsBeforeKill = countIn<CollectibleGift>(server->dropLayer);
  const int satellites = countIn<Satellite>(server->satelliteLayer);
  PointsHeard heard;
  h.serverRole().traceRecorder = &heard;
  hitSphere(boss, bullet, 10000000, 0);
  h.serverRole().traceRecorder = nullptr;
  ASSERT_TRUE(run(3));
  EXPECT_EQ(h.onServer<Enemy>(uid), nullptr);
  ASSERT_FALSE(heard.given.empty());
  EXPECT_EQ(heard.given.front(), GameObject::calcFinalPoints(which == 0 ? 120000 : 100000, difficulty));
  EXPECT_EQ(countIn<CollectibleGift>(server->dropLayer), giftsBeforeKill);
  EXPECT_EQ(countIn<Satellite>(server->satelliteLayer) - satellites, 1);
  EXPECT_EQ(countIn<Satellite>(client->satelliteLayer), countIn<Satellite>(server->satelliteLayer));
  EXPECT_EQ(countIn<Bullet>(server->enemyBulletLayer), 0);
  EXPECT_EQ(countIn<Bullet>(client->enemyBulletLayer), 0);
}

INSTANTIATE_TEST_SUITE_P(BossesAndDifficulties, CaveAndJellyfishKills,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int32_t>>& info) {
                           return std::string(std::get<0>(info.param) == 0 ? "Cave" : "Jellyfish") + "Difficulty" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Where drawn, a boss that stands still has no bulges but ripples; a move
// to a smaller path position sends the bulges from the far end, pulling the
// columns the other way; the mesh is built afresh every frame.
TEST_F(CaveAndJellyfish, TheCaveBodyRipplesAlwaysAndBulgesOnlyWhileItMovesBackwardsForABackwardMove) {
  h.asClient(0, [&] {
    BossCave body;
    MeshSkin* mesh = body.bodyMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->knotsX, 8);
    // Standing: no pulse, the column scales stay 1, the knots move.
    const float restX = mesh->knot(0, 0).x;
    for (int i = 0; i < 30; ++i) body.tick(double(i) * kStep, kStep);
    EXPECT_EQ(body.pulses.getChildCount(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(mesh->firstRowScale[i], 1.0f);
    EXPECT_NE(mesh->knot(0, 0).x, restX);
    // Two bulges, one each way, half way: the same centre but opposite pulls.
    auto* forward = new BossCavePulse(false);
    auto* backward = new BossCavePulse(true);
    forward->progress = 0.2f;
    backward->progress = 0.2f;
    EXPECT_FLOAT_EQ(forward->centre(), 1.5f * 0.2f - 0.25f);
    EXPECT_FLOAT_EQ(backward->centre(), 1.5f * 0.8f - 0.25f);
    body.pulses.addChild(backward);
    body.updateBodyMesh();
    float pull = 0.0f, widest = 0.0f;
    int widestColumn = 0;
    for (int i = 0; i < 8; ++i) {
      pull += mesh->columnOffset[i];
      if (mesh->firstRowScale[i] > widest) widest = mesh->firstRowScale[i], widestColumn = i;
    }
    EXPECT_LT(pull, 0.0f);
    EXPECT_GE(widestColumn, 4) << "a reversed bulge starts at the far end";
    // Built afresh: the same pulse gives the same scales frame after frame.
    const float once = mesh->firstRowScale[widestColumn];
    body.updateBodyMesh();
    body.updateBodyMesh();
    EXPECT_FLOAT_EQ(mesh->firstRowScale[widestColumn], once);
    body.pulses.addChild(forward);
    body.updateBodyMesh();
    for (int i = 0; i < 3; ++i) EXPECT_GE(mesh->firstRowScale[i], 1.0f);
    EXPECT_GT(mesh->firstRowScale[1], 1.0f) << "a forward bulge at 0.05 swells the near columns";
  });
}

// One jellyfish cycle lasts 34.5 s: four straight volleys of four bolts
// along exactly pi and eight spread ones within pi/8 of it, the same on
// both sides; the volley count starts again in states 2 and 7 only; eight
// small jellyfish in the boss's generator; the spread's tip angles reach 0
// and 2 pi unwrapped. A player's shots wear it down to its kill after the
// cycle.
TEST_F(CaveAndJellyfish, AJellyfishCycleLasts34AndAHalfSecondsWithSixteenStraightAndThirtyTwoSpreadBolts) {
  BossJellyfish2* boss = jellyfishBoss();
  const int32_t uid = boss->objectUID;
  ASSERT_TRUE(run(2));
  BossJellyfish2* copy = copyOf(boss);
  ASSERT_NE(copy, nullptr);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(boss->tentacle(i), nullptr);
    EXPECT_NE(copy->tentacle(i), nullptr);
  }
  std::map<int32_t, float> headings;  // by bolt
  std::map<int32_t, int32_t> boltState;
  std::vector<std::pair<int32_t, int32_t>> volleyAtEntry;
  int school = 0;
  float tipTop = -1.0f, tipBottom = -1.0f;
  int32_t lastPhase = -1, lastCount = -1;
  // Every bolt fired, also one whose tip lies beyond the view and that ends
  // at once: the server's registrations.
  Census fired;
  h.serverRole().traceRecorder = &fired;
  int firedStraight = -1;
  const auto bolts = [&] {
    return int(std::count(fired.registered.begin(), fired.registered.end(), BulletBolt5::staticClass()));
  };
  // The first 36 s without hits, then the shots.
  std::vector<Entry> entries = fight<BossJellyfish2>(uid, int(36.0 / kStep), 0, 0, [&](BossJellyfish2& b) {
    // A volley's repeats wait in state 0 for the volley's state.
    const int32_t phase = b.state == BossJellyfish2::STATE_REST ? b.stateGoto : b.state;
    if (phase != lastPhase || b.volleyCount != lastCount) {
      lastPhase = phase;
      lastCount = b.volleyCount;
      volleyAtEntry.push_back({phase, b.volleyCount});
      if (phase == BossJellyfish2::STATE_RISE_OUT && firedStraight < 0) firedStraight = bolts();
      if (phase == BossJellyfish2::STATE_SPRAY && b.volleyCount == 1) {
        tipTop = b.tentacle(0)->tipAngle.value;
        tipBottom = b.tentacle(1)->tipAngle.value;
      }
    }
    for (BulletBolt* bolt : allIn<BulletBolt>(server->enemyBulletLayer))
      if (!headings.count(bolt->objectUID)) {
        headings[bolt->objectUID] = bolt->heading;
        boltState[bolt->objectUID] = phase;
      }
    for (EnemyGenerator* g : allIn<EnemyGenerator>(&b))
      school = std::max(school, countIn<Jellyfish1>(g) + countIn<Jellyfish1>(g->reserveContainer.get()));
  });
  h.serverRole().traceRecorder = nullptr;
  EXPECT_EQ(firedStraight, 16);
  EXPECT_EQ(bolts() - firedStraight, 32);
  for (const auto& [bolt, heading] : headings) {
    if (boltState[bolt] == BossJellyfish2::STATE_VOLLEY) {
      // Along pi as the call carries it.
      EXPECT_EQ(heading, Wire::float16Value(kPi));
    } else {
      EXPECT_EQ(boltState[bolt], BossJellyfish2::STATE_SPRAY);
      EXPECT_LE(std::fabs(heading - kPi), kPi / 8.0f + 1e-5f);
    }
    if (BulletBolt* copyBolt = h.onClient<BulletBolt>(0, bolt)) { EXPECT_EQ(copyBolt->heading, heading); }
  }
  EXPECT_EQ(school, 8);
  EXPECT_EQ(tipTop, 0.0f);
  EXPECT_FLOAT_EQ(tipBottom, 2.0f * kPi);
  // The cycle: from the first entry of state 1 to the next.
  int first = -1, second = -1;
  for (const Entry& e : entries)
    if (e.state == BossJellyfish2::STATE_RISE_IN) (first < 0 ? first : second) = e.frame;
  ASSERT_GT(second, 0);
  // Seventeen waits, each of which may end a frame late.
  EXPECT_NEAR(seconds(second - first), 34.5, 17 * kStep);
  // The count runs 1 to 4 and 1 to 8 from the 0 of states 2 and 7.
  std::vector<std::pair<int32_t, int32_t>> expected = {{BossJellyfish2::STATE_RISE_IN, 0},
                                                       {BossJellyfish2::STATE_REACH_UP, 0}};
  for (int i = 1; i <= 4; ++i) expected.push_back({BossJellyfish2::STATE_VOLLEY, i});
  for (int32_t s : {BossJellyfish2::STATE_RISE_OUT, BossJellyfish2::STATE_SCHOOL, BossJellyfish2::STATE_SWIM_IN})
    expected.push_back({s, 4});
  expected.push_back({BossJellyfish2::STATE_SPREAD, 0});
  for (int i = 1; i <= 8; ++i) expected.push_back({BossJellyfish2::STATE_SPRAY, i});
  expected.push_back({BossJellyfish2::STATE_RISE_OUT_2, 8});
  expected.push_back({BossJellyfish2::STATE_RISE_IN, 8});
  ASSERT_GE(volleyAtEntry.size(), expected.size());
  const std::vector<std::pair<int32_t, int32_t>> seen(volleyAtEntry.begin(), volleyAtEntry.begin() + long(expected.size()));
  EXPECT_EQ(seen,
            expected);
  // Then the shots: 1000 every 0.1 s on the body sphere.
  fight<BossJellyfish2>(uid, int(30.0 / kStep), 6, 1000, [](BossJellyfish2&) {});
  EXPECT_EQ(h.onServer<BossJellyfish2>(uid), nullptr) << "the shots did not wear the boss down";
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

// The same hit takes 1.25 times as much on the weak spot as on the body.
TEST_F(CaveAndJellyfish, TheWeakSpotTakesAQuarterMoreOfTheSameHit) {
  BossJellyfish2* boss = jellyfishBoss();
  ASSERT_TRUE(run(int(5.5 / kStep)));
  GameObject* bullet = shot(0.0f);
  ASSERT_TRUE(run(2));
  const int32_t full = boss->health;
  hitSphere(boss, bullet, 1000, 0);
  ASSERT_TRUE(run(1));
  const int32_t body = full - boss->health;
  hitSphere(boss, bullet, 1000, 1);
  ASSERT_TRUE(run(2));
  EXPECT_EQ(body, 1000);
  EXPECT_EQ(full - body - boss->health, 1250);
  EXPECT_EQ(copyOf(boss)->health, boss->health);
}

// A tentacle given a new target in the middle of a glide starts from where
// it is; its curve starts at its root.
TEST_F(CaveAndJellyfish, ATentacleGivenANewSegmentMidGlideStartsFromWhereItIs) {
  h.asClient(0, [&] {
    JellyfishTentacle t;
    EXPECT_EQ(t.tipPoint.value.x, -t.w);
    EXPECT_EQ(t.tipAngle.value, kPi);
    t.local_setSegment(V3(100.0f, 200.0f, 0.0f), kPi / 2.0f, t.w / 3.0f, 0.5f);
    for (int i = 0; i < 60; ++i) t.tick(0.0, kStep);
    const V3 mid = t.tipPoint.value;
    EXPECT_GT(mid.y, 0.0f);
    EXPECT_LT(mid.y, 200.0f);
    t.local_setSegment(V3(0.0f, -200.0f, 0.0f), 0.0f, t.w / 3.0f, 0.5f);
    t.tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(t.tipPoint.value.x, mid.x);
    EXPECT_FLOAT_EQ(t.tipPoint.value.y, mid.y);
    MeshSkin* mesh = t.mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(mesh->columnCentres[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(mesh->columnCentres[0].y, 0.0f, 1e-3f);
  });
}

// The creator's steps on the server and the construct's run on the client
// register the same classes in the same order and draw the same values.
TEST_F(CaveAndJellyfish, EachBossIsBuiltAlikeOnBothRoles) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    Census onServer, onClient;
    h.serverRole().traceRecorder = &onServer;
    QelBase* boss = which == 0 ? static_cast<QelBase*>(caveBoss()) : static_cast<QelBase*>(jellyfishBoss());
    h.serverRole().traceRecorder = nullptr;
    h.clientRole(0).traceRecorder = &onClient;
    const bool arrived = h.runUntil([&] { return h.onClient<QelBase>(0, boss->objectUID) != nullptr; }, 10);
    ASSERT_TRUE(run(1));
    h.clientRole(0).traceRecorder = nullptr;
    ASSERT_TRUE(arrived);
    EXPECT_EQ(onClient.registered, onServer.registered);
    EXPECT_EQ(onClient.draws, onServer.draws);
    // The jellyfish's four wiggles and its satellite's type at least.
    if (which == 1) { EXPECT_GE(int(onServer.draws.size()), 5); }
  }
}

// The pollen fan draws an angle and a speed for each of its six shots and
// the star a heading, a reach and a delay for each of its five crystals,
// the same draws on both roles, which make the same shots.
TEST_F(CaveAndJellyfish, ThePollenFanAndTheCrystalStarDrawTheirValuesShotByShotAlikeOnBothRoles) {
  BossCave2* boss = caveBoss();
  ASSERT_TRUE(run(int(1.0 / kStep)));
  const auto count = [](const Census& c, double bound) {
    return int(std::count_if(c.draws.begin(), c.draws.end(),
                             [&](const Census::Draw& d) { return std::fabs(d.argument - bound) < 1e-6; }));
  };
  for (const int32_t kind : {BossCave2::ATTACK_POLLEN, BossCave2::ATTACK_STAR}) {
    SCOPED_TRACE(kind);
    Census onServer, onClient;
    h.serverRole().traceRecorder = &onServer;
    h.clientRole(0).traceRecorder = &onClient;
    h.asServer([&] { boss->attack(V3(0.0f, 50.0f, 0.0f), kind); });
    const bool same = run(3);
    h.serverRole().traceRecorder = nullptr;
    h.clientRole(0).traceRecorder = nullptr;
    ASSERT_TRUE(same);
    if (kind == BossCave2::ATTACK_POLLEN) {
      EXPECT_EQ(count(onServer, double(kPi)), 6);
      EXPECT_EQ(count(onServer, 200.0), 6);
      EXPECT_EQ(countIn<BulletPollen>(client->enemyBulletLayer), 6);
    } else {
      EXPECT_EQ(count(onServer, double(3.0f * kPi / 4.0f)), 5);
      EXPECT_EQ(count(onServer, double(0.4f)), 5);
      EXPECT_EQ(count(onServer, 0.5), 5);
      EXPECT_EQ(countIn<CrystalSmall>(copyOf(boss)), 5);
    }
    EXPECT_EQ(onClient.draws, onServer.draws);
  }
}

}  // namespace BossCaveAndJellyfishTest
