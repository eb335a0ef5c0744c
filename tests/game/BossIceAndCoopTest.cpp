// The ice boss and the coop boss as their creators make them in a solo game
// with one client compared after every net tick: the cubes that a part's
// picture gives; the fly-in, the settled cubes that can be shot away and the
// boss that goes with its last cube; the ice fight's states on the server's
// clock and its hazards; the coop boss's cycle of bursts, its stage drops
// and its death.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "base/IntRect.h"
#include "base/StringUtils.h"
#include "bosses/BossCoop2.h"
#include "bosses/BossIce2.h"
#include "bosses/IceCube.h"
#include "bullets/BulletForceField.h"
#include "engine/ResourceManager.h"
#include "enemies/CornEnemy3.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/IceRock1.h"
#include "enemies/MorblingEnemy1.h"
#include "enemies/MorblingFrozen.h"
#include "enemies/MorbletZapper1.h"
#include "enemies/Thunder.h"
#include "fx/EffectHooks.h"
#include "file/FileSettings.h"
#include "fx/SparkEffect.h"
#include "game/HazardGame.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "ship/Satellite.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/WavePilot.h"
#include "object/RoleRecorder.h"
#include "rpc/BossCoop2RPCTable.h"
#include "rpc/BossIce2RPCTable.h"
#include "rpc/WorldRPCTable.h"
#include "support/game/IceBossPictures.h"

namespace BossIceAndCoopTest {

namespace {

constexpr double kStep = 1.0 / 60;

// The objects of class T anywhere under the node.
template <class T>
int countIn(QelBase* node) {
  int n = 0;
  for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    n += dynamic_cast<T*>(it.get<QelBase>()) ? 1 : 0;
    n += countIn<T>(it.get<QelBase>());
  }
  return n;
}

template <class T>
std::vector<T*> allIn(QelBase* node) {
  std::vector<T*> out;
  for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) out.push_back(t);
    for (T* t : allIn<T>(it.get<QelBase>())) out.push_back(t);
  }
  return out;
}

// The members of a generator: released (its children) and waiting.
template <class T>
int membersOf(EnemyGenerator* g) {
  return countIn<T>(g) + (g->reserveContainer.get() ? countIn<T>(g->reserveContainer.get()) : 0);
}

using IcePictures = IceBossPictures;

class BossIceAndCoop : public hazardtest::HazardGameOf<> {
 protected:
  void SetUp() override {
    HazardGameOf::SetUp();
    pictures = std::make_unique<IcePictures>();
    // Each drawing machine's own: a cube's turn and animation frame, the
    // coop boss's hit wobble (both in their state's bytes as well).
    h.comparer.ignoredOfClass[IceCube::staticClass()] = {"rotation.z", "pSkin", "(state bytes)"};
    h.comparer.ignoredOfClass[BossCoop2::staticClass()] = {"scale.x", "scale.y", "(state bytes)"};
    // The coop boss's spheres follow its wobble; the docking aid's look.
    h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin", "(state bytes)"};
    // A frozen morbling's spin.
    h.comparer.ignoredOfClass[MorblingFrozen::staticClass()] = {"rotation.z", "(state bytes)"};
    h.comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
  }
  
  // The creator's steps of the placeholders.
  BossIce2* iceBoss() {
    return h.createOnServer<BossIce2>([](BossIce2& b) { b.construct(); },
                                      [&](BossIce2* b) { server->enemyLayer->sendAddChild(b); });
  }
  BossCoop2* coopBoss() {
    return h.createOnServer<BossCoop2>([](BossCoop2& b) { b.construct(); }, [&](BossCoop2* b) {
      server->enemyLayer->sendAddChild(b);
      b->navigator->setPosition(V3(0.0f, 40.0f, 0.0f), 0.0f, nullptr);
    });
  }
  bool run(int frames) {
    const bool same = !h.runFrames(frames);
    EXPECT_TRUE(same) << h.firstDifference.describe();
    return same;
  }
  double seconds(int frames) const { return double(frames) * kStep; }
  // Runs until the predicate holds; the frames it took.
  int framesUntil(const std::function<bool()>& done, int most) {
    const int from = h.frames;
    EXPECT_TRUE(h.runUntil(done, most)) << h.firstDifference.describe();
    return h.frames - from;
  }

