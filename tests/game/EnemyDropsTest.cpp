// What a dead enemy leaves behind: each drop kind's pick-up, the first hit
// among the alternatives 0 to 3 settling them, the power-up and gift limits
// per item, nothing off the screen, queued drops released as they are, the
// gift's weapon by planet and unlockables, and the drops on the client under
// the server's UIDs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "gfx/ScreenView.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleGift.h"
#include "pickups/CollectibleKey.h"
#include "session/MyRootObject.h"
#include "support/game/EverySide.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/RefusingRole.h"
#include "enemies/Enemy.h"
#include "world/GameWorld.h"
#include "world/GameServices.h"
#include "nav/Navigator.h"
#include "world/ProfileData.h"
#include "world/Wave.h"
#include "engine/ContextBlender.h"

namespace EnemyDropsTest {

namespace {

// A pick-up as the tests name it: "atom", "key", "food 3", "coin 2", "gift 10".
std::string nameOf(QelBase* o) {
  if (dynamic_cast<CollectibleAtom*>(o)) return "atom";
  if (dynamic_cast<CollectibleKey*>(o)) return "key";
  if (auto* f = dynamic_cast<CollectibleFood*>(o)) return "food " + std::to_string(f->foodType);
  if (auto* c = dynamic_cast<CollectibleCoin*>(o)) return "coin " + std::to_string(c->coinType);
  if (auto* g = dynamic_cast<CollectibleGift*>(o)) return "gift " + std::to_string(g->giftKind);
  return o ? "another object" : "none";
}

std::vector<QelBase*> childrenOf(QelBase* layer) {
  std::vector<QelBase*> out;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) out.push_back(it.get<QelBase>());
  return out;
}

// The game generator's next upper halves, the generator left where it was.
std::vector<uint32_t> peekDraws(int n) {
  const uint32_t saved = gameRandomSeed;
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(gameRandomNext());
  gameRandomSeed = saved;
  return out;
}

// A started game (solo or two players on one machine) with one enemy of the
// server's on the screen, whose drops the tests release.
class DropsGame {
 public:
  explicit DropsGame(int32_t gameType, bool bCompare = false)
      : h({.gameType = gameType, .clients = 1, .timeStep = 1.0 / 60, .bCompare = bCompare}) {
    h.profile().startChapter = 1;
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    gc = h.serverRoot()->getGameWorld();
    h.asServer([&] {
      players = gc->countPlayers();
      enemy = new Enemy();
      h.serverRole().registerObject(enemy);
      enemy->construct();
      gc->enemyLayer->sendAddChild(enemy);
      enemy->navigator->setPosition(V3{0, 120, 0}, 0.0f, nullptr);
    });
    h.runFrames(1);
  }

  // Runs code on the server while the play field's camera looks, as the
  // game's own ticks do.
  void onServer(const std::function<void()>& code) {
    h.asServer([&] {
      ScreenView* saved = ScreenView::current;
      ScreenView::current = gc->contextPlayfield;
      code();
      ScreenView::current = saved;
    });
  }

  // Sets the tables to these entries alone: {kind, chance, count}.
  struct Entry {
    int32_t kind;
    float chance;
    int32_t count;
  };
  void setTables(const std::vector<Entry>& entries) {
    std::fill(std::begin(enemy->dropChance), std::end(enemy->dropChance), 0.0f);
    std::fill(std::begin(enemy->dropCount), std::end(enemy->dropCount), 0);
    for (const Entry& e : entries) {
      enemy->dropChance[e.kind] = e.chance;
      enemy->dropCount[e.kind] = e.count;
    }
  }

  // The enemy's drops released now: what arrived in the drop layer, by name.
  std::vector<std::string> release() {
    const std::vector<QelBase*> before = childrenOf(gc->dropLayer);
    onServer([&] { enemy->releaseDrops(); });
    std::vector<std::string> out;
    for (QelBase* o : childrenOf(gc->dropLayer))
      if (std::find(before.begin(), before.end(), o) == before.end()) out.push_back(nameOf(o));
    return out;
  }

