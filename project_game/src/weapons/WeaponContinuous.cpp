/*
 * Keeps the outlets of the beam weapons as children of the weapon, so the child list alone decides
 * what a press or a shot reaches. The tables turn a type and level into mounts, and rebuildOutlets
 * replaces the children with outlets made from them. Start and stop travel as calls whose local
 * bodies set each outlet's firing switch, while fire walks the same children directly and then
 * kicks the ship.
 */
#include "weapons/WeaponContinuous.h"

#include <algorithm>
#include <numbers>

#include "object/ChildIterator.h"
#include "object/ReplicationRole.h"
// The weapons' call table names every weapon class.
#include "weapons/WeaponIonBlaster.h"
#include "weapons/WeaponLaserCannon.h"
#include "weapons/WeaponNeutronGun.h"
#include "weapons/WeaponOfType.h"
#include "weapons/WeaponPhotonSwarm.h"
#include "weapons/WeaponRiddler.h"
#include "weapons/WeaponUtensilPoker.h"
#include "weapons/WeaponVulcanChaingun.h"
#include "rpc/WeaponsRPCTable.h"
#include "world/CreateByClass.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/TracingOutlet.h"

QEL_REGISTER_CLASS(WeaponContinuous, Weapon, QEL_FACTORY(WeaponContinuous));

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kKickAmplitude = -8.0f;
constexpr float kKickSpeed = 4.0f;

// Damage and strength of the levels 0 .. 9, then 10 to 19, then 20 and above.
struct LevelRow {
  int32_t damage;
  float intensity;
};
constexpr LevelRow kPositron[12] = {{200, 0.3f}, {240, 0.4f}, {280, 0.5f},  {320, 0.6f},
                                    {360, 0.7f}, {400, 0.75f}, {440, 0.8f}, {480, 0.85f},
                                    {520, 0.9f}, {560, 0.95f}, {600, 1.0f}, {650, 1.1f}};
constexpr LevelRow kPlasma[12] = {{200, 0.3f},  {400, 0.4f},  {550, 0.5f},  {700, 0.6f},
                                  {800, 0.7f},  {900, 0.75f}, {1000, 0.8f}, {1100, 0.85f},
                                  {1200, 0.9f}, {1300, 0.95f}, {1400, 1.0f}, {1600, 1.25f}};
// Damage falls from 390 at level 5 to 245 at level 6 because the single outlet becomes two there,
// 490 together; at level 20 three outlets carry 500 each.
constexpr LevelRow kLightning[12] = {{40, 0.5f},  {90, 0.6f},  {150, 0.7f}, {220, 0.8f}, {300, 0.9f}, {390, 1.0f},
                                     {245, 0.6f}, {300, 0.7f}, {360, 0.8f}, {425, 0.9f}, {495, 1.0f}, {500, 1.0f}};

// Level 14 gives row 10 and level 25 row 11. A negative level would turn into a huge index, so
// outletsOf returns before asking.
size_t rowOf(int32_t level) { return level >= 20 ? 11 : level >= 10 ? 10 : size_t(level); }

const GameClass::Id* outletClassOf(int32_t type) {
  switch (type) {
    case 4: return &GameClass::OutletLightning;
    case 5: return &GameClass::OutletPlasma;
    case 9: return &GameClass::OutletBeam;
    default: return nullptr;
  }
}

} // namespace

std::vector<WeaponContinuous::OutletPlace> WeaponContinuous::outletsOf(int32_t type, int32_t level) {
  if (level < 0) return {};
  const LevelRow* rows = type == 4 ? kLightning : type == 5 ? kPlasma : type == 9 ? kPositron : nullptr;
  if (!rows) return {};
  const LevelRow& row = rows[rowOf(level)];
  if (type != 4) return {{20.0f, 0.0f, 0.0f, kPi / 8.0f, row.damage, row.intensity}};
  const float sector = kPi / 16.0f;
  const OutletPlace centre{20.0f, 0.0f, 0.0f, sector, row.damage, row.intensity};
  if (level <= 5) return {centre};
  // From level 20 the pair moves back and out, from (10, 10) to (-15, 18), as a centre outlet
  // joins it.
  const float x = level >= 20 ? -15.0f : 10.0f;
  const float y = level >= 20 ? 18.0f : 10.0f;
  const OutletPlace right{x, -y, -kPi / 32.0f, sector, row.damage, row.intensity};
  const OutletPlace left{x, y, kPi / 32.0f, sector, row.damage, row.intensity};
  if (level >= 20) return {centre, right, left};
  return {right, left};
}

void WeaponContinuous::startContinuousFire() { RPC_WeaponContinuous_startFiring::call(this); }
void WeaponContinuous::stopContinuousFire() { RPC_WeaponContinuous_stopFiring::call(this); }
void WeaponContinuous::local_startFiring() { switchOutlets(true); }
void WeaponContinuous::local_stopFiring() { switchOutlets(false); }

void WeaponContinuous::switchOutlets(bool on) {
  for (ChildIterator child(this); !child.bAtEnd; child.step())
    if (auto* outlet = dynamic_cast<TracingOutlet*>(child.get<QelBase>())) outlet->setFiring(on);
}

void WeaponContinuous::fire() {
  for (ChildIterator child(this); !child.bAtEnd; child.step())
    if (auto* outlet = dynamic_cast<TracingOutlet*>(child.get<QelBase>())) outlet->server_onFire(true);
  if (PlayerShip* ship = getShip()) ship->shake(kKickAmplitude, kKickSpeed);
}

void WeaponContinuous::rebuildOutlets() {
  // The release comes before the class check, so a type without outlets drops its old children and
  // adds none.
  sendReleaseChildren();
  const GameClass::Id* outletClass = outletClassOf(type);
  if (!outletClass) return;
  auto* owner = static_cast<PlayerInfo*>(playerOwner.get());
  // The level is read from powerLevel, not passed in, so the new one must be stored before this
  // method runs.
  for (const OutletPlace& place : outletsOf(type, powerLevel)) {
    auto* outlet = createByClass<TracingOutlet>(*outletClass);
    auto* object = dynamic_cast<QelBase*>(outlet);
    // An outlet that could not be made is skipped alone; the rest of the level is still built.
    if (!object) continue;
    if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
    outlet->setup(owner, V3(place.x, place.y, 0.0f), place.angleOffset, place.sectorAngle, place.damage, place.intensity);
    // Both calls come after setup, so the owner, mount and damage have been handed over by then,
    // and before the outlet joins the children.
    object->sendNetPostReplicate();
    object->sendNetPostReplicateLate();
    sendAddChild(object);
  }
}
