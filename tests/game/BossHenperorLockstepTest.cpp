// The Henperor's and the last Henterprise's fights in lock step under a
// scripted pilot's fire: the client's ship, its gun raised to power level
// 20, flies at the boss, dodges what it can and fires whenever the boss is
// in reach. In wave 49 its shots wear the Henperor down in each of its
// cycles until it falls, clearing the enemy shots, and the wave ends; in
// wave 119 they take the last Henterprise through its side changes, each
// stage crossed by a shot, to the kill and the wreck's end of the wave. The
// replicated worlds agree field by field after every net tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bosses/BossHenperor2.h"
#include "bosses/BossHenterpriseC.h"
#include "bosses/BossHenterprise.h"
#include "bosses/BossHenterpriseD.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace BossHenperorLockstepTest {

namespace {

constexpr double kStep = 1.0 / 30;

template <class T>
T* firstIn(QelBase* layer) {
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) return t;
  return nullptr;
}

// A solo game at a wave with the pilot's gun at level 20 and lives enough
// that the game does not end while the pilot learns the fight.
template <class Boss>
struct PilotedFight {
  explicit PilotedFight(int32_t wave, bool bSkilled = false) {
    if (bSkilled) {
      pilot.bReckonCourses = true;
      pilot.bAimAtCounting = true;
      pilot.bDodgeBodies = true;
      pilot.bTapFire = true;
      pilot.bMissilesAtBosses = true;
      pilot.bTakePickUps = true;
      pilot.bSeesShotSizes = true;
    }
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot()->getGameWorld();
    player = firstPlayer(h.serverRoot());
    h.asServer([&] {
      player->setLives(99);
      h.serverRoot()->getGameController()->setWave(wave);
    });
    bool powered = false;
    pilot.flyUntil(
        [&] {
          if (PlayerObject* ship = PlayerObject::of(player); !powered && ship && ship->getWeapon()) {
            h.asServer([&] { ship->setWeapon(ship->getWeaponType(), 20); });
            powered = true;
          }
          Boss* boss = firstIn<Boss>(server->enemyLayer);
          uid = boss ? boss->objectUID : 0;
          return powered && boss;
        },
        int(20 / kStep));
  }
  Boss* boss() { return h.onServer<Boss>(uid); }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep}};
  GameWorld* server = nullptr;
  PlayerInfo* player = nullptr;
  WavePilot pilot{h};
  int32_t uid = 0;
};

TEST(BossHenperorLockstep, ThePilotsShotsWearTheBossDownEveryCycleAndWinTheWave) {
  PilotedFight<BossHenperor2> fight(49);
  GameSessionHarness& h = fight.h;
  ASSERT_NE(fight.boss(), nullptr) << h.firstDifference.describe();
  // The health as each force field begins: the entrance's, then a cycle's later.
  std::vector<int32_t> healthAtField;
  int32_t last = fight.boss()->state;
  const bool cycled = fight.pilot.flyUntil(
      [&] {
        BossHenperor2* b = fight.boss();
        if (!b) return true;
        if (b->state != last && b->state == BossHenperor2::STATE_FORCE_FIELD) healthAtField.push_back(b->health);
        last = b->state;
        return healthAtField.size() >= 3;
      },
      int(60 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(cycled) << healthAtField.size() << " force fields";
  ASSERT_EQ(healthAtField.size(), 3u) << "killed within two cycles";
  for (size_t i = 1; i < healthAtField.size(); ++i)
    EXPECT_LT(healthAtField[i], healthAtField[i - 1]) << "worn down in cycle " << i;
  EXPECT_GT(fight.server->waveStats.shotsImpacted, 0);
  // The shots go on to the kill, which clears the enemy shots on both
  // sides, and the wave ends.
  const bool killed = fight.pilot.flyUntil([&] { return fight.boss() == nullptr; }, int(300 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(killed) << "health " << fight.boss()->health;
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(client->enemyBulletLayer->getChildCount(), 0);
  const bool done =
      fight.pilot.flyUntil([&] { return fight.server->state == GameWorld::GAMESTATE_WAVE_DONE; }, int(20 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  EXPECT_TRUE(done) << "state " << fight.server->state;
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

TEST(BossHenperorLockstep, TheLastHenterpriseChangesSidesUnderThePilotsFireAndFallsToIt) {
  // The pilot plans its place among what it reckons ahead, sees how far the
  // boss's glowing balls and bolts reach, takes pick-ups to win back the
  // power a lost ship costs, and sends missiles at the boss.
  PilotedFight<BossHenterpriseC> fight(119, true);
  GameSessionHarness& h = fight.h;
  ASSERT_NE(fight.boss(), nullptr) << h.firstDifference.describe();
  int changes = 0, wantedChanges = 2;
  int32_t last = fight.boss()->state, lastStage = 0, lastHealth = fight.boss()->health;
  std::vector<int32_t> hitIn;
  const auto watch = [&] {
    BossHenterpriseC* b = fight.boss();
    if (!b) return true;
    if (b->health < lastHealth && std::find(hitIn.begin(), hitIn.end(), b->state) == hitIn.end())
      hitIn.push_back(b->state);
    if (b->state != last && b->state == BossHenterpriseC::SIDE_CHANGE) ++changes;
    last = b->state;
    lastStage = b->damageStage;
    lastHealth = b->health;
    return changes >= wantedChanges;
  };
  // Its fire alone takes the boss through two side changes, then on to the
  // kill, all within fifteen minutes.
  const int start = h.frames;
  const bool changed = fight.pilot.flyUntil(watch, int(900 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(changed) << changes << " side changes, health " << lastHealth << ", stage " << lastStage;
  EXPECT_EQ(fight.boss()->damageStage, 2);
  EXPECT_GE(hitIn.size(), 3u) << "hit in its entrance, charge and beam";
  // On through the last two sides to the last stage, where the pilot's
  // shots make the kill: it clears the enemy shots on both sides and the
  // burning wreck ends the wave.
  wantedChanges = 1000;
  const bool killed = fight.pilot.flyUntil(watch, int(900 / kStep) - (h.frames - start));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(killed) << changes << " side changes, health " << lastHealth << ", stage " << lastStage;
  EXPECT_EQ(changes, 4);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(h.clientRoot(0)->getGameWorld()->enemyBulletLayer->getChildCount(), 0);
  EXPECT_NE(firstIn<BossHenterpriseD>(fight.server->enemyLayer), nullptr);
  const bool done =
      fight.pilot.flyUntil([&] { return fight.server->state == GameWorld::GAMESTATE_WAVE_DONE; }, int(20 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  EXPECT_TRUE(done) << "state " << fight.server->state;
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace

}  // namespace BossHenperorLockstepTest