  GameSessionHarness h;
  // The key's halo and the corona.
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* gc = nullptr;
  Enemy* enemy = nullptr;
  int32_t players = 0;
};

int countOf(const std::vector<std::string>& drops, const std::string& prefix) {
  return int(std::count_if(drops.begin(), drops.end(), [&](const std::string& d) { return d.rfind(prefix, 0) == 0; }));
}

TEST(EnemyDrops, EachFixedKindDropsItsPickupAsManyTimesAsItsCount) {
  DropsGame game(0);
  ASSERT_EQ(game.players, 1);
  const struct {
    int32_t kind;
    const char* item;
  } cases[] = {
      {Enemy::DROP_POWERUP, "atom"},  {Enemy::DROP_FOOD_1, "food 1"}, {Enemy::DROP_KEY, "key"},
      {Enemy::DROP_FOOD_2, "food 2"}, {Enemy::DROP_COIN_2, "coin 2"}, {Enemy::DROP_FOOD_9, "food 9"},
      {Enemy::DROP_FOOD_8, "food 8"}, {Enemy::DROP_FOOD_7, "food 7"}, {Enemy::DROP_FOOD_3, "food 3"},
      {Enemy::DROP_FOOD_4, "food 4"}, {Enemy::DROP_FOOD_5, "food 5"}, {Enemy::DROP_FOOD_6, "food 6"},
      {Enemy::DROP_FOOD_0, "food 0"}, {Enemy::DROP_NOTHING, nullptr},
  };
  for (const auto& c : cases) {
    game.gc->waveStats.powerupsSpawned = 0;
    // One atom per player and wave: the power-up's count stays at one.
    const int32_t count = c.kind == Enemy::DROP_POWERUP ? 1 : 2;
    game.setTables({{c.kind, 1.0f, count}});
    const std::vector<std::string> expected(c.item ? size_t(count) : 0u, c.item ? c.item : "");
    EXPECT_EQ(game.release(), expected) << "kind " << c.kind;
  }
  // The drops come from the enemy's place; its container is empty again.
  for (QelBase* o : childrenOf(game.gc->dropLayer)) {
    auto* drop = dynamic_cast<Collectible*>(o);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->position, game.enemy->position) << nameOf(o);
  }
  EXPECT_EQ(game.enemy->dropContainer->pFirstChild, nullptr);
}

TEST(EnemyDrops, TheRandomCoinFoodAndGiftFollowTheirDraws) {
  DropsGame game(0);
  ASSERT_EQ(game.gc->planet, 0);
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // The first draw is the entry's roll, the next ones choose the item.
    gameRandomSeed = seed * 7919u;
    const std::vector<uint32_t> d = peekDraws(3);
    const int coin = d[2] < 0x1000u ? 2 : d[1] < 0x4000u ? 1 : 0;
    game.setTables({{Enemy::DROP_RANDOM_COIN, 1.0f, 1}});
    const std::vector<std::string> coins = game.release();
    EXPECT_EQ(coins, std::vector<std::string>{"coin " + std::to_string(coin)}) << seed;

    gameRandomSeed = seed * 7919u;
    game.setTables({{Enemy::DROP_RANDOM_FOOD, 1.0f, 1}});
    const std::vector<std::string> food = game.release();
    EXPECT_EQ(food, std::vector<std::string>{"food " + std::to_string(3 + d[1] % 4)}) << seed;

    gameRandomSeed = seed * 7919u;
    game.gc->waveStats.powerupsSpawned = 0;
    game.setTables({{Enemy::DROP_GIFT, 1.0f, 1}});
    const int32_t firstGifts[] = {0, 1, 2, 10};
    const std::vector<std::string> gift = game.release();
    EXPECT_EQ(gift, std::vector<std::string>{"gift " + std::to_string(firstGifts[d[1] % 4])}) << seed;
    for (const auto* drops : {&coins, &food, &gift})
      if (!drops->empty()) seen.insert(drops->front());
  }
  // The seeds reach every coin, every food of kind 15 and every gift of planet 0.
  for (const char* item :
       {"coin 0", "coin 1", "coin 2", "food 3", "food 4", "food 5", "food 6", "gift 0", "gift 1", "gift 2", "gift 10"})
    EXPECT_TRUE(seen.count(item)) << item;
}

