// A real solo session of wave 3 flown in lock step until enemies are in play,
// then one difference planted in the client's world at a compared net tick:
// the comparison the flights run after every net tick must find it and
// describe it as it always has (object path, property, both values). Each
// plant is undone before the session ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "enemies/Enemy.h"
#include "object/QelBase.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace LockstepPlantedDifferenceTest {

namespace {

std::string classOf(const QelBase* o) { return toUtf8(o->getClass()->name); }

std::string tail(const QelBase* o) { return "/" + classOf(o) + "#" + std::to_string(o->objectUID); }

std::string floatText(float f) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", double(f));
  return b;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The networked children's UIDs as the report lists them, leaving one out.
std::string childrenWithout(const QelBase* o, const QelBase* left) {
  std::string s;
  for (BasicLink* c = o->pFirstChild; c; c = c->pNext) {
    const auto* child = static_cast<const QelBase*>(c);
    if (!child->isValidUID() || child == left) continue;
    if (!s.empty()) s += " ";
    s += "#" + std::to_string(child->objectUID);
  }
  return s;
}

struct Flight {
  Flight() : h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60}) {
    h.start();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(3); });
    WavePilot pilot(h);
    pilot.bFire = false;
    GameWorld* world = h.serverRoot()->getGameWorld();
    const bool bEnemies = pilot.flyUntil([&] { return WavePilot::enemiesInPlay(*world).size() >= 2; }, 1200);
    EXPECT_TRUE(bEnemies);
    EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
    // Up to the next net tick, where the harness compares.
    h.runUntil([&] { return h.serverRole().bNetTick; }, 60);
    EXPECT_FALSE(h.compare()) << "the worlds agree before the plant";
    for (Enemy* e : WavePilot::enemiesInPlay(*world)) enemies.push_back(e);
  }

  // The client's copy of a server object.
  template <class T>
  T* onClient(T* serverObject) {
    return h.onClient<T>(0, serverObject->objectUID);
  }

  GameSessionHarness h;
  std::vector<Enemy*> enemies;
};

} // namespace

TEST(LockstepPlantedDifference, AFloatOneUlpOffIsNamedWithBothValues) {
  Flight f;
  ASSERT_GE(f.enemies.size(), 2u);
  Enemy* served = f.enemies.front();
  Enemy* copy = f.onClient(served);
  ASSERT_NE(copy, nullptr);
  const float x = copy->position.x;
  const float off = std::nextafter(x, std::numeric_limits<float>::infinity());
  copy->position.x = off;
  const LockstepDifference d = f.h.compare();
  copy->position.x = x;
  EXPECT_EQ(d.client, 0);
  EXPECT_TRUE(endsWith(d.objectPath, tail(served))) << d.describe();
  EXPECT_EQ(d.property, "position.x");
  EXPECT_EQ(d.serverValue, floatText(x));
  EXPECT_EQ(d.clientValue, floatText(off));
  EXPECT_FALSE(f.h.compare()) << "undone, the worlds agree again";
}

TEST(LockstepPlantedDifference, AChildListOneShorterOnTheClientIsNamedWithBothLists) {
  Flight f;
  ASSERT_GE(f.enemies.size(), 2u);
  // An enemy moved on the client from its list to the end of another
  // enemy's: one list is one shorter, the other one longer.
  Enemy* moved = f.enemies.back();
  Enemy* host = f.enemies.front();
  QelBase* parent = moved->getParent();
  ASSERT_NE(parent, nullptr);
  QelBase* movedCopy = f.onClient(moved);
  QelBase* hostCopy = f.onClient(host);
  QelBase* parentCopy = f.onClient(parent);
  ASSERT_TRUE(movedCopy && hostCopy && parentCopy && movedCopy->getParent() == parentCopy);
  BasicLink* before = movedCopy->pPrev;
  parentCopy->removeChild(movedCopy);
  hostCopy->addChild(movedCopy);
  const LockstepDifference d = f.h.compare();
  hostCopy->removeChild(movedCopy);
  if (before) parentCopy->insertChildAfter(movedCopy, before);
  else parentCopy->addChildFirst(movedCopy);
  // The first of the three in UID order is the one reported.
  const int32_t first = std::min({parent->objectUID, host->objectUID, moved->objectUID});
  EXPECT_EQ(d.client, 0);
  if (first == parent->objectUID) {
    EXPECT_TRUE(endsWith(d.objectPath, tail(parent))) << d.describe();
    EXPECT_EQ(d.property, "(children)");
    EXPECT_EQ(d.serverValue, childrenWithout(parent, nullptr));
    EXPECT_EQ(d.clientValue, childrenWithout(parent, moved));
  } else if (first == host->objectUID) {
    EXPECT_TRUE(endsWith(d.objectPath, tail(host))) << d.describe();
    EXPECT_EQ(d.property, "(children)");
    const std::string own = childrenWithout(host, nullptr);
    EXPECT_EQ(d.serverValue, own);
    EXPECT_EQ(d.clientValue, (own.empty() ? "" : own + " ") + "#" + std::to_string(moved->objectUID));
  } else {
    EXPECT_TRUE(endsWith(d.objectPath, tail(moved))) << d.describe();
    EXPECT_EQ(d.property, "(parent)");
    EXPECT_EQ(d.serverValue, "#" + std::to_string(parent->objectUID));
    EXPECT_EQ(d.clientValue, "#" + std::to_string(host->objectUID));
  }
  EXPECT_FALSE(f.h.compare()) << "undone, the worlds agree again";
}

TEST(LockstepPlantedDifference, AnObjectOnOneSideOnlyIsNamedPresentAndMissing) {
  Flight f;
  ASSERT_GE(f.enemies.size(), 1u);
  NetRole& client = f.h.clientRole(0);
  // Only on the client: an object registered there under a UID the server
  // never gave.
  {
    auto* extra = new QelBase();
    f.h.asClient(0, [&] { client.registerObject(extra, 1000000); });
    const LockstepDifference d = f.h.compare();
    client.unregisterObject(extra);
    delete extra;
    EXPECT_EQ(d.describe(), "client 0: (detached)/QelBase#1000000 (object): server missing, client present");
  }
  // Only on the server: the client's copy of an enemy taken out of its table.
  {
    Enemy* served = f.enemies.front();
    const int32_t uid = served->objectUID;
    QelBase* copy = f.onClient(served);
    ASSERT_NE(copy, nullptr);
    client.unregisterObject(copy);
    const LockstepDifference d = f.h.compare();
    f.h.asClient(0, [&] { client.registerObject(copy, uid); });
    EXPECT_EQ(d.client, 0);
    EXPECT_TRUE(endsWith(d.objectPath, tail(served))) << d.describe();
    EXPECT_EQ(d.property, "(object)");
    EXPECT_EQ(d.serverValue, "present");
    EXPECT_EQ(d.clientValue, "missing");
  }
  EXPECT_FALSE(f.h.compare()) << "undone, the worlds agree again";
}

} // namespace LockstepPlantedDifferenceTest