  std::unique_ptr<IcePictures> pictures;
};

}  // namespace

TEST(IceBossPicture, CubesComeFromOffCheckerboardPixelsAboveTheAlphaFloor) {
  MemoryImageFile picture(8, 4);
  for (int i = 0; i < 32; ++i) picture.pImageData[i] = 0;
  const auto put = [&](int x, int y, uint32_t alpha) { picture.pImageData[y * 8 + x] = (alpha << 24) | 0xFFFFFFu; };
  const IntRect rect{0, 0, 4, 8};
  // Nothing clear gives a cube.
  EXPECT_TRUE(BossIce::cubesOf(picture, rect, 80.0f, 40.0f).empty());
  put(1, 0, 64);   // at the floor: none
  put(3, 0, 65);   // just above: the smallest size
  put(2, 0, 255);  // on the checkerboard: none
  put(0, 1, 255);  // the left column, second row
  put(7, 0, 255);  // the top right corner
  put(5, 3, 255);  // on the checkerboard: none
  put(7, 2, 255);  // the right column, third row
  const std::vector<BossIce::CubePlace> cubes = BossIce::cubesOf(picture, rect, 80.0f, 40.0f);
  ASSERT_EQ(cubes.size(), 4u);
  // Rows outer, columns inner; x from -w/2 by the column, y from +h/2 down.
  EXPECT_FLOAT_EQ(cubes[0].x, -40.0f + 3.0f / 8.0f * 80.0f);
  EXPECT_FLOAT_EQ(cubes[0].y, 20.0f);
  EXPECT_FLOAT_EQ(cubes[0].size, 0.35f + 0.65f / 191.0f);
  EXPECT_FLOAT_EQ(cubes[1].x, -40.0f + 7.0f / 8.0f * 80.0f);
  EXPECT_FLOAT_EQ(cubes[1].size, 1.0f);
  EXPECT_FLOAT_EQ(cubes[2].x, -40.0f);
  EXPECT_FLOAT_EQ(cubes[2].y, 20.0f - 1.0f / 4.0f * 40.0f);
  EXPECT_FLOAT_EQ(cubes[3].y, 20.0f - 2.0f / 4.0f * 40.0f);
  // A rectangle beyond the picture reads only what the picture holds.
  const std::vector<BossIce::CubePlace> clamped = BossIce::cubesOf(picture, IntRect{4, -2, 9, 12}, 80.0f, 40.0f);
  ASSERT_EQ(clamped.size(), 2u);
  EXPECT_FLOAT_EQ(clamped[0].x, -40.0f + 3.0f / 8.0f * 80.0f);
  EXPECT_FLOAT_EQ(clamped[0].y, 20.0f - 2.0f / 11.0f * 40.0f);
  EXPECT_FLOAT_EQ(clamped[1].y, 20.0f - 4.0f / 11.0f * 40.0f);
}

