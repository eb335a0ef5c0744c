/*
 * Turns a held fire button into shots. Except on a pure client, tick works out the trigger state,
 * charges the ship's heat and calls fire, which sends the ship's position and heading through
 * fireAt to the type's local_fire. For types that fire by their table row, fireAsType picks the
 * volley for powerLevel, and launchShot builds each shot with the terms that VolleySweep takes
 * from shotCounter. Packets and incoming calls have their level checked before it is stored,
 * because volley, sound pitch and firing rate all depend on it.
 */
#include "weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "object/ReplicationRole.h"
#include "weapons/WeaponBoronRailgun.h"
#include "weapons/WeaponHypergun.h"
#include "weapons/WeaponIonBlaster.h"
#include "weapons/WeaponLaserCannon.h"
#include "weapons/WeaponNeutronGun.h"
#include "weapons/WeaponOfType.h"
#include "weapons/WeaponPhotonSwarm.h"
#include "weapons/WeaponRiddler.h"
#include "weapons/WeaponTypeInfo.h"
#include "weapons/WeaponUtensilPoker.h"
#include "weapons/WeaponVulcanChaingun.h"
#include "world/CreateByClass.h"
#include "world/ShipOutlet.h"
#include "rpc/WeaponsRPCTable.h"
#include "world/CurrentProfile.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/PlayerShot.h"
#include "world/ProfileData.h"

QEL_REGISTER_CLASS(Weapon, GameObject, QEL_FACTORY(Weapon));

namespace {

// False when there is no replication role, so a game without one takes the server's path through
// the trigger.
bool isPureClient() { return ReplicationRole::current && !ReplicationRole::current->isServer(); }

// A game without a network role is a solo game.
int32_t gameType() {
  const auto* role = dynamic_cast<const NetRole*>(ReplicationRole::current);
  return role ? role->gameType : NetRole::GAME_LOCAL;
}

bool isSoloGame() { return gameType() == NetRole::GAME_LOCAL; }

// The level of a power-level call of one of the classes, or none.
template <class... Calls>
const int32_t* levelOfCall(const RPC& call) {
  // The result points into the call's own arguments, so it is valid only as long as the call is.
  const int32_t* level = nullptr;
  // Each listed class is tried by a cast, and the first that matches supplies the level; a call of
  // another kind leaves the pointer null.
  const auto take = [&](const auto* set) {
    if (set && !level) level = &std::get<0>(set->args);
  };
  (take(dynamic_cast<const Calls*>(&call)), ...);
  return level;
}

} // namespace

void Weapon::tick(double time, double delta) {
  if (isPureClient()) {
    GameObject::tick(time, delta);
    return;
  }
  // The held state is rebuilt from false in each tick; comparing it with the old value gives the
  // start and the end of a press.
  const bool wasHeld = bTriggerHeld;
  // A copy, so that the discount for a first shot leaves heatPerShot itself alone.
  float cost = heatPerShot;
  bTriggerHeld = false;
  bool bFire = false;
  PlayerShip* ship = getShip();
  const bool canFire = ship && ship->state == PlayerShip::STATE_IN_PLAY && !ship->isOverheated();
  const auto* player = static_cast<const PlayerInfo*>(playerOwner.get());
  // canFire implies a ship, and getShip finds one only through a player, so player is not null
  // here.
  if (canFire && player->bFireDown) {
    if (wasHeld) {
      // holdTime counts from the last shot and restarts at 0, so any excess is dropped: an
      // interval of 0.25 with ticks of 0.1 fires on every third tick, 0.3 apart.
      holdTime += delta;
      bTriggerHeld = true;
      bFire = holdTime >= autoFireInterval;
    } else if (time >= lastFireTime + minTapInterval) {
      // A press within minTapInterval of the last shot waits for it.
      holdTime = 0.0;
      // Set only once the shot is allowed. A press that comes too early stays unheld and is tried
      // again as a new press on the next tick.
      bTriggerHeld = true;
      // The first shot of a press costs half the heat: 4 where heatPerShot is 8.
      cost *= 0.5f;
      bFire = true;
    }
  }
  // Overheating, leaving play or losing the ship ends the hold just as releasing the button does.
  if (wasHeld && !bTriggerHeld) stopContinuousFire();
  if (!wasHeld && bTriggerHeld) startContinuousFire();
  if (bFire) {
    // The ship decides on overheating from the value it receives.
    ship->setHeat(ship->getHeat() - cost);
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
  // Cleared before the checks below, so a period that cannot be recorded is dropped and not
  // retried on the next tick.
  usageTimer = 0.0;
  const GameWorld* controller = currentGameController();
  // A weapon whose type was not set still has kTypes here and is left out, which keeps the index
  // into weaponSeconds in range.
  if (!controller || type < 0 || type >= kTypes) return;
  const int32_t wave = controller->wave;
  const int32_t difficulty = controller->difficulty;
  if (wave < 0 || wave >= ProfileData::kWavesPerDifficulty || difficulty < 0 || difficulty >= ProfileData::kDifficulties)
    return;
  Stats& record = CurrentProfile::get().careerWaveStats[difficulty * ProfileData::kWavesPerDifficulty + wave];
  ++record.weaponSeconds[type];
  ++record.weaponSecondsTotal;
  // Both sums grow by one sample each time weaponSecondsTotal grows by one, so dividing by it
  // gives an average.
  record.frameRateSum += qel ? qel->fps : 0.0;
  record.powerLevelSum += double(powerLevel);
}

void Weapon::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  // Reading goes through a local, so a level out of range never reaches powerLevel.
  int32_t level = powerLevel;
  packet.doVarInt(&level);
  if (!packet.isWriting() && !packet.hasError()) {
    if (!isPowerLevelInRange(level)) packet.failRead(u"a weapon's power level out of range");
    else powerLevel = level;
  }
  packet.doFloat16(&heatPerShot);
}