TEST(EnemyDrops, TheFirstAlternativeThatHitsSettlesTheFirstFourKinds) {
  DropsGame game(0);
  using E = DropsGame::Entry;
  // A seed whose first draw is below one half and one whose first is above.
  uint32_t low = 1, high = 1;
  while (gameRandomSeed = low, peekDraws(1)[0] >= 0x8000u) ++low;
  while (gameRandomSeed = high, peekDraws(1)[0] < 0x8000u) ++high;
  const struct {
    const char* what;
    uint32_t seed;
    std::vector<E> tables;
    std::vector<std::string> drops;
  } cases[] = {
      {"a hit power-up", low, {{0, 1.0f, 1}, {2, 1.0f, 1}}, {"atom"}},
      {"a hit with no items", low, {{0, 1.0f, 0}, {2, 1.0f, 1}}, {}},
      {"a missed power-up", high, {{0, 0.5f, 1}, {2, 1.0f, 1}}, {"food 1"}},
      {"a power-up hit at one half", low, {{0, 0.5f, 1}, {2, 1.0f, 1}}, {"atom"}},
      {"the nothing kind", low, {{3, 1.0f, 1}, {2, 0.0f, 1}, {16, 1.0f, 1}}, {"food 0"}},
      {"food, then the key and later kinds", low, {{2, 1.0f, 1}, {3, 1.0f, 1}, {4, 1.0f, 1}, {16, 1.0f, 1}},
       {"food 1", "key", "food 0"}},
  };
  for (const auto& c : cases) {
    game.gc->waveStats.powerupsSpawned = 0;
    gameRandomSeed = c.seed;
    game.setTables(c.tables);
    EXPECT_EQ(game.release(), c.drops) << c.what;
  }
}

TEST(EnemyDrops, AnEntryOfChanceZeroOrLessDrawsNothing) {
  DropsGame game(0);
  game.setTables({{2, 0.0f, 1}, {4, -1.0f, 1}, {5, 0.0f, 3}});
  gameRandomSeed = 4242u;
  EXPECT_TRUE(game.release().empty());
  EXPECT_EQ(gameRandomSeed, 4242u);
}

TEST(EnemyDrops, PowerupsAndGiftsAreLimitedPerItemByPlayersBossWavesAndTheHandicap) {
  const struct {
    int32_t gameType;  // 0: one player, 1: two
    bool bBossWave;
    bool bNoPowerups;
    int32_t spawned;
    int32_t kind;
    int32_t count;
    int atoms, gifts;
  } cases[] = {
      {0, false, false, 0, Enemy::DROP_POWERUP, 3, 1, 0},
      {0, true, false, 0, Enemy::DROP_POWERUP, 12, 10, 0},
      {0, true, false, 9, Enemy::DROP_POWERUP, 3, 1, 0},
      {0, false, false, 1, Enemy::DROP_GIFT, 3, 0, 1},
      {0, true, false, 15, Enemy::DROP_GIFT, 10, 0, 5},
      {0, false, true, 0, Enemy::DROP_POWERUP, 2, 0, 0},
      {0, false, true, 0, Enemy::DROP_GIFT, 1, 0, 1},
      {1, false, false, 0, Enemy::DROP_POWERUP, 3, 2, 0},
      {1, false, false, 2, Enemy::DROP_POWERUP, 1, 0, 0},
      {1, false, false, 2, Enemy::DROP_GIFT, 5, 0, 2},
      {1, true, false, 39, Enemy::DROP_GIFT, 3, 0, 1},
  };
  for (int32_t gameType : {0, 1}) {
    DropsGame game(gameType);
    ASSERT_EQ(game.players, gameType + 1);
    ASSERT_TRUE(game.h.runUntil([&] { return game.gc->getCurrentWave() != nullptr; }, 1200));
    Wave* wave = game.gc->getCurrentWave();
    for (const auto& c : cases) {
      if (c.gameType != gameType) continue;
      wave->bBossWave = c.bBossWave;
      game.gc->missionUnlockables[22] = c.bNoPowerups;
      game.gc->waveStats.powerupsSpawned = c.spawned;
      // Food after the alternatives shows that the refused entry still settled them.
      game.setTables({{c.kind, 1.0f, c.count}, {Enemy::DROP_FOOD_1, 1.0f, 1}});
      const std::vector<std::string> drops = game.release();
      const std::string label = std::to_string(gameType) + "/" + std::to_string(c.spawned) + "/kind " +
                                std::to_string(c.kind) + "x" + std::to_string(c.count);
      EXPECT_EQ(countOf(drops, "atom"), c.atoms) << label;
      EXPECT_EQ(countOf(drops, "gift"), c.gifts) << label;
      EXPECT_EQ(countOf(drops, "food"), 0) << label;
      // Each power-up and gift counts as it spawns.
      EXPECT_EQ(game.gc->waveStats.powerupsSpawned, c.spawned + c.atoms + c.gifts) << label;
    }
    wave->bBossWave = false;
    game.gc->missionUnlockables[22] = false;
  }
}

