#pragma once
// A running game whose server makes the hazards as their creators do, with
// one or two clients compared with it after every net tick: made,
// registered, constructed, post-replicated, put into the enemy layer and
// placed; shots of a player's that hit a sphere of an enemy at a point.

#include <gtest/gtest.h>

#include <cstdint>

#include "enemies/Enemy.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace hazardtest {

// The children of a layer that are T.
template <class T>
int childrenOf(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<T*>(it.get<QelBase>()) ? 1 : 0;
  return n;
}

// Of the game type, with that many clients, stepped that many times a second
// (20: a frame per net tick, at which a LAN client runs each call in the
// frame the server made it).
template <int GameType = 0, int Clients = 1, int StepsPerSecond = 60>
class HazardGameOf : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    ASSERT_TRUE(server && client);
  }

  // Both sides on the planet, as the controller's state carries it.
  void setPlanet(int32_t planet) { server->planet = client->planet = planet; }

  // The creator's steps on the server; without a navigator's placement when
  // contained is set (the object stays out of every layer).
  template <class T, class Construct>
  T* spawn(Construct&& construct, V3 at = V3(0.0f, 100.0f, 0.0f), float heading = 0.0f, bool contained = false) {
    return h.createOnServer<T>(construct, [&](T* o) {
      if (contained) return;
      server->enemyLayer->sendAddChild(o);
      if (o->navigator) o->navigator->setPosition(at, heading, nullptr);
    });
  }
  template <class T>
  T* copyOf(T* o) {
    return h.onClient<T>(0, o->objectUID);
  }

  // A shot of the first player's flying along the heading, in the player
  // bullet layer of the server, so that its reference travels.
  GameObject* shot(float heading) {
    GameObject* o = nullptr;
    h.asServer([&] {
      o = new GameObject();
      o->heading = heading;
      h.serverRole().registerObject(o);
      if (PlayerInfo* p = firstPlayer()) o->setPlayerOwner(p);
      o->sendNetPostReplicate();
      o->sendNetPostReplicateLate();
      server->playerBulletLayer->sendAddChild(o);
    });
    return o;
  }

  // The first player record of the server's session.
  PlayerInfo* firstPlayer() {
    QelBase* list = h.serverRoot()->getPlayerInfoList();
    if (!list) return nullptr;
    for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* p = dynamic_cast<PlayerInfo*>(it.get<QelBase>())) return p;
    return nullptr;
  }

  // The damage call of the enemy's first sphere from the attacker at the
  // point, as a shot makes it on the server.
  void hit(Enemy* e, GameObject* attacker, int32_t amount, V3 at, uint32_t flags = 0) {
    h.asServer([&] {
      ChildIterator(&e->hitSpheres).get<HitSphere>()->damageOwner(attacker, amount, flags, false, at.x, at.y, 0.0f);
    });
  }

  // The first player's ship link emptied on both sides, as for a player
  // whose ship is gone, until giveShipBack; the ship, left without its
  // player, keeps a look of each side's own.
  void takeShip() {
    PlayerInfo* player = firstPlayer();
    ASSERT_NE(player, nullptr);
    PlayerInfo* copy = copyOf(player);
    ASSERT_NE(copy, nullptr);
    takenShip = player->ship.get();
    takenShipCopy = copy->ship.get();
    ASSERT_TRUE(takenShip && takenShipCopy);
    h.comparer.ignoredOfClass[takenShip->getClass()].insert("(state bytes)");
    h.asServer([&] { player->ship.set(nullptr); });
    h.asClient(0, [&] { copy->ship.set(nullptr); });
  }
  void giveShipBack() {
    PlayerInfo* player = firstPlayer();
    PlayerInfo* copy = copyOf(player);
    h.asServer([&] { player->ship.set(takenShip); });
    h.asClient(0, [&] { copy->ship.set(takenShipCopy); });
  }

  // The object's state written on the server while its link (a member
  // pointer) names a layer, which is no game object, then read into the
  // client's copy: the packet is left in its error state and the copy's link
  // stays empty.
  template <class T, class Link>
  void expectStateLinkingALayerRefused(T* o, Link link) {
    Packet packet(PACKET_NETWORK);
    h.asServer([&] {
      (o->*link).set(server->enemyLayer);
      o->netSerializeState(packet);
      (o->*link).set(nullptr);
    });
    packet.rewindToRead();
    T* copy = copyOf(o);
    h.asClient(0, [&] { copy->netSerializeState(packet); });
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ((copy->*link).get(), nullptr);
  }

  GameSessionHarness h{{.gameType = GameType, .clients = Clients, .timeStep = 1.0 / StepsPerSecond}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  QelBase* takenShip = nullptr;
  QelBase* takenShipCopy = nullptr;
};

using HazardGame = HazardGameOf<0>;

}  // namespace hazardtest