TEST_F(BossIceAndCoop, CubesSwirlInUnhittableSettleAndTheBossGoesWithTheLastGivingOnlyTheirPoints) {
  BossIce2* boss = iceBoss();
  ASSERT_TRUE(run(2));
  BossIce2* copy = copyOf(boss);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(boss->bCountsAsEnemy);
  EXPECT_TRUE(boss->bCountsForWave);
  std::vector<IceCube*> cubes = allIn<IceCube>(boss->cubes());
  ASSERT_EQ(int(cubes.size()), 5 * IcePictures::kCubesPerPart);
  EXPECT_EQ(countIn<IceCube>(copy->cubes()), 5 * IcePictures::kCubesPerPart);
  for (IceCube* cube : cubes) {
    EXPECT_EQ(cube->state, IceCube::STATE_FLY_IN);
    EXPECT_FALSE(ChildIterator(&cube->hitSpheres).get<HitSphere>()->bEnabled);
    EXPECT_FALSE(copyOf(cube) && ChildIterator(&copyOf(cube)->hitSpheres).get<HitSphere>()->bEnabled);
  }
  // Far out at the start of the fly-in, on the anchor at its end.
  EXPECT_GT(std::hypot(cubes[0]->position.x - cubes[0]->anchor.x, cubes[0]->position.y - cubes[0]->anchor.y), 300.0f);
  ASSERT_TRUE(run(int(8.2 / kStep)));
  for (IceCube* cube : cubes) {
    EXPECT_EQ(cube->state, IceCube::STATE_SETTLED);
    EXPECT_TRUE(ChildIterator(&cube->hitSpheres).get<HitSphere>()->bEnabled);
    EXPECT_EQ(cube->position.x, cube->anchor.x);
  }
  PlayerInfo* player = firstPlayer();
  GameObject* bullet = shot(0.0f);
  ASSERT_TRUE(run(2));
  const int32_t before = player->score;
  for (IceCube* cube : cubes) hit(cube, bullet, 1000, cube->position);
  ASSERT_TRUE(run(3));
  EXPECT_EQ(player->score - before, int32_t(cubes.size()) * GameObject::calcFinalPoints(1000, server->difficulty));
  EXPECT_EQ(countIn<BossIce2>(server->enemyLayer), 0);
  EXPECT_EQ(countIn<BossIce2>(client->enemyLayer), 0);
}

// Each cube's part, offset and size, in the container's order.
std::vector<float> cubeSetupsOf(BossIce2* boss) {
  std::vector<float> out;
  for (IceCube* cube : allIn<IceCube>(boss->cubes()))
    out.insert(out.end(), {float(cube->partIndex), cube->anchorOffset[0], cube->anchorOffset[1], cube->scale.x});
  return out;
}

// In high-resolution mode the texture holds a picture twice the size, its
// skins' rectangles twice as large: the cubes still come from the base
// picture, the same on a peer in either mode.
TEST_F(BossIceAndCoop, TheHighResolutionIceBossHasTheCubesOfTheNormalOne) {
  auto* lut = dynamic_cast<Texture*>(qelCore->pResourceManager->find(true, u"bossIceLUT"));
  ASSERT_NE(lut, nullptr);
  // A fainter corner pixel in each part, so that the sizes differ too.
  MemoryImageFile& normal = *lut->pSavedSourceData;
  for (Skin* skin : lut->skins) {
    const IntRect r = static_cast<Quad*>(skin)->pixelRect;
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    normal.pImageData[(cy - 1) * normal.width + cx - 1] = 0x90FFFFFFu;
  }
  BossIce2* first = iceBoss();
  ASSERT_TRUE(run(1));
  const std::vector<float> expected = cubeSetupsOf(first);
  ASSERT_EQ(expected.size(), size_t(4 * 5 * IcePictures::kCubesPerPart));

  // The base picture where the texture's file is, the high-resolution one in the texture.
  const std::string path = testing::TempDir() + "ice-boss-base.tga";
  const std::vector<uint8_t> bytes = normal.tgaBytes();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  auto* doubled = new MemoryImageFile(normal.width * 2, normal.height * 2);
  for (int y = 0; y < doubled->height; ++y)
    for (int x = 0; x < doubled->width; ++x)
      doubled->pImageData[y * doubled->width + x] = normal.pImageData[(y / 2) * normal.width + x / 2];
  const UString oldName = lut->fileName;
  lut->fileName = fromUtf8(path);
  lut->pSavedSourceData = doubled;
  for (Skin* skin : lut->skins) {
    IntRect& r = static_cast<Quad*>(skin)->pixelRect;
    r = IntRect{r.left * 2, r.top * 2, r.bottom * 2, r.right * 2};
  }
  fileSettings().hq2x = 2;
  BossIce2* second = iceBoss();
  const bool ran = run(1);
  fileSettings().hq2x = 1;
  for (Skin* skin : lut->skins) {
    IntRect& r = static_cast<Quad*>(skin)->pixelRect;
    r = IntRect{r.left / 2, r.top / 2, r.bottom / 2, r.right / 2};
  }
  lut->fileName = oldName;
  ASSERT_TRUE(ran);
  EXPECT_EQ(cubeSetupsOf(second), expected);
  EXPECT_EQ(cubeSetupsOf(copyOf(second)), expected);
}

