/*
 * Builds the ion blaster's table of volleys, keyed by power level. Each row pairs bolt classes
 * with positions, and volley expands them into shots, adding the mirror of a position that lies
 * off the axis. Levels differ by which positions they use and by where I1 takes the place of I.
 */
#include "weapons/WeaponIonBlaster.h"

#include <initializer_list>
#include <numbers>
#include <utility>

#include "world/CreateByClass.h"

namespace {

using Maker = QelBase* (*)();
constexpr Maker I = makeOfClass<GameClass::BulletIon>;
constexpr Maker I1 = makeOfClass<GameClass::BulletIon1>;

constexpr float kPi = std::numbers::pi_v<float>;
// The bolt positions: the plus member of a pair; the centre is single.
struct Bolt {
  float forward, across, turn;
};
// kWide starts from the same place as kOuter but turns 3 pi / 32 instead of pi / 16, so at level
// 20 two bolts leave each outer place at different angles.
constexpr Bolt kCentre{0.0f, 0.0f, 0.0f}, kTwin{0.0f, 7.0f, 0.0f}, kInnerParallel{-5.0f, 10.0f, 0.0f},
    kInner{-5.0f, 10.0f, kPi / 32.0f}, kOuter{-10.0f, 20.0f, kPi / 16.0f}, kWide{-10.0f, 20.0f, 3.0f * kPi / 32.0f};

// The bolts in creation order: a pair's minus member before its plus member.
std::vector<VolleyShot> volley(std::initializer_list<std::pair<Maker, Bolt>> bolts) {
  std::vector<VolleyShot> shots;
  for (const auto& [make, bolt] : bolts) {
    const VolleyShot plus{.make = make, .forward = bolt.forward, .across = bolt.across, .headingOffset = bolt.turn};
    // A position on the axis would be its own mirror, so it gives one shot; level 5 therefore
    // gives 1 + 2 + 2 = 5 bolts.
    if (bolt.across != 0.0f) shots.push_back(plus.mirrored());
    shots.push_back(plus);
  }
  return shots;
}

} // namespace

VolleyTable ionBlasterVolleys() {
  return {
      {0, volley({{I, kCentre}})},
      {1, volley({{I, kTwin}})},
      {2, volley({{I, kCentre}, {I, kInnerParallel}})},
      {3, volley({{I, kCentre}, {I, kInner}})},
      {4, volley({{I1, kCentre}, {I, kInner}})},
      {5, volley({{I, kCentre}, {I, kInner}, {I, kOuter}})},
      {6, volley({{I1, kCentre}, {I, kInner}, {I, kOuter}})},
      {7, volley({{I, kCentre}, {I1, kInner}, {I, kOuter}})},
      {8, volley({{I1, kCentre}, {I1, kInner}, {I, kOuter}})},
      {9, volley({{I, kCentre}, {I1, kInner}, {I1, kOuter}})},
      {10, volley({{I1, kCentre}, {I1, kInner}, {I1, kOuter}})},
      {20, volley({{I1, kCentre}, {I1, kInner}, {I1, kOuter}, {I1, kWide}})},
  };
}