bool Weapon::acceptsCall(const RPC& call, UString& why) const {
  const int32_t* level =
      levelOfCall<RPC_Weapon_setPowerLevel, RPC_WeaponBoronRailgun_setPowerLevel, RPC_WeaponCornShotgun_setPowerLevel,
                  RPC_WeaponHypergun_setPowerLevel, RPC_WeaponLaserCannon_setPowerLevel,
                  RPC_WeaponLightningFryer_setPowerLevel, RPC_WeaponPhotonSwarm_setPowerLevel,
                  RPC_WeaponPlasmaRifle_setPowerLevel, RPC_WeaponPositronStream_setPowerLevel,
                  RPC_WeaponRiddler_setPowerLevel>(call);
  // A call that sets no level gives null and goes straight to ShipWeapon's own check.
  if (level && !isPowerLevelInRange(*level)) {
    why = formatString(u"power level %d", *level);
    return false;
  }
  return ShipWeapon::acceptsCall(call, why);
}

void Weapon::fire() {
  PlayerShip* ship = getShip();
  if (ship) fireAt(ship->position, ship->heading);
}

void Weapon::startContinuousFire() {}
void Weapon::stopContinuousFire() {}

void Weapon::local_attach(QelBase* owner) {
  // An owner that is no PlayerInfo becomes a null owner; the level is reset all the same.
  local_setPlayerOwner(dynamic_cast<PlayerInfo*>(owner));
  setPowerLevel(0);
}

void Weapon::local_fire(V3, float) {}

void Weapon::local_setPowerLevel(int32_t level) {
  powerLevel = level;
  if (isPureClient()) return;
  const GameWorld* controller = currentGameController();
  const bool bRaised = (gameType() == 0 || gameType() == 1) && controller &&
                       controller->unlockables[kMinimumPowerUnlockable];
  const int32_t floor = bRaised ? kMinimumPowerLevel : 0;
  // With the raised floor of 5, level 3 is not saved and level 6 is. The reset to 0 on attaching
  // is never above the floor, so it leaves the saved level as it was.
  if (isSoloGame() && level > floor) CurrentProfile::get().savedPowerLevel = level;
}

void Weapon::attach(QelBase* owner) { RPC_Weapon_attach::call(this, owner); }
void Weapon::fireAt(V3 at, float angle) { RPC_Weapon_fire::call(this, at, angle); }
void Weapon::setPowerLevel(int32_t level) { RPC_Weapon_setPowerLevel::call(this, clampPowerLevel(level)); }

Weapon* Weapon::createByType(int32_t type) {
  Weapon* weapon = createWeaponOfType(type);
  if (!weapon) QEL_FATAL(u"Unknown weapon type.");
  return weapon;
}

PlayerShip* Weapon::getShip() const {
  // The cast relies on the owner link holding a PlayerInfo or nothing, as local_attach stores it.
  const auto* player = static_cast<const PlayerInfo*>(playerOwner.get());
  return player ? player->getShip() : nullptr;
}

