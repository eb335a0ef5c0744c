#include "weapons/WeaponNeutronGun.h"

#include <initializer_list>
#include <utility>

#include "world/CreateByClass.h"

namespace {
namespace neutron {

using Maker = QelBase* (*)();
constexpr Maker Ne = makeOfClass<GameClass::BulletNeutron>;
constexpr Maker Ne1 = makeOfClass<GameClass::BulletNeutron1>;
constexpr Maker Ne2 = makeOfClass<GameClass::BulletNeutron2>;

// The bolt positions: the plus member of a pair; the centre and the front
// are single. Every bolt flies along the heading.
struct Bolt {
  float forward, across;
};
constexpr Bolt kCentre{0.0f, 0.0f}, kFront{5.0f, 0.0f}, kNarrow{-5.0f, 10.0f}, kPair{-5.0f, 14.0f},
    kOuter{-10.0f, 24.0f}, kWideOuter{-10.0f, 26.0f};

// The bolts in creation order: a pair's minus member before its plus member.
std::vector<VolleyShot> volley(std::initializer_list<std::pair<Maker, Bolt>> bolts) {
  std::vector<VolleyShot> shots;
  for (const auto& [make, bolt] : bolts)
    VolleyShot::addPair(shots, {.make = make, .forward = bolt.forward, .across = bolt.across}, true);
  return shots;
}

VolleyTable table() {
  return {
      {0, volley({{Ne, kCentre}})},
      {1, volley({{Ne1, kCentre}})},
      {2, volley({{Ne, kNarrow}})},
      {3, volley({{Ne1, kCentre}, {Ne, kPair}})},
      {4, volley({{Ne, kCentre}, {Ne1, kPair}})},
      {5, volley({{Ne1, kCentre}, {Ne1, kPair}})},
      {6, volley({{Ne2, kCentre}, {Ne1, kPair}})},
      {7, volley({{Ne1, kCentre}, {Ne2, kPair}})},
      {8, volley({{Ne2, kFront}, {Ne1, kPair}, {Ne, kOuter}})},
      {9, volley({{Ne2, kFront}, {Ne1, kPair}, {Ne1, kOuter}})},
      {10, volley({{Ne2, kFront}, {Ne2, kPair}, {Ne1, kOuter}})},
      // The wide outer pair replaces the outer pair: still five bolts.
      {20, volley({{Ne2, kFront}, {Ne2, kPair}, {Ne2, kWideOuter}})},
  };
}

} // namespace neutron
} // namespace

VolleyTable neutronGunVolleys() { return neutron::table(); }