TEST_F(BossIceAndCoop, TheIceFightKeepsItsTimesAndRotationAndItsHazardsCountNoKill) {
  BossIce2* boss = iceBoss();
  ASSERT_TRUE(run(1));
  // homePosition: 0.05 of the logical 480 above the middle.
  EXPECT_FLOAT_EQ(boss->navigator->position.y, 24.0f);
  EXPECT_EQ(countIn<Satellite>(server->satelliteLayer), 1);
  const int born = h.frames - 1;
  const int toStar = framesUntil([&] { return boss->state == BossIce2::STATE_STAR; }, 600);
  EXPECT_NEAR(seconds(toStar + 1), 7.0, 2 * kStep);
  EXPECT_EQ(countIn<Thunder>(boss), BossIce2::kStarBolts);
  framesUntil([&] { return boss->state == BossIce2::STATE_MOVE; }, 400);
  EXPECT_NEAR(seconds(h.frames - born), 10.0, 2 * kStep);
  std::vector<int32_t> attacks;
  int stars = 1;
  int32_t last = boss->state;
  const bool ran = !h.runUntil(
      [&] {
        if (boss->state != last) {
          last = boss->state;
          if (last == BossIce2::STATE_STAR) ++stars;
          if (last > BossIce2::STATE_STAR) attacks.push_back(last);
          if (last == BossIce2::STATE_CURTAIN) {
            std::vector<EnemyGenerator*> generators = allIn<EnemyGenerator>(boss);
            EXPECT_FALSE(generators.empty());
            if (!generators.empty()) {
              EXPECT_EQ(membersOf<Thunder>(generators.back()), BossIce2::kCurtainBolts);
              // Six columns from -0.8 w to 0.8 w, each bolt's ends within
              // 0.2 w of its own: from above the field down to its bottom.
              std::vector<Thunder*> bolts = allIn<Thunder>(generators.back());
              for (Thunder* t : allIn<Thunder>(generators.back()->reserveContainer.get())) bolts.push_back(t);
              const float w = server->getPlayfieldRect().right, top = server->getPlayfieldRect().top;
              std::vector<float> starts;
              for (Thunder* t : bolts) {
                V3 start, end;
                t->boltPath.getVertex(0, &start, nullptr);
                t->boltPath.getVertex(1, &end, nullptr);
                EXPECT_NEAR(start.y, 1.15f * top, 0.01f);
                EXPECT_NEAR(end.y, -top, 0.01f);
                starts.push_back(start.x);
                EXPECT_LE(std::fabs(end.x - start.x), 0.4f * w + 0.01f);
              }
              EXPECT_EQ(starts.size(), size_t(BossIce2::kCurtainBolts));
              // In the order made: the first released at once, the rest waiting.
              for (size_t i = 0; i < starts.size() && i < size_t(BossIce2::kCurtainBolts); ++i) {
                EXPECT_LE(std::fabs(starts[i] - (-0.8f * w + 1.6f * w * float(i) / 5.0f)), 0.2f * w + 0.01f) << i;
              }
            }
          }
          if (last == BossIce2::STATE_ROCK_VOLLEY) {
            std::vector<EnemyGenerator*> generators = allIn<EnemyGenerator>(boss);
            if (!generators.empty()) {
              EXPECT_EQ(generators.back()->separationDelayMin, 0.5);
            }
          }
          if (last == BossIce2::STATE_FROZEN_FLIGHT) {
            std::vector<EnemyGenerator*> generators = allIn<EnemyGenerator>(boss);
            std::vector<MorblingFrozen*> flight = allIn<MorblingFrozen>(boss);
            if (!generators.empty())
              for (MorblingFrozen* m : allIn<MorblingFrozen>(generators.back()->reserveContainer.get())) flight.push_back(m);
            EXPECT_EQ(int(flight.size()), BossIce2::kMorblings);
            for (MorblingFrozen* m : flight) EXPECT_FALSE(m->bCountsAsEnemy);
          }
        }
        return h.frames - born >= int(45.0 / kStep);
      },
      int(40.0 / kStep));
  EXPECT_TRUE(ran || !h.firstDifference) << h.firstDifference.describe();
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(stars, 1);
  ASSERT_GE(attacks.size(), 3u) << "the moves take too long";
  EXPECT_EQ(attacks[0], BossIce2::STATE_CURTAIN);
  EXPECT_EQ(attacks[1], BossIce2::STATE_ROCK_VOLLEY);
  EXPECT_EQ(attacks[2], BossIce2::STATE_FROZEN_FLIGHT);
  EXPECT_EQ(server->waveStats.enemiesKilled, 0);
}

