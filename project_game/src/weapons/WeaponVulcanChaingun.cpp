#include "weapons/WeaponVulcanChaingun.h"

#include <initializer_list>

#include "fx/FlashEffect.h"
#include "weapons/WeaponOfType.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"

namespace {
namespace vulcan {

using Maker = QelBase* (*)();
constexpr Maker G = makeOfClass<GameClass::BulletGatling>;
constexpr Maker G1 = makeOfClass<GameClass::BulletGatling1>;
constexpr Maker G2 = makeOfClass<GameClass::BulletGatling2>;
constexpr float kShotSpeed = 1000.0f;

// A barrel on its plus side (the minus barrel is its mirror): its place, the
// alternation's step of its side distance and the wobble's.
struct Barrel {
  float forward, across, acrossStep, wobbleAcross;
};
// single 10, -10 s; front 10, +-(10 + 2 s); rear -15, +-(18 + 2 s); centre
// 10, -2 w.
constexpr Barrel kSingle{10.0f, 0.0f, -10.0f, 0.0f}, kFront{10.0f, 10.0f, 2.0f, 0.0f},
    kRear{-15.0f, 18.0f, 2.0f, 0.0f}, kCentre{10.0f, 0.0f, 0.0f, -2.0f};
// A barrel fired with its side: +1 the plus barrel, -1 its mirror.
struct Fired {
  Maker make;
  Barrel barrel;
  int side;
};

std::vector<VolleyShot> volley(std::initializer_list<Fired> barrels) {
  std::vector<VolleyShot> shots;
  for (const Fired& f : barrels) {
    const VolleyShot plus{.make = f.make, .forward = f.barrel.forward, .across = f.barrel.across,
                          .speed = kShotSpeed, .acrossStep = f.barrel.acrossStep,
                          .wobbleAcross = f.barrel.wobbleAcross};
    shots.push_back(f.side < 0 ? plus.mirrored() : plus);
  }
  return shots;
}

// The four barrels of levels 3 and up, each of its class.
std::vector<VolleyShot> four(Maker frontPlus, Maker frontMinus, Maker rearPlus, Maker rearMinus) {
  return volley({{frontPlus, kFront, 1}, {frontMinus, kFront, -1}, {rearPlus, kRear, 1}, {rearMinus, kRear, -1}});
}

VolleyTable table() {
  std::vector<VolleyShot> top = four(G2, G2, G2, G2);
  top.push_back(volley({{G2, kCentre, 1}}).front());
  return {
      {0, volley({{G, kSingle, 1}})},
      {1, volley({{G, kFront, 1}, {G, kFront, -1}})},
      {2, volley({{G, kCentre, 1}, {G, kFront, 1}, {G, kFront, -1}})},
      {3, four(G, G, G, G)},
      {4, four(G1, G, G, G)},
      {5, four(G1, G1, G, G)},
      {6, four(G1, G1, G1, G)},
      {7, four(G1, G1, G1, G1)},
      {8, four(G2, G1, G1, G1)},
      {9, four(G2, G2, G1, G1)},
      {10, four(G2, G2, G2, G2)},
      // The centre barrel again, last.
      {20, top},
  };
}

} // namespace vulcan
} // namespace

VolleyTable vulcanChaingunVolleys() { return vulcan::table(); }

// Blue-violet, the small flare by size 2, at the fire point, gone in a
// twelfth of a second; on this machine alone, over the shots.
template <>
void WeaponOfType<3>::local_fireEffects(V3 at, float) {
  GameWorld* controller = currentGameController();
  if (controller && controller->beamLayer) controller->beamLayer->addChild(new FlashEffect(at, 0xFF0080FFu, 12.0, 2.0f));
}