// The types whose shots are built fill their rows; the others fire none yet.
VolleyTable Weapon::volleyTables[kTypes] = {ionBlasterVolleys(), neutronGunVolleys(), {}, vulcanChaingunVolleys(), {}, {},
                                            utensilPokerVolleys(), boronRailgunVolleys(), photonSwarmVolleys(),
                                            {}, hypergunVolleys()};

// The last matching row wins, which is why rows must ascend: with rows from 0, 5 and 10, level 7
// takes the row from 5. The pointer leads into the table, so the table must not change while it is
// used.
const std::vector<VolleyShot>* Weapon::volleyOf(const VolleyTable& table, int32_t level) {
  const std::vector<VolleyShot>* shots = nullptr;
  for (const VolleyRow& row : table)
    if (row.fromLevel <= level) shots = &row.shots;
  return shots;
}

V3 Weapon::shotStart(V3 at, float angle, float forward, float across) {
  if (forward == 0.0f && across == 0.0f) return at;
  // The row vector (forward, across, 0) through the roll matrix of the angle.
  const float c = std::cos(angle), s = std::sin(angle);
  // At angle pi/2 an offset of forward 10 and across 3 becomes (-3, 10): ahead is up and left is
  // towards negative x.
  return V3(at.x + (forward * c + across * -s), at.y + (forward * s + across * c), at.z);
}

VolleySweep VolleySweep::of(int32_t counter) {
  // Counter 8 gives s = 0.25: the first two sines fall on whole multiples of pi and are about 0,
  // while the third is at its peak, so w[3] is 0.05.
  const float s = float(counter % 32) / 32.0f;
  VolleySweep sweep;
  const float factors[] = {8.0f * std::numbers::pi_v<float>, 4.0f * std::numbers::pi_v<float>,
                           2.0f * std::numbers::pi_v<float>};
  for (int i = 0; i < 3; ++i) sweep.w[i + 1] = 0.05f * float(std::sin(double(factors[i] * s)));
  constexpr int32_t kWobbles[4] = {-1, 0, 1, 0};
  // The mask keeps the index within 0 to 3 even for a negative counter, where a remainder could be
  // negative. Counter 6 gives index 2: wobble 1 and spread 2.
  sweep.wobble = kWobbles[counter & 3];
  sweep.spread = 1 + sweep.wobble;
  sweep.alternation = (counter & 1) ? 1 : -1;
  return sweep;
}

void VolleyShot::addPair(std::vector<VolleyShot>& shots, const VolleyShot& shot, bool bMirrorFirst) {
  // Only across decides: a shot on the axis is added once, even if it has a heading offset. The
  // order in the list is the order in which fireAsType launches.
  const bool bPair = shot.across != 0.0f;
  if (bPair && bMirrorFirst) shots.push_back(shot.mirrored());
  shots.push_back(shot);
  if (bPair && !bMirrorFirst) shots.push_back(shot.mirrored());
}

void Weapon::launchShot(const VolleyShot& shot, V3 at, float angle, const VolleySweep& sweep) {
  QelBase* object = shot.make();
  auto* launched = dynamic_cast<PlayerShot*>(object);
  QEL_ASSERT(launched!=NULL);
  // Registered ahead of the launch, post-replication and layer calls, so the role knows the object
  // by the time they refer to it.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
  // With across 4 and acrossStep 1 the shot starts at 3 for an even counter and at 5 for an odd
  // one; its mirrored partner starts at -3 and -5, so the pair stays symmetric.
  float across = shot.across + float(sweep.alternation) * shot.acrossStep;
  if (shot.wobbleAcross != 0.0f) across += float(sweep.wobble) * shot.wobbleAcross;
  // Over four counts a spreadUnit of 0.1 adds 0, 0.1, 0.2 and 0.1, to one side, while a wobbleUnit
  // of 0.1 adds -0.1, 0, 0.1 and 0, around the course.
  const float heading = angle + shot.headingOffset + sweep.swingOf(shot.swing) +
                        float(sweep.spread) * shot.spreadUnit + float(sweep.wobble) * shot.wobbleUnit;
  launched->launchShot(static_cast<PlayerInfo*>(playerOwner.get()), shotStart(at, angle, shot.forward, across),
                       heading, shot.speed);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  if (shot.layCourse) shot.layCourse(*launched);
  GameWorld* controller = currentGameController();
  if (controller && controller->playerBulletLayer) controller->playerBulletLayer->sendAddChild(object);
}