TEST_F(BossIceAndCoop, TheCoopCycleStartsAfterEightSecondsAndRepeatsEveryTwentySevenSeconds) {
  BossCoop2* boss = coopBoss();
  ASSERT_TRUE(run(1));
  EXPECT_TRUE(boss->bCountsForWave);
  EXPECT_TRUE(boss->bCountsAsEnemy);
  EXPECT_EQ(boss->maxHealth, 300000);
  const int born = h.frames - 1;
  framesUntil([&] { return countIn<MorblingEnemy1>(boss) > 0; }, 600);
  EXPECT_NEAR(seconds(h.frames - born), 8.0, 2 * kStep);
  // After the six bursts: 24 creatures, none a kill.
  ASSERT_TRUE(run(int(1.4 / kStep)));
  std::vector<MorblingEnemy1*> creatures = allIn<MorblingEnemy1>(boss);
  EXPECT_EQ(int(creatures.size()), 24);
  for (MorblingEnemy1* m : creatures) EXPECT_FALSE(m->bCountsAsEnemy);
  EXPECT_EQ(boss->repeatCount, 0);
  // The corn pairs (four bursts 1 s apart from 14.25 s), then the zappers
  // (eight from 22.25 s), then the force field at 29 s.
  ASSERT_TRUE(run(int((18.0 - 9.4) / kStep)));
  std::vector<CornEnemy3*> corn = allIn<CornEnemy3>(boss);
  EXPECT_EQ(int(corn.size()), 8);
  for (CornEnemy3* c : corn) {
    EXPECT_FALSE(c->bCountsAsEnemy);
    EXPECT_EQ(c->points, 1);
  }
  EXPECT_EQ(boss->repeatCount, 0);
  ASSERT_TRUE(run(int((24.3 - 18.0) / kStep)));
  EXPECT_EQ(countIn<MorbletZapper1>(boss), 32);
  EXPECT_EQ(boss->repeatCount, 0);
  EXPECT_EQ(countIn<BulletForceField>(server->enemyBulletLayer), 0);
  ASSERT_TRUE(run(int((29.6 - 24.3) / kStep)));
  EXPECT_EQ(countIn<BulletForceField>(server->enemyBulletLayer), 1);
  // The creatures of the first cycle are gone above the top; the next cycle's
  // first burst comes 27 s after the first.
  framesUntil([&] { return countIn<MorblingEnemy1>(boss) > 0; }, int(8.0 / kStep));
  // Each of the cycle's seventeen waits may end a frame late.
  EXPECT_NEAR(seconds(h.frames - born), 35.0, 18 * kStep);
  EXPECT_EQ(server->waveStats.enemiesKilled, 0);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(BossIceAndCoop, AHitFromStageZeroToTwoDropsOnceAndTheDeathPaysByDifficultyAndSparksOnlyAtHighDetail) {
  const EffectHooks::DetailFunction gameDetail = EffectHooks::detailSetting;
  // A hit deals 1, 1/2 or 1/3 of its damage by difficulty, and the kill pays
  // 300000 times 1, 3 or 9.
  const struct {
    int detail, difficulty, factor;
  } runs[] = {{1, 0, 1}, {0, 1, 3}, {1, 2, 9}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.detail);
    SCOPED_TRACE(r.difficulty);
    const int detail = r.detail;
    static int current = 1;
    current = detail;
    EffectHooks::detailSetting = [] { return current; };
    server->difficulty = client->difficulty = r.difficulty;
    BossCoop2* boss = coopBoss();
    // Past the first seconds of the wave, whose first kill earns a bonus.
    ASSERT_TRUE(run(int(5.5 / kStep)));
    PlayerInfo* player = firstPlayer();
    GameObject* bullet = shot(0.0f);
    ASSERT_TRUE(run(2));
    const int gifts = countIn<CollectibleGift>(server->dropLayer), atoms = countIn<CollectibleAtom>(server->dropLayer);
    const int satellites = countIn<Satellite>(server->satelliteLayer);
    hit(boss, bullet, 120000 * (r.difficulty + 1), boss->position);
    ASSERT_TRUE(run(2));
    EXPECT_EQ(boss->damageStage, 2);
    EXPECT_EQ(countIn<CollectibleGift>(server->dropLayer) - gifts, 1);
    EXPECT_EQ(countIn<CollectibleAtom>(server->dropLayer) - atoms, 1);
    EXPECT_EQ(countIn<Satellite>(server->satelliteLayer) - satellites, 1);
    const int sparks = countIn<SparkEffect>(client->effectLayer);
    // Extra lives out of the way of the kill's points.
    h.asServer([&] { player->nextExtraLifeScore = INT32_MAX; });
    h.asClient(0, [&] {
      if (auto* copy = h.onClient<PlayerInfo>(0, player->objectUID)) copy->nextExtraLifeScore = INT32_MAX;
    });
    const int32_t before = player->score;
    hit(boss, bullet, 1000000, boss->position);
    ASSERT_TRUE(run(2));
    EXPECT_EQ(player->score - before, 300000 * r.factor);
    EXPECT_EQ(countIn<SparkEffect>(client->effectLayer) > sparks, detail >= 1);
    EXPECT_EQ(countIn<Satellite>(server->satelliteLayer) - satellites, 2);
    ASSERT_TRUE(run(2));
  }
  server->difficulty = client->difficulty = 0;
  EffectHooks::detailSetting = gameDetail;
}

