// The game controller's world operations: damage to every enemy at once, the
// drop point, the chapter's background and the medals of a save point.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/RuntimeClassManager.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "ingame/ContextBackground.h"
#include "ingame/StarfieldBackground.h"
#include "world/CameraRailNode.h"
#include "world/PlanetData.h"
#include "world/CurrentProfile.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/HitSphere.h"
#include "world/PlanetScenery.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "world/QelObjectRef.h"

namespace WorldOperationsTest {

namespace {

constexpr float kPi = 3.1415927f;

// Counts the damage it is dealt.
class Target : public GameObject {
 public:
  // Records every call, so the tests can tell one hit from two. bCapped starts true and turns
  // false at the first uncapped hit; it also stays true when no hit comes, so it means something
  // only beside a check of hits.
  int32_t damage(GameObject*, int32_t amount, uint32_t, bool capped, V3, HitSphere*) override {
    hits.push_back(amount);
    bCapped = bCapped && capped;
    return amount;
  }
  std::vector<int32_t> hits;
  bool bCapped = true;
};

int32_t medalTally(const GameController& gc, size_t medal) { return gc.progress.medals[medal]; }

}  // namespace

TEST(DamageAllEnemies, AnOwnerOfConsecutiveSpheresOnceObstaclesBlockAndOffScreenHarmlessOrDisabledAreSkipped) {
  // The calls to the spheres travel by class index.
  RuntimeClassManager::getInstance()->buildClassArray();
  NetRole server(2, true, u"damage", 1.0, u"server", 0.05);
  GameController gc;
  Target a, b, c, offScreen, harmless, disabled;
  harmless.bHarmless = true;
  struct Entry {
    Target* owner;
    bool bObstacle, bOnScreen, bEnabled;
  };
  // The order matters. The first two entries are one run of a's spheres and deal one hit; the
  // fifth comes after spheres of other owners and deals the second, hence {7, 7}. The four targets
  // that must stay unhurt each differ from a hittable entry in a single property: c is an
  // obstacle, the others are off screen, harmless by their owner's flag, or disabled.
  const Entry list[] = {{&a, false, true, true},         {&a, false, true, true},     {&b, false, true, true},
                        {&c, true, true, true},          {&a, false, true, true},     {&offScreen, false, false, true},
                        {&harmless, false, true, true},  {&disabled, false, true, false}};
  for (const Entry& e : list) {
    // Registered, for the calls to them; the role deletes them.
    auto* s = new HitSphere();
    server.registerObject(s);
    s->owner.set(e.owner);
    s->bObstacle = e.bObstacle;
    s->bOnScreen = e.bOnScreen;
    s->bEnabled = e.bEnabled;
    gc.enemyHitSphereList.addChild(new QelObjectRef(s));
  }
  gc.local_damageAllEnemies(nullptr, 7, 0, V3());
  EXPECT_EQ(a.hits, (std::vector<int32_t>{7, 7})) << "again after the obstacle's owner came between";
  EXPECT_EQ(b.hits, (std::vector<int32_t>{7}));
  EXPECT_TRUE(a.bCapped && b.bCapped);
  for (Target* t : {&c, &offScreen, &harmless, &disabled}) EXPECT_TRUE(t->hits.empty());
  // Empties the list while the role, declared before the controller and so destroyed after it,
  // still holds the spheres.
  gc.enemyHitSphereList.releaseChildren();
}

TEST(DropPoint, FiftyOutsideTheNominalFieldWithin22AndAHalfDegreesOfTheTravelByCameraDistanceAlone) {
  struct Case {
    float direction, cameraDistance;
  };
  // Both directions point straight at an edge, and 22.5 degrees to either side still meets that
  // same edge. At distance 1 and direction 0 the point is at x = 450 and strays at most about 186
  // in y, short of the top at 290.
  for (const Case& c : {Case{kPi / 2, 1.0f}, Case{kPi / 2, 3.0f}, Case{0.0f, 1.0f}}) {
    GameController gc;
    gc.backgroundDirection.set(c.direction);
    gc.cameraDistance = c.cameraDistance;
    // A zoom other than 1 shows that it has no influence: at camera distance 1 the top stays at
    // 240 + 50 = 290.
    gc.debugZoom = 2.0f;
    const float top = 240.0f * c.cameraDistance + 50.0f, right = 400.0f * c.cameraDistance + 50.0f;
    // Both start outside the permitted range of about 0.39 either way, so the first point replaces
    // them.
    float smallest = 1.0f, largest = -1.0f;
    for (int i = 0; i < 200; ++i) {
      const V3 p = gc.getDropPoint(false);
      // No wrap-around is needed: the directions used, with the spread added, stay well inside
      // atan2's range of -pi to pi.
      const float off = std::atan2(p.y, p.x) - c.direction;
      smallest = std::min(smallest, off);
      largest = std::max(largest, off);
      if (c.direction == 0.0f)
        EXPECT_FLOAT_EQ(p.x, right);
      else
        EXPECT_NEAR(p.y, top, 1e-3f);
    }
    EXPECT_GE(smallest, -kPi / 8 - 1e-5f);
    EXPECT_LE(largest, kPi / 8 + 1e-5f);
    // Guards against a spread that is too narrow, which the two bounds above would accept. If the
    // angles are uniform, a tenth of them fall beyond pi / 10 on each side, so 200 points
    // practically cannot miss either tail.
    EXPECT_LT(smallest, -kPi / 10) << "the spread is used";
    EXPECT_GT(largest, kPi / 10);
  }
}

TEST(ChapterBackground, TheSetUpSendsTheChaptersStylesToTheBackground) {
  for (int32_t chapter : {1, 4, 6, 8, 11}) {
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
    // Set before the start, since the session takes its first chapter from the profile.
    h.profile().startChapter = chapter;
    h.start();
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    // The client's controller has to agree as well, so the styles must have reached it within the
    // ten frames.
    for (GameController* gc : {h.serverRoot()->getGameController(), h.clientRoot(0)->getGameController()}) {
      // Chapters count from 1 and planets from 0: chapter 4 is planet 3.
      EXPECT_EQ(gc->sceneryPlanet, chapter - 1);
      EXPECT_EQ(gc->contextBackground->getSceneryStyle(), planetSceneryStyle(chapter - 1)) << chapter;
      EXPECT_EQ(static_cast<ContextBackground*>(gc->contextBackground)->starfield->style, 4) << "no space background switched on";
      // Chapters 4, 6, 8 and 11 fly planets with level files.
      if (PlanetData::getLevelFile(chapter - 1).empty()) {
        EXPECT_EQ(gc->level, nullptr) << chapter;
      } else {
        ASSERT_NE(gc->level, nullptr) << chapter;
        EXPECT_EQ(gc->level->getLoadedPlanet(), chapter - 1);
        EXPECT_EQ(gc->level->findCameraRailNodeForWave(10)->waveIndex, 10) << "the generator's rail";
      }
    }
  }
}

TEST(Medals, RatiosInSinglePrecisionChapterAndMissionMedalsAndTheBonus) {
  struct Case {
    const char* what;
    int32_t gameType;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*prepare)(GameController&);
    bool bChapter, bMission;
    std::vector<int32_t> medals;
  };
  // The food rows bracket the cut: 9 of 10 is 0.9 and earns nothing, 10 of 11 is about 0.909 and
  // earns medal 3. Nine of nine coins has a perfect ratio and still earns nothing, so the count
  // matters too. A life lost removes medal 5 from the mission rows. Medal numbers must be listed
  // in ascending order, as the loop below collects them.
  const Case cases[] = {
      {"9 of 10 food", 0, [](GameController& gc) { gc.waveStats.foodSpawned = 10, gc.waveStats.foodCollected = 9; },
       false, false, {}},
      {"10 of 11 food", 0, [](GameController& gc) { gc.waveStats.foodSpawned = 11, gc.waveStats.foodCollected = 10; },
       false, false, {3}},
      {"9 of 9 coins is too few", 0, [](GameController& gc) { gc.waveStats.coinsSpawned = gc.waveStats.coinsCollected = 9; },
       false, false, {}},
      {"40 at once", 0, [](GameController& gc) { gc.waveStats.largestMultikill = 40; }, false, false, {0}},
      {"a clean chapter without power-ups", 0, [](GameController& gc) { gc.planetStats.livesLost = 0; }, true, false,
       {5, 6, 7}},
      {"power-ups seen, none taken", 0, [](GameController& gc) { gc.planetStats.powerupsSpawned = 2; }, true, false,
       {5, 6, 7, 8}},
      {"a mission from a later chapter", 0, [](GameController& gc) { gc.missionStats.wavesFlown = 60, gc.planetStats.livesLost = 1; },
       true, true, {6, 7, 12}},
      {"the whole mission", 0,
       [](GameController& gc) { gc.missionStats.wavesFlown = 119, gc.missionStats.missilesUsed = 1, gc.planetStats.livesLost = 1; },
       true, true, {6, 7, 10, 11, 12}},
      {"two players", 1, [](GameController& gc) { gc.waveStats.largestMultikill = 40; }, true, true, {}},
  };
  for (const Case& c : cases) {
    GameSessionHarness h({.gameType = c.gameType, .clients = c.gameType == 1 ? 2 : 1, .timeStep = 1.0 / 60});
    h.start();
    GameController* gc = h.serverRoot()->getGameController();
    ProfileData& profile = CurrentProfile::get();
    gc->difficulty = 1;
    // Cleared after the start and before prepare, so that a row's medals depend only on the values
    // it sets and the defaults.
    gc->waveStats = gc->planetStats = gc->missionStats = Stats();
    gc->progress = MissionProgress();
    c.prepare(*gc);
    h.asServer([&] { gc->awardMedals(c.bChapter, c.bMission); });
    std::vector<int32_t> earned;
    for (int32_t k = 0; k < ProfileData::kMedals; ++k) {
      const int32_t n = medalTally(*gc, size_t(k));
      // Difficulty 1, set above, selects the second block of kMedals counts in the profile. The
      // two-player game must leave that block at zero.
      EXPECT_EQ(profile.medalCounts[ProfileData::kMedals + k].value, c.gameType == 0 ? n : 0) << c.what << " " << k;
      // Only a tally of exactly 1 counts as earned, so a medal awarded twice would be missing from
      // the list and fail the comparison.
      if (n == 1) earned.push_back(k);
    }
    EXPECT_EQ(earned, c.medals) << c.what;
    // The medal bonus (kind 11) once when any medal was earned.
    EXPECT_EQ(gc->progress.bonuses[PlayerInfo::BONUS_MEDALS], c.medals.empty() ? 0 : 1) << c.what;
  }
}

}  // namespace WorldOperationsTest
