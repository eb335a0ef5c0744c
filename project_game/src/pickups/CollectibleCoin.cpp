/*
 * Launches, animates and pays out the falling coin. The value travels as coinType, set by
 * local_spawn or read from the state, and netPostReplicate turns it into points and size, so a
 * coin is worth its value only after that step. The static helpers take a plain Collectible, which
 * lets the floating coin share them without falling.
 */
#include "pickups/CollectibleCoin.h"

#include <cmath>

#include "base/FunctionName.h"
#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/CollectibleCoinRPCTable.h"
#include "world/Stats.h"

QEL_REGISTER_CLASS(CollectibleCoin, CollectibleGravityBounce, QEL_FACTORY(CollectibleCoin));

namespace {

// The initial coinType, VALUE_COUNT, is itself unknown, so a coin that never got a value is
// caught.
bool isKnown(int32_t type) { return type >= 0 && type < CollectibleCoin::VALUE_COUNT; }

} // namespace

CollectibleCoin::CollectibleCoin() : coinSheet(EffectRules::findSheet(u"coin")), animPhase(gameRandomFloat()) {
  setSkin(EffectRules::frameByAge(*coinSheet, 0.0f));
}

void CollectibleCoin::spawn(int32_t type, V3 point) { RPC_CollectibleCoin_spawn::call(this, type, point); }

void CollectibleCoin::local_spawn(int32_t type, V3 point) {
  // A peer's bad number leaves before anything is changed. The program's own passes on and is
  // stopped by showsKind in netPostReplicate.
  if (!isKnown(type) && refusesPeerKind(type, u"a coin")) return;
  velocity = randomLaunch();
  coinType = type;
  position = point;
  updateXform();
  if (Stats* stats = sessionStats()) ++stats->coinsSpawned;
}

void CollectibleCoin::netPostReplicate() {
  CollectibleGravityBounce::netPostReplicate();
  if (showsKind(isKnown(coinType), coinType, u"a coin", QEL_FUNCTION)) showValue(*this, coinType);
}

void CollectibleCoin::tick(double time, double delta) {
  CollectibleGravityBounce::tick(time, delta);
  animateFrames(*this, *coinSheet, animPhase, delta);
}

void CollectibleCoin::netSerializeState(Packet& packet) {
  CollectibleGravityBounce::netSerializeState(packet);
  serializeKind(packet, coinType, 0, VALUE_COUNT - 1);
}

void CollectibleCoin::local_collect(HitSphere* sphere) { collectCoin(*this, sphere); }

QelBase* CollectibleCoin::createSpawned(int32_t type, V3 point) {
  auto* coin = new CollectibleCoin();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(coin);
  coin->spawn(type, point);
  return coin;
}

bool CollectibleCoin::showValue(Collectible& coin, int32_t valueIndex) {
  static constexpr struct {
    int32_t points;
    float scale;
  } kValues[VALUE_COUNT] = {{100, 0.6f}, {1000, 0.8f}, {10000, 1.0f}};
  // Guards the table index below. Index 1 gives 1000 points at scale 0.8, and index 2 gives 10000
  // and skips the scaling.
  if (!isKnown(valueIndex)) return false;
  coin.color = kCoinColour;
  coin.points = kValues[valueIndex].points;
  // The full-size coin keeps the constructor's scale.
  if (valueIndex + 1 < VALUE_COUNT) coin.setScaleXY(kValues[valueIndex].scale);
  return true;
}

void CollectibleCoin::animateFrames(Collectible& coin, const Texture& sheet, float& phase, double delta) {
  ServerScope server;
  if (server.bActive) return;
  phase = float(std::fmod(double(phase) + delta, 1.0));
  coin.setSkin(EffectRules::frameByAge(sheet, phase));
}

void CollectibleCoin::collectCoin(Collectible& coin, HitSphere* sphere) {
  // The qualified name is needed: a virtual call would land in the coin's own local_collect, which
  // calls this function again without end.
  coin.Collectible::local_collect(sphere);
  playPickupSound(u"coinSound", coin.position, 0.3f);
  if (Stats* stats = sessionStats()) ++stats->coinsCollected;
}