// A pilot's shots at each boss in lock step: the client's ship, its gun at
// power level 20, flies at the nearest enemy and fires, through 45 s of the
// ice fight and the coop boss's first cycle of 27 s from its start at 8 s.
TEST_F(BossIceAndCoop, ThePilotsShotsWearEachBossDownAlikeOnBothSides) {
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  PlayerInfo* player = firstPlayer();
  ASSERT_NE(player, nullptr);
  h.asServer([&] {
    player->setLives(99);
    PlayerObject* ship = PlayerObject::of(player);
    ship->setWeapon(ship->getWeaponType(), 20);
  });
  WavePilot pilot(h);
  // The ice boss: the pilot shoots settled cubes away, each a kill.
  BossIce2* ice = iceBoss();
  const int32_t iceUid = ice->objectUID;
  const int cubes = countIn<IceCube>(ice);
  const int32_t killed = server->waveStats.enemiesKilled;
  ASSERT_FALSE(pilot.flyUntil([] { return false; }, int(45.0 / kStep))) << "flown to the end";
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  const int left = h.onServer<BossIce2>(iceUid) ? countIn<IceCube>(h.onServer<BossIce2>(iceUid)) : 0;
  EXPECT_LT(left, cubes);
  // Each cube shot away a kill (the session's own wave has its kills too).
  EXPECT_GE(server->waveStats.enemiesKilled - killed, cubes - left);
  if (BossIce2* b = h.onServer<BossIce2>(iceUid)) h.asServer([&] { b->bDead = true; });
  ASSERT_TRUE(run(2));
  // The coop boss through its first cycle of bursts.
  BossCoop2* coop = coopBoss();
  const int32_t coopUid = coop->objectUID;
  const int32_t health = coop->health;
  ASSERT_FALSE(pilot.flyUntil([] { return false; }, int((8.0 + 27.0) / kStep))) << "flown to the end";
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  BossCoop2* after = h.onServer<BossCoop2>(coopUid);
  ASSERT_NE(after, nullptr);
  EXPECT_LT(after->health, health);
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace BossIceAndCoopTest

namespace BossIceAndCoopTest {

namespace {

// What a role registered, drew and sent while attached.
class Trace : public RoleRecorder {
 public:
  void onRegister(const QelBase& object) override { registered.push_back(object.getClass()); }
  void onCall(RPC&) override {}
  void onDraw(bool bFloat, double argument, double result) override { draws.push_back({bFloat, argument, result}); }
  void onSent(const ClassInfo& what) override { sent.push_back(&what); }
  struct Draw {
    bool bFloat;
    double argument, result;
    bool operator==(const Draw&) const = default;
  };
  std::vector<const ClassInfo*> registered, sent;
  std::vector<Draw> draws;
};

}  // namespace

// The creator's steps on the server and the construct's run on the client
// register the same classes in the same order and draw the same values, two
// for each cube; the client sends nothing, the server only the creator's own
// calls.
TEST_F(BossIceAndCoop, EachBossIsBuiltAlikeOnBothRolesAndTheClientSendsNothing) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    Trace onServer, onClient;
    h.serverRole().traceRecorder = &onServer;
    QelBase* boss = which == 0 ? static_cast<QelBase*>(iceBoss()) : static_cast<QelBase*>(coopBoss());
    h.serverRole().traceRecorder = nullptr;
    h.clientRole(0).traceRecorder = &onClient;
    const bool arrived = h.runUntil([&] { return h.onClient<QelBase>(0, boss->objectUID) != nullptr; }, 10);
    ASSERT_TRUE(run(1));
    h.clientRole(0).traceRecorder = nullptr;
    ASSERT_TRUE(arrived);
    EXPECT_EQ(onClient.registered, onServer.registered);
    EXPECT_EQ(onClient.draws, onServer.draws);
    // The client sends only its player's input.
    for (const ClassInfo* c : onClient.sent) EXPECT_EQ(c, RPC_PlayerInfo_setInput::staticClass());
    // The server only the creator's steps: the spawn, the construct, the
    // post-replicate pair, the addition to the layer (and the coop boss's
    // placement); nothing from within the construct.
    ASSERT_EQ(onServer.sent.size(), which == 0 ? 5u : 6u);
    EXPECT_EQ(onServer.sent[0], boss->getClass());
    EXPECT_EQ(onServer.sent[1], which == 0 ? RPC_BossIce2_construct::staticClass() : RPC_BossCoop2_construct::staticClass());
    if (which == 0) {
      const int cubes = countIn<IceCube>(static_cast<BossIce2*>(boss)->cubes());
      EXPECT_EQ(cubes, 5 * IcePictures::kCubesPerPart);
      // Two for each cube, the breath's start and the satellite's type.
      EXPECT_GE(int(onServer.draws.size()), 2 * cubes + 2);
    }
  }
}

}  // namespace BossIceAndCoopTest
