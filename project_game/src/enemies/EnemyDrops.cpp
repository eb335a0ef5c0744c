// The enemies' drops: at death the server rolls the drop tables into the
// drop container, then moves every queued drop from the container into the
// game controller's drop layer, on every side. Also the weapon type of a gift.
#include "enemies/Enemy.h"

#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "world/GameServices.h"
#include "world/Wave.h"

namespace {

// The scoring handicap that keeps the power-ups out of a mission.
constexpr int32_t kUnlockableNoPowerups = 22;
// Gifts of every weapon from the first wave on.
constexpr int32_t kUnlockableAllWeapons = 15;

// One item of a drop kind at the point, created, registered and spawned; none
// when its pick-up cannot be made here.
using DropCreator = QelBase* (*)(V3 at);

QelBase* createPowerup(V3 at) {
  const GameWorld* GC = currentGameController();
  if (GC && GC->missionUnlockables[kUnlockableNoPowerups]) return nullptr;
  return GameServices::get().createAtom(at, nullptr);
}

QelBase* createGift(V3 at) {
  const int32_t kind = Enemy::randomGiftKind(false);
  return kind != Enemy::NO_GIFT ? GameServices::get().createGift(kind, at) : nullptr;
}

QelBase* createKey(V3 at) { return GameServices::get().createKey(at); }

QelBase* createFoodOf(int32_t type, V3 at) { return GameServices::get().createFood(type, at); }
QelBase* createCoinOf(int32_t type, V3 at) { return GameServices::get().createCoin(type, at); }

template <int32_t Type>
QelBase* createFood(V3 at) {
  return createFoodOf(Type, at);
}

template <int32_t Type>
QelBase* createCoin(V3 at) {
  return createCoinOf(Type, at);
}

// Mostly the smallest coin: a quarter of them the middle one, one in sixteen
// the biggest (both draws are made; the second wins).
QelBase* createRandomCoin(V3 at) {
  const bool bMiddle = gameRandomFloat() < 0.25f;
  const bool bBiggest = gameRandomFloat() < 0.0625f;
  return createCoinOf(bBiggest ? 2 : bMiddle ? 1 : 0, at);
}

// One of the food types 3 to 6.
QelBase* createRandomFood(V3 at) { return createFoodOf(3 + int32_t(gameRandomNext() % 4), at); }

struct DropRule {
  // Null for the kind that drops nothing.
  DropCreator create;
  // Power-ups and gifts: how many power-ups per player the wave may have
  // spawned (ten times as many in a boss wave) before this kind drops no
  // more; 0 for no limit.
  int32_t powerupsPerPlayer;
};

constexpr DropRule kDropRules[Enemy::DROP_KINDS] = {
    {createPowerup, 1},     // DROP_POWERUP
    {createGift, 2},        // DROP_GIFT
    {createFood<1>, 0},     // DROP_FOOD_1
    {nullptr, 0},           // DROP_NOTHING
    {createKey, 0},         // DROP_KEY
    {createFood<2>, 0},     // DROP_FOOD_2
    {createCoin<2>, 0},     // DROP_COIN_2
    {createRandomCoin, 0},  // DROP_RANDOM_COIN
    {createFood<9>, 0},     // DROP_FOOD_9
    {createFood<8>, 0},     // DROP_FOOD_8
    {createFood<7>, 0},     // DROP_FOOD_7
    {createFood<3>, 0},     // DROP_FOOD_3
    {createFood<4>, 0},     // DROP_FOOD_4
    {createFood<5>, 0},     // DROP_FOOD_5
    {createFood<6>, 0},     // DROP_FOOD_6
    {createRandomFood, 0},  // DROP_RANDOM_FOOD
    {createFood<0>, 0},     // DROP_FOOD_0
};

// Whether the wave's power-up count leaves room for one more item of a kind
// limited to that many power-ups per player.
bool hasPowerupRoom(int32_t powerupsPerPlayer) {
  const GameWorld* GC = currentGameController();
  if (!GC) return false;
  const Wave* wave = GC->getCurrentWave();
  const int64_t factor = wave && wave->bBossWave ? 10 : 1;
  const int64_t limit = int64_t(powerupsPerPlayer) * GC->countPlayers() * factor;
  return int64_t(GC->waveStats.powerupsSpawned) < limit;
}

// The weapon types a gift may be from a planet on (or from the first wave
// with the unlockable of all weapons).
struct GiftTier {
  int32_t planet;
  int32_t kinds[2];
};
constexpr int32_t kFirstGifts[] = {0, 1, 2, 10};
constexpr GiftTier kGiftTiers[] = {{1, {4, 12}}, {2, {9, 11}}, {3, {7, 8}}};
// From this planet on, the weapons that have their own unlockables.
constexpr int32_t kUnlockedGiftsPlanet = 4;
constexpr struct {
  int32_t unlockable;
  int32_t kind;
} kUnlockedGifts[] = {{27, 6}, {17, 5}, {16, 3}};

} // namespace

void Enemy::releaseDrops() {
  ClientScope client;
  if (client.bActive) return;
  updateVisibility();
  if (!bVisible) return;
  GameWorld* GC = currentGameController();
  if (!dropContainer || !GC || !GC->dropLayer) return;
  if (!dropContainer->pFirstChild) generateDrops();
  while (auto* drop = static_cast<QelBase*>(dropContainer->pFirstChild)) {
    dropContainer->sendRemoveChild(drop);
    // A drop that would not leave the container would hold the loop forever.
    if (drop->getParent() == dropContainer) break;
    GC->addToDropLayer(drop);
  }
}

void Enemy::generateDrops() {
  for (int32_t k = 0; k < DROP_KINDS; ++k) {
    if (!(dropChance[k] > 0.0f)) continue;
    if (!(dropChance[k] > gameRandomFloat())) continue;
    const DropRule& rule = kDropRules[k];
    for (int32_t i = 0; i < dropCount[k]; ++i) {
      if (rule.powerupsPerPlayer > 0 && !hasPowerupRoom(rule.powerupsPerPlayer)) continue;
      QelBase* item = rule.create ? rule.create(position) : nullptr;
      if (!item) continue;
      item->sendNetPostReplicate();
      item->sendNetPostReplicateLate();
      addDrop(item);
    }
    // The first of the alternatives that hits settles them, whatever fell.
    if (k < DROP_KEY) k = DROP_KEY - 1;
  }
}

int32_t Enemy::randomGiftKind(bool useNetRandom) {
  const GameWorld* GC = currentGameController();
  const int32_t planet = GC ? GC->planet : 0;
  const bool bAllWeapons = GC && GC->unlockables[kUnlockableAllWeapons];
  bool allowed[NO_GIFT] = {};
  for (int32_t kind : kFirstGifts) allowed[kind] = true;
  for (const GiftTier& tier : kGiftTiers)
    if (bAllWeapons || planet >= tier.planet)
      for (int32_t kind : tier.kinds) allowed[kind] = true;
  if (GC && (bAllWeapons || planet >= kUnlockedGiftsPlanet))
    for (const auto& gift : kUnlockedGifts)
      if (GC->unlockables[gift.unlockable]) allowed[gift.kind] = true;

  uint32_t n = 0;
  for (bool b : allowed) n += b;
  uint32_t i = useNetRandom && THEROLE ? THEROLE->netRandom.getI(n) : gameRandomNext() % n;
  for (int32_t kind = 0; kind < NO_GIFT; ++kind)
    if (allowed[kind] && i-- == 0) return kind;
  return NO_GIFT;
}
