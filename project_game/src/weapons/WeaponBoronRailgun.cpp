#include "weapons/WeaponBoronRailgun.h"

#include <initializer_list>

#include "weapons/MuzzleFlash.h"
#include "weapons/WeaponOfType.h"
#include "world/CreateByClass.h"

namespace {
namespace railgun {

using Maker = QelBase* (*)();
constexpr Maker M1 = makeOfClass<GameClass::BulletMachineGun1>;
constexpr Maker M2 = makeOfClass<GameClass::BulletMachineGun2>;
constexpr Maker M3 = makeOfClass<GameClass::BulletMachineGun3>;
constexpr float kShotSpeed = 3000.0f;

// A gun: its position on the plus side (the minus gun is its mirror), and
// the alternation's step of its side distance.
struct Gun {
  float forward, across, acrossStep;
};
constexpr Gun kCentre{15.0f, 0.0f, 0.0f}, kFront{10.0f, 10.0f, 2.0f}, kRear{-15.0f, 18.0f, 2.0f};
// The guns of a volley, each with its side: +1 the plus gun, -1 its mirror,
// 0 the centre.
struct Fired {
  Maker make;
  Gun gun;
  int side;
};

// The shots in the order given: the pairs plus gun first, each gun of a pair
// of its own class.
std::vector<VolleyShot> volley(std::initializer_list<Fired> guns) {
  std::vector<VolleyShot> shots;
  for (const Fired& f : guns) {
    const VolleyShot plus{.make = f.make, .forward = f.gun.forward, .across = f.gun.across, .speed = kShotSpeed,
                          .acrossStep = f.gun.acrossStep};
    shots.push_back(f.side < 0 ? plus.mirrored() : plus);
  }
  return shots;
}

VolleyTable table() {
  return {
      {0, volley({{M1, kCentre, 0}})},
      {1, volley({{M1, kFront, 1}, {M1, kFront, -1}})},
      {2, volley({{M1, kCentre, 0}, {M1, kRear, 1}, {M1, kRear, -1}})},
      {3, volley({{M1, kFront, 1}, {M1, kFront, -1}, {M1, kRear, 1}, {M1, kRear, -1}})},
      {4, volley({{M2, kFront, 1}, {M1, kFront, -1}, {M1, kRear, 1}, {M1, kRear, -1}})},
      {5, volley({{M2, kFront, 1}, {M2, kFront, -1}, {M1, kRear, 1}, {M1, kRear, -1}})},
      {6, volley({{M2, kFront, 1}, {M2, kFront, -1}, {M2, kRear, 1}, {M1, kRear, -1}})},
      {7, volley({{M2, kFront, 1}, {M2, kFront, -1}, {M2, kRear, 1}, {M2, kRear, -1}})},
      {8, volley({{M3, kFront, 1}, {M2, kFront, -1}, {M2, kRear, 1}, {M2, kRear, -1}})},
      {9, volley({{M3, kFront, 1}, {M3, kFront, -1}, {M2, kRear, 1}, {M2, kRear, -1}})},
      {10, volley({{M3, kFront, 1}, {M3, kFront, -1}, {M3, kRear, 1}, {M2, kRear, -1}})},
      {11, volley({{M3, kFront, 1}, {M3, kFront, -1}, {M3, kRear, 1}, {M3, kRear, -1}})},
      // The centre gun again, first.
      {20, volley({{M3, kCentre, 0}, {M3, kFront, 1}, {M3, kFront, -1}, {M3, kRear, 1}, {M3, kRear, -1}})},
  };
}

} // namespace railgun
} // namespace

VolleyTable boronRailgunVolleys() { return railgun::table(); }

// Half-transparent white, size 1, ahead of the fire point; no detail setting
// is consulted.
template <>
void WeaponOfType<7>::local_fireEffects(V3 at, float angle) {
  addMuzzleFlash(u"flareMy:0", at, angle, 10.0f, 0xFFFFFF80u, 1.0f);
}