void Weapon::fireAsType(V3 at, float angle) {
  const WeaponTypeInfo& info = WeaponTypeInfo::of(type);
  if (info.fire == WeaponTypeInfo::FIRE_NONE) return;
  const int32_t level = powerLevel;
  if (info.fire == WeaponTypeInfo::FIRE_VOLLEY) {
    // Taken once before the loop, so all shots of a volley share the same counter terms; the
    // counter moves on only afterwards.
    const VolleySweep sweep = VolleySweep::of(shotCounter);
    if (const std::vector<VolleyShot>* shots = volleyOf(volleyTables[type], level))
      for (const VolleyShot& shot : *shots) launchShot(shot, at, angle, sweep);
    // The kick and the count do not depend on the volley: a level or type without shots still gets
    // them.
    if (PlayerShip* ship = getShip()) ship->shake(info.shakeAmplitude, info.shakeSpeed);
    if (info.bShotCounter) ++shotCounter;
  }
  ServerScope server;
  if (server.bActive) return;
  const WeaponTypeInfo::PitchRange pitch = info.soundPitchRange(level);
  auto* sound = qelCore && qelCore->pResourceManager
                    ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, info.sound))
                    : nullptr;
  if (sound) playSoundAt(sound, at, pitch.low, pitch.high);
  if (info.bLocalEffects) local_fireEffects(at, angle);
}

void Weapon::local_fireEffects(V3, float) {}

void Weapon::setTypeValues(int32_t typeNumber) {
  const WeaponTypeInfo& info = WeaponTypeInfo::of(typeNumber);
  type = typeNumber;
  // Starting values: for a type with a curve, applyPowerCurve replaces the firing interval and the
  // heat.
  autoFireInterval = info.autoFireInterval;
  minTapInterval = info.tapInterval;
  heatPerShot = info.heatPerShot;
}

void Weapon::addOutlet(const GameClass::Id& cls, V3 mount, float angleOffset, float spread) {
  QelBase* object = createObjectOfClass(cls);
  auto* outlet = dynamic_cast<ShipOutlet*>(object);
  // The class passed in must be a ShipOutlet.
  QEL_ASSERT(outlet!=NULL);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
  outlet->setupOutlet(static_cast<PlayerInfo*>(playerOwner.get()), mount, angleOffset, spread);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  sendAddChild(object);
}

void Weapon::fireOutlets() {
  // Children of other classes are passed over.
  for (ChildIterator child(this); !child.bAtEnd; child.step())
    if (auto* outlet = dynamic_cast<ShipOutlet*>(child.get<QelBase>())) outlet->server_onFire();
}

void Weapon::kickShip(float amplitude, float speed) {
  if (PlayerShip* ship = getShip()) ship->shake(amplitude, speed);
}

void Weapon::applyPowerCurve() {
  const WeaponTypeInfo& info = WeaponTypeInfo::of(type);
  if (!info.bCurve) return;
  // Levels below 0 count as 0, and the curve is flat from level 10 on. With a0 0.5 and dA 0.2,
  // level 5 gives an interval of 0.4.
  const float t = std::clamp(float(powerLevel) / 10.0f, 0.0f, 1.0f);
  // Worked out from the row and not from the current value, so repeated calls do not add up.
  autoFireInterval = double(info.a0 - info.dA * t);
  heatPerShot = info.h0 - info.dH * t;
  // Follows the curve's interval, 0.3 for 0.4, and comes before the step below, so the step at
  // level 20 leaves the tap interval alone.
  if (info.bTapFollows) minTapInterval = 0.75 * autoFireInterval;
  if (info.stepInterval > 0.0f && powerLevel >= 20) {
    autoFireInterval = double(info.stepInterval);
    heatPerShot = info.stepHeat;
  }
}

void Weapon::serializeTypeState(Packet& packet) {
  const WeaponTypeInfo& info = WeaponTypeInfo::of(type);
  // What is in the packet depends on the type's row, so writer and reader must hold the same type
  // to stay aligned.
  if (info.bShotCounter) packet.doVarInt(&shotCounter);
  if (info.bIntervalsInState) {
    packet.doDoubleAsFloat(&autoFireInterval);
    packet.doDoubleAsFloat(&minTapInterval);
  }
}
