#include "weapons/WeaponHypergun.h"

#include <initializer_list>
#include <utility>

#include "world/CreateByClass.h"

#include "weapons/MuzzleFlash.h"
#include "weapons/WeaponOfType.h"

namespace {

using Maker = QelBase* (*)();
constexpr Maker H1 = makeOfClass<GameClass::BulletHyperGun1>;
constexpr Maker H2 = makeOfClass<GameClass::BulletHyperGun2>;
constexpr float kShotSpeed = 1500.0f;

// A gun position: the plus gun of a pair; a gun on the axis is single.
struct Gun {
  float forward, across;
  int32_t swing;
};
constexpr Gun kCentre{15.0f, 0.0f, 0}, kFront{10.0f, 10.0f, 1}, kMiddle{-15.0f, 18.0f, 2}, kRear{-21.0f, 26.0f, 3};

// The shots in creation order: a pair's plus gun before its minus gun.
std::vector<VolleyShot> volley(std::initializer_list<std::pair<Maker, Gun>> guns) {
  std::vector<VolleyShot> shots;
  for (const auto& [make, gun] : guns) {
    const VolleyShot shot{
        .make = make, .forward = gun.forward, .across = gun.across, .swing = gun.swing, .speed = kShotSpeed};
    shots.push_back(shot);
    if (gun.across != 0.0f) shots.push_back(shot.mirrored());
  }
  return shots;
}

} // namespace

VolleyTable hypergunVolleys() {
  return {
      {0, volley({{H2, kCentre}})},
      {1, volley({{H1, kFront}})},
      {2, volley({{H2, kCentre}, {H1, kFront}})},
      {3, volley({{H2, kCentre}, {H2, kFront}})},
      {4, volley({{H2, kFront}, {H1, kMiddle}})},
      {5, volley({{H2, kFront}, {H2, kMiddle}})},
      {6, volley({{H2, kCentre}, {H2, kFront}, {H2, kMiddle}})},
      {7, volley({{H2, kFront}, {H2, kMiddle}, {H1, kRear}})},
      {8, volley({{H2, kFront}, {H2, kMiddle}, {H2, kRear}})},
      // The rear pair falls back to the weaker shot at 9.
      {9, volley({{H2, kCentre}, {H2, kFront}, {H2, kMiddle}, {H1, kRear}})},
      {10, volley({{H2, kCentre}, {H2, kFront}, {H2, kMiddle}, {H2, kRear}})},
  };
}

// White, size 2, ahead of the fire point.
template <>
void WeaponOfType<10>::local_fireEffects(V3 at, float angle) {
  addMuzzleFlash(u"flareMy:2", at, angle, 10.0f, 0xFFFFFFFFu, 2.0f);
}
