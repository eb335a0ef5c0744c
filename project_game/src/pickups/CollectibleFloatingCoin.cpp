/*
 * Flies a coin along a straight line for a limited time and borrows value, animation and
 * collecting from CollectibleCoin. Its kinds start at 1 where the shared table starts at 0, so the
 * number is shifted before it is shown.
 */
#include "pickups/CollectibleFloatingCoin.h"

#include <cmath>

#include "base/FunctionName.h"
#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/ServerScope.h"
#include "pickups/CollectibleCoin.h"
#include "rpc/CollectibleFloatingCoinRPCTable.h"
#include "world/Stats.h"

QEL_REGISTER_CLASS(CollectibleFloatingCoin, Collectible, QEL_FACTORY(CollectibleFloatingCoin));

CollectibleFloatingCoin::CollectibleFloatingCoin()
    : coinSheet(EffectRules::findSheet(u"coin")), animPhase(gameRandomFloat()) {
  setSkin(EffectRules::frameByAge(*coinSheet, 0.0f));
}

void CollectibleFloatingCoin::spawn(int32_t type, V3 point, V3 newVelocity) {
  RPC_CollectibleFloatingCoin_spawn::call(this, type, point, newVelocity);
}

void CollectibleFloatingCoin::local_spawn(int32_t type, V3 point, V3 newVelocity) {
  if (!isKnown(type) && refusesPeerKind(type, u"a floating coin")) return;
  coinType = type;
  position = point;
  updateXform();
  velocity = newVelocity;
  // Slow coins are stretched, keeping their direction: (3, 4, 0) has length 5, is doubled and
  // becomes (6, 8, 0). The test for above 0 also avoids a division by zero.
  const float speed = velocity.length();
  // A still coin stays still.
  if (speed < kMinimumSpeed && speed > 0.0f) velocity = velocity * (kMinimumSpeed / speed);
  // Drawn locally, so the turn may differ between sides. That does no harm, as touches does not
  // use the rotation.
  rotation.z = gameRandomFloat() * EffectRules::kTwoPi;
  updateXform();
  if (Stats* stats = sessionStats()) ++stats->coinsSpawned;
}

void CollectibleFloatingCoin::netPostReplicate() {
  Collectible::netPostReplicate();
  // Kind 1 becomes index 0, worth 100 points, and kind 3 becomes index 2.
  if (showsKind(isKnown(coinType), coinType, u"a floating coin", QEL_FUNCTION))
    CollectibleCoin::showValue(*this, coinType - FIRST_VALUE);
}

void CollectibleFloatingCoin::tick(double time, double delta) {
  Collectible::tick(time, delta);
  stepMotion(delta);
  {
    ClientScope client;
    if (!client.bActive) {
      // The time left is not part of netSerializeState, so a client neither receives it nor counts
      // it down.
      lifetime -= delta;
      if (lifetime < 0.0) bDead = true;
    }
  }
  ServerScope server;
  if (server.bActive) return;
  CollectibleCoin::animateFrames(*this, *coinSheet, animPhase, delta);
  rotation.z = float(double(rotation.z) + 2.0 * delta);
  updateXform();
}

void CollectibleFloatingCoin::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  serializeKind(packet, coinType, FIRST_VALUE, LAST_VALUE);
  serializeDrift(packet, velocity);
}

void CollectibleFloatingCoin::local_collect(HitSphere* sphere) { CollectibleCoin::collectCoin(*this, sphere); }
