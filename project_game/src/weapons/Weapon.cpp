#include "weapons/Weapon.h"

#include "base/ErrorManager.h"
#include "engine/Qel.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/WeaponsRPCTable.h"
#include "weapons/WeaponOfType.h"
#include "world/CurrentProfile.h"
#include "world/GameController.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/ProfileData.h"

QEL_REGISTER_CLASS(Weapon, GameObject, QEL_FACTORY(Weapon));

namespace {

bool isPureClient() { return ReplicationRole::current && !ReplicationRole::current->isServer(); }

// A game without a network role is a solo game.
int32_t gameType() {
  const auto* role = dynamic_cast<const NetRole*>(ReplicationRole::current);
  return role ? role->gameType : NetRole::GAME_LOCAL;
}

bool isSoloGame() { return gameType() == NetRole::GAME_LOCAL; }

} // namespace

void Weapon::tick(double time, double delta) {
  if (isPureClient()) {
    GameObject::tick(time, delta);
    return;
  }
  const bool wasHeld = bTriggerHeld;
  float cost = heatPerShot;
  bTriggerHeld = false;
  bool bFire = false;
  PlayerObject* ship = getShip();
  const bool canFire = ship && ship->state == PlayerObject::STATE_IN_PLAY && !ship->bOverheated;
  const auto* player = static_cast<const PlayerInfo*>(playerOwner.get());
  if (canFire && player->bFireDown) {
    if (wasHeld) {
      holdTime += delta;
      bTriggerHeld = true;
      bFire = holdTime >= autoFireInterval;
    } else if (time >= lastFireTime + minTapInterval) {
      // A press within minTapInterval of the last shot waits for it.
      holdTime = 0.0;
      bTriggerHeld = true;
      cost *= 0.5f;
      bFire = true;
    }
  }
  if (wasHeld && !bTriggerHeld) stopContinuousFire();
  if (!wasHeld && bTriggerHeld) startContinuousFire();
  if (bFire) {
    // The ship decides on overheating from the value it receives.
    ship->setHeat(ship->heat - cost);
    fire();
    lastFireTime = time;
    holdTime = 0.0;
  }
  if (isSoloGame()) countUsage(delta);
  GameObject::tick(time, delta);
}

void Weapon::countUsage(double delta) {
  usageTimer += delta;
  if (usageTimer < usagePeriod) return;
  usageTimer = 0.0;
  const GameController* controller = currentGameController();
  if (!controller || type < 0 || type >= kTypes) return;
  const int32_t wave = controller->wave;
  const int32_t difficulty = controller->difficulty;
  if (wave < 0 || wave >= ProfileData::kWavesPerDifficulty || difficulty < 0 || difficulty >= ProfileData::kDifficulties)
    return;
  Stats& record = CurrentProfile::get().careerWaveStats[difficulty * ProfileData::kWavesPerDifficulty + wave];
  ++record.weaponSeconds[type];
  ++record.weaponSecondsTotal;
  record.frameRateSum += qel ? qel->fps : 0.0;
  record.powerLevelSum += double(powerLevel);
}

void Weapon::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doVarInt(&powerLevel);
  packet.doFloat16(&heatPerShot);
}

void Weapon::fire() {
  PlayerObject* ship = getShip();
  if (ship) fireAt(ship->position, ship->heading);
}

void Weapon::startContinuousFire() {}
void Weapon::stopContinuousFire() {}

void Weapon::local_attach(QelBase* owner) {
  local_setPlayerOwner(dynamic_cast<PlayerInfo*>(owner));
  setPowerLevel(0);
}

void Weapon::local_fire(V3, float) {}

void Weapon::local_setPowerLevel(int32_t level) {
  powerLevel = level;
  if (isPureClient()) return;
  const GameController* controller = currentGameController();
  const bool bRaised = (gameType() == 0 || gameType() == 1) && controller &&
                       controller->unlockables[kRaisedMinimumUnlockable];
  const int32_t floor = bRaised ? kRaisedMinimumLevel : 0;
  if (isSoloGame() && level > floor) CurrentProfile::get().savedPowerLevel = level;
}

void Weapon::attach(QelBase* owner) { RPC_Weapon_attach::call(this, owner); }
void Weapon::fireAt(V3 at, float angle) { RPC_Weapon_fire::call(this, at, angle); }
void Weapon::setPowerLevel(int32_t level) { RPC_Weapon_setPowerLevel::call(this, level); }

Weapon* Weapon::createByType(int32_t type) {
  Weapon* weapon = createWeaponOfType(type);
  if (!weapon) QEL_FATAL(u"Unknown weapon type.");
  return weapon;
}

PlayerObject* Weapon::getShip() const {
  const auto* player = static_cast<const PlayerInfo*>(playerOwner.get());
  return player ? player->getShip() : nullptr;
}