TEST(EnemyDrops, OffTheScreenNothingDropsAndQueuedDropsWait) {
  DropsGame game(0);
  game.setTables({{Enemy::DROP_KEY, 1.0f, 1}, {Enemy::DROP_FOOD_0, 1.0f, 1}});
  // Seen on the screen once, then moved far above it: the release sees the move.
  EXPECT_EQ(game.release(), (std::vector<std::string>{"key", "food 0"}));
  Enemy* enemy = game.enemy;
  QelBase* queued = nullptr;
  game.onServer([&] {
    enemy->position = V3{0, 5000, 0};
    enemy->updateXform();
    queued = GameServices::get().createFood(7, enemy->position);
    queued->sendNetPostReplicate();
    queued->sendNetPostReplicateLate();
    enemy->addDrop(queued);
  });
  const uint32_t seed = gameRandomSeed;
  EXPECT_TRUE(game.release().empty());
  EXPECT_EQ(queued->getParent(), enemy->dropContainer);
  // Back on the screen the queued drop goes as it is, and the tables are not rolled.
  game.onServer([&] {
    enemy->position = V3{0, 120, 0};
    enemy->updateXform();
  });
  EXPECT_EQ(game.release(), std::vector<std::string>{"food 7"});
  EXPECT_EQ(gameRandomSeed, seed);
  EXPECT_EQ(queued->getParent(), game.gc->dropLayer);
}

