#include "weapons/WeaponLaserCannon.h"

#include <numbers>
#include <vector>

#include "object/QelBaseRPC.h"
#include "world/CreateByClass.h"
#include "world/PlayerShip.h"

namespace {
namespace laser {

constexpr float kPi = std::numbers::pi_v<float>;

// An outlet: its class, its mount in the ship's frame and its heading offset.
struct Mount {
  const GameClass::Id* cls;
  float x, y, offset;
};

const GameClass::Id* const kClasses[4] = {&GameClass::OutletLaser, &GameClass::OutletLaser1,
                                          &GameClass::OutletLaser2, &GameClass::OutletLaser3};

// Level 0 to 3: one outlet at the nose, stronger by level. 4 to 7: the
// nose's strongest and a pair beside it, stronger by level. From 8: a wider
// pair behind those, stronger at 9, 10 and 20.
std::vector<Mount> outletsOf(int32_t level) {
  if (level < 0) return {};
  const Mount nose{kClasses[3], 12.0f, 0.0f, 0.0f};
  if (level <= 3) return {{kClasses[level], 12.0f, 0.0f, 0.0f}};
  if (level <= 7) {
    const GameClass::Id* pair = kClasses[level - 4];
    return {{pair, 5.0f, -10.0f, -kPi / 128.0f}, {pair, 5.0f, 10.0f, kPi / 128.0f}, nose};
  }
  const GameClass::Id* outer = kClasses[level >= 20 ? 3 : level >= 10 ? 2 : level - 8];
  return {{outer, -10.0f, -20.0f, -kPi / 64.0f}, {outer, -10.0f, 20.0f, kPi / 64.0f},
          {kClasses[3], 5.0f, -10.0f, -kPi / 128.0f}, {kClasses[3], 5.0f, 10.0f, kPi / 128.0f}, nose};
}

} // namespace laser
} // namespace

WeaponOfType<2>::WeaponOfType() { setTypeValues(2); }

void WeaponOfType<2>::fire() {
  PlayerShip* ship = getShip();
  if (!ship) return;
  fireAt(ship->position, ship->heading);
  fireOutlets();
  kickShip(-8.0f, 4.0f);
}

void WeaponOfType<2>::local_fire(V3 at, float angle) { fireAsType(at, angle); }

void WeaponOfType<2>::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  RPC_QelBase_releaseChildren::call(this);
  for (const laser::Mount& m : laser::outletsOf(powerLevel)) addOutlet(*m.cls, V3(m.x, m.y, 0.0f), m.offset, 0.0f);
}
