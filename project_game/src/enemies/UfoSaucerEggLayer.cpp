/*
 * Adds an egg attack, an egg sprite and a passenger to the common saucer. The sprite copies the
 * pose that the saucer's tick has just computed, so the base tick runs first. Eggs and the
 * passenger are made only where no client scope is active, and are registered before they are
 * launched or constructed.
 */
#include "enemies/UfoSaucerEggLayer.h"

#include <cmath>

#include "base/GameRandom.h"
#include "enemies/Morblet.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/LaidEgg.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "rpc/UfoSaucerEggLayerRPCTable.h"

QEL_REGISTER_CLASS(UfoSaucerEggLayer, Enemy, QEL_FACTORY(UfoSaucerEggLayer));

UfoSaucerEggLayer::UfoSaucerEggLayer() {
  applyKind(kinds[KIND_EGG_LAYER]);
  eggSprite.setSkin(EffectRules::findSkin(u"ufoPilot:6"));
}

UfoSaucerEggLayer::~UfoSaucerEggLayer() = default;

void UfoSaucerEggLayer::tick(double time, double delta) {
  UfoSaucer::tick(time, delta);
  ServerScope server;
  // The sprite exists only to be drawn, so the server skips its pose.
  if (server.bActive) return;
  eggSprite.position = position;
  eggSprite.rotation = rotation;
  eggSprite.updateXform();
}

void UfoSaucerEggLayer::render() {
  UfoSaucer::render();
  eggSprite.render();
}

void UfoSaucerEggLayer::local_construct() {
  UfoSaucer::local_construct();
  setKindHealth(kinds[KIND_EGG_LAYER]);
}

void UfoSaucerEggLayer::local_onKilled(GameObject* killer) {
  UfoSaucer::local_onKilled(killer);
  ClientScope client;
  if (client.bActive) return;
  auto* passenger = new Morblet();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(passenger);
  passenger->construct();
  handOver(*passenger);
  // The unsigned remainder gives a frame from 0 to 47; a random 100, for example, gives 4.
  passenger->setSkinStyle(MORBLET_BODY_ZIGZAG, int32_t(gameRandomNext() % uint32_t(kPassengerFrames)));
  passenger->setLookMode(MORBLET_LOOK_AT_PLAYER);
  // Comes after construct, since sendOff does nothing for a passenger without a navigator.
  sendOff(*passenger);
}

void UfoSaucerEggLayer::local_attack(V3 at, int32_t) {
  {
    ClientScope client;
    // A layer aims only at a player that has a ship: with none it lays no egg.
    PlayerInfo* player = client.bActive ? nullptr : PlayerInfo::randomWithShip();
    if (player) {
      const V3 ship = player->getShip()->position;
      const float aim = std::atan2(ship.y - at.y, ship.x - at.x);
      // Maps a random value from 0 to 1 onto -30 to 30: 0.25 gives 60 * 0.25 - 30 = -15.
      const float s = 2.0f * kEggSpread * gameRandomFloat() - kEggSpread;
      // The offset is at right angles to the aim. For a ship straight below, the aim is -half pi
      // and the side angle 0, so the egg shifts along x. It keeps the unshifted aim and flies
      // parallel to the line to the ship.
      const float side = aim + InterpolatedValue::HALF_PI;
      const V3 from = at + V3(std::cos(side), std::sin(side), 0.0f) * s;
      GameWorld* controller = currentGameController();
      if (auto* egg = createByClass<LaidEgg>(GameClass::Egg5)) {
        auto* object = dynamic_cast<QelBase*>(egg);
        if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
        egg->launch(from, aim, kEggSpeed, 1.0f, false);
        object->sendNetPostReplicate();
        object->sendNetPostReplicateLate();
        if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(object);
      }
    }
  }
  // Outside the block above, so the sound is requested even when no egg was made.
  ObstacleRules::playAt(u"eggDrop", at, -0.25f, 0.25f);
}

void UfoSaucerEggLayer::construct() { RPC_UfoSaucerEggLayer_construct::call(this); }