TEST(EnemyDrops, AGiftsWeaponComesFromThePlanetAndTheUnlockables) {
  DropsGame game(0);
  const struct {
    int32_t planet;
    std::vector<int32_t> unlocked;
    std::vector<int32_t> kinds;
  } cases[] = {
      {0, {}, {0, 1, 2, 10}},
      {1, {}, {0, 1, 2, 4, 10, 12}},
      {2, {}, {0, 1, 2, 4, 9, 10, 11, 12}},
      {3, {16, 17, 27}, {0, 1, 2, 4, 7, 8, 9, 10, 11, 12}},
      {4, {}, {0, 1, 2, 4, 7, 8, 9, 10, 11, 12}},
      {11, {16, 17, 27}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {0, {15}, {0, 1, 2, 4, 7, 8, 9, 10, 11, 12}},
      {0, {15, 16}, {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12}},
      {4, {27}, {0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12}},
      {5, {27}, {0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12}},
      {6, {17}, {0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 12}},
  };
  const int32_t savedPlanet = game.gc->planet;
  for (const auto& c : cases) {
    game.gc->planet = c.planet;
    std::fill(std::begin(game.gc->unlockables), std::end(game.gc->unlockables), false);
    for (int32_t u : c.unlocked) game.gc->unlockables[u] = true;
    // The i-th allowed kind in increasing order, i the draw modulo their number.
    std::set<int32_t> seen;
    gameRandomSeed = 99u;
    for (int i = 0; i < 200; ++i) {
      const uint32_t draw = peekDraws(1)[0];
      int32_t kind = -1;
      game.onServer([&] { kind = Enemy::randomGiftKind(false); });
      EXPECT_EQ(kind, c.kinds[draw % c.kinds.size()]) << "planet " << c.planet << " draw " << draw;
      seen.insert(kind);
    }
    EXPECT_EQ(seen, std::set<int32_t>(c.kinds.begin(), c.kinds.end())) << "planet " << c.planet;
  }
  game.gc->planet = savedPlanet;
  std::fill(std::begin(game.gc->unlockables), std::end(game.gc->unlockables), false);
}

TEST(EnemyDrops, APeersDropThatAlreadyHasAParentOrIsNoneIsRefused) {
  DropsGame game(0);  // the engine under the enemy
  Enemy enemy;
  QelBase container, layer, drop, placed;
  enemy.dropContainer = &container;
  layer.addChild(&placed);
  RefusingRole role;
  enemy.local_addDrop(&placed);
  enemy.local_addDrop(nullptr);
  EXPECT_EQ(role.rejected, 2);
  EXPECT_EQ(placed.getParent(), &layer);
  EXPECT_EQ(container.pFirstChild, nullptr);
  enemy.local_addDrop(&drop);
  EXPECT_EQ(drop.getParent(), &container);
  container.removeChild(&drop);
  layer.removeChild(&placed);
  enemy.dropContainer = nullptr;
}

TEST(EnemyDropsLockstep, AKilledKeyCarriersDropsReachTheClientAndTheSessionGiftIsAlike) {
  DropsGame game(0, true);
  GameSessionHarness& h = game.h;
  // The food's spin is each side's own look, and it rides in the state bytes.
  h.ignoredProperties.insert("rotation.z");
  h.ignoredProperties.insert("(state bytes)");
  GameWorld* clientGC = h.clientRoot(0)->getGameWorld();
  const std::vector<QelBase*> serverBefore = childrenOf(game.gc->dropLayer);
  // The tables live on the server alone; the corona makes the enemy a key carrier.
  game.setTables({{Enemy::DROP_FOOD_2, 1.0f, 2}, {Enemy::DROP_COIN_2, 1.0f, 1}});
  h.asServer([&] { game.enemy->attachCorona(); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  const int32_t containerUID = game.enemy->dropContainer->objectUID;
  game.onServer([&] { game.enemy->onKilled(nullptr); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();

  std::vector<std::string> serverDrops;
  for (QelBase* o : childrenOf(game.gc->dropLayer)) {
    if (std::find(serverBefore.begin(), serverBefore.end(), o) != serverBefore.end()) continue;
    serverDrops.push_back(nameOf(o));
    QelBase* copy = h.onClient<QelBase>(0, o->objectUID);
    ASSERT_NE(copy, nullptr) << nameOf(o);
    EXPECT_EQ(nameOf(copy), nameOf(o));
    EXPECT_EQ(copy->getParent(), clientGC->dropLayer);
  }
  std::sort(serverDrops.begin(), serverDrops.end());
  EXPECT_EQ(serverDrops, (std::vector<std::string>{"coin 2", "food 2", "food 2", "key"}));
  // The enemy and its container are gone on both sides.
  EXPECT_EQ(h.onServer<QelBase>(containerUID), nullptr);
  EXPECT_EQ(h.onClient<QelBase>(0, containerUID), nullptr);

  // Every side draws the same gift from the session's generator.
  game.gc->planet = clientGC->planet = 4;
  NetRandom expected = h.netRandomState(GameSessionHarness::SERVER);
  const int32_t kinds[] = {0, 1, 2, 4, 7, 8, 9, 10, 11, 12};
  int32_t gifts[2] = {-1, -1};
  onEverySide(h, [&](NetRole& role) { gifts[&role == &h.serverRole() ? 0 : 1] = Enemy::randomGiftKind(true); });
  // getI(n) is the next word modulo n.
  const uint32_t i = expected.next() % 10u;
  EXPECT_EQ(gifts[0], kinds[i]);
  EXPECT_EQ(gifts[1], gifts[0]);
  EXPECT_FALSE(h.compare()) << h.compare().describe();
}

} // namespace

}  // namespace EnemyDropsTest
