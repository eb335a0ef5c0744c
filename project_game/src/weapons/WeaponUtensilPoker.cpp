#include "weapons/WeaponUtensilPoker.h"

#include <initializer_list>
#include <numbers>
#include <utility>

#include "world/CreateByClass.h"

namespace {
namespace utensil {

using Maker = QelBase* (*)();
constexpr Maker F = makeOfClass<GameClass::BulletFork>;
constexpr Maker F1 = makeOfClass<GameClass::BulletFork1>;

constexpr float kPi = std::numbers::pi_v<float>;
// The fork positions: the plus member of a pair, which turns
// counter-clockwise by the spread step times its unit; the centre is single
// and turns by the wobble times its unit (only at level 0).
struct Fork {
  float forward, across, spreadUnit, wobbleUnit;
};
constexpr Fork kCentre{0.0f, 0.0f, 0.0f, 0.0f}, kWobblingCentre{0.0f, 0.0f, 0.0f, kPi / 64.0f},
    kNear{0.0f, 7.0f, kPi / 64.0f, 0.0f}, kNarrowInner{-5.0f, 10.0f, kPi / 64.0f, 0.0f},
    kInner{-5.0f, 10.0f, kPi / 32.0f, 0.0f}, kOuter{-10.0f, 20.0f, kPi / 16.0f, 0.0f},
    kFar{-15.0f, 30.0f, 3.0f * kPi / 32.0f, 0.0f};

// The forks in creation order: a pair's minus member before its plus member.
std::vector<VolleyShot> volley(std::initializer_list<std::pair<Maker, Fork>> forks) {
  std::vector<VolleyShot> shots;
  for (const auto& [make, fork] : forks)
    VolleyShot::addPair(shots,
                        {.make = make, .forward = fork.forward, .across = fork.across,
                         .spreadUnit = fork.spreadUnit, .wobbleUnit = fork.wobbleUnit},
                        true);
  return shots;
}

VolleyTable table() {
  return {
      {0, volley({{F, kWobblingCentre}})},
      {1, volley({{F, kNear}})},
      {2, volley({{F, kCentre}, {F, kNarrowInner}})},
      {3, volley({{F, kCentre}, {F, kInner}})},
      {4, volley({{F1, kCentre}, {F, kInner}})},
      {5, volley({{F, kCentre}, {F, kInner}, {F, kOuter}})},
      {6, volley({{F1, kCentre}, {F, kInner}, {F, kOuter}})},
      {7, volley({{F, kCentre}, {F1, kInner}, {F, kOuter}})},
      {8, volley({{F1, kCentre}, {F1, kInner}, {F, kOuter}})},
      {9, volley({{F, kCentre}, {F1, kInner}, {F1, kOuter}})},
      {10, volley({{F1, kCentre}, {F1, kInner}, {F1, kOuter}})},
      // The far pair comes last and stays plain.
      {20, volley({{F1, kCentre}, {F1, kInner}, {F1, kOuter}, {F, kFar}})},
  };
}

} // namespace utensil
} // namespace

VolleyTable utensilPokerVolleys() { return utensil::table(); }
