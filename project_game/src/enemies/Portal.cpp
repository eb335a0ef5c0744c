/*
 * Derives the portal's whole pose anew on each tick, the turn from the clock and the size from the
 * time in state, so neither has to be stored or summed up. Course, rules and life cycle come from
 * the navigator and Enemy.
 */
#include "enemies/Portal.h"

#include <algorithm>

#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/SparkEffect.h"
#include "nav/Navigator.h"
#include "object/ServerScope.h"
#include "rpc/PortalRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Portal, Enemy, QEL_FACTORY(Portal));

Portal::Portal() {
  bCountsAsEnemy = false;
  setSkin(ObstacleRules::requireSkin(u"portal:0"));
  color = kColour;
}

void Portal::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    position = navigator->position;
  }
  rotation = V3(0.0f, 0.0f, float(time) * -(EffectRules::kPi / 2.0f));
  // The clamp keeps the size at 1 once the first second has passed; 0.25 s in the state gives a
  // scale of 0.25.
  const float s = std::clamp(float(timeInState), 0.0f, 1.0f);
  scale = V3(s, s, 1.0f);
  updateXform();
  tickRules(time, delta);
}

void Portal::local_construct() {
  Enemy::local_construct();
  local_setOptional();
}

void Portal::local_vanish() {
  ServerScope server;
  if (server.bActive) return;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    GC->effectLayer->addChild(
        new SparkEffect(20, position, 100.0f, 400.0f, 0.0f, EffectRules::kTwoPi, kColour, 1.5f, 1.0 / 2.0));
  ObstacleRules::playUnpanned(u"vanish");
}

void Portal::construct() { RPC_Portal_construct::call(this); }
