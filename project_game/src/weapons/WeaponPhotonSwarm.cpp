#include "weapons/WeaponPhotonSwarm.h"

#include <cstdint>
#include <limits>

#include "fx/EffectRules.h"
#include "net/NetRole.h"
#include "world/CreateByClass.h"
#include "world/PlayerShot.h"

namespace {
namespace photon {

using Maker = QelBase* (*)();
constexpr Maker S1 = makeOfClass<GameClass::BulletSwarm1>;
constexpr Maker S2 = makeOfClass<GameClass::BulletSwarm2>;
constexpr float kShotSpeed = 1000.0f;
constexpr int32_t kShots = 4;

// A side offset in [-100, 100) by the session's generator; a game without a
// network role has no peer to agree with and draws from the game's own.
float sideOffset() {
  auto* role = dynamic_cast<NetRole*>(ReplicationRole::current);
  return (role ? role->netRandom.getF(200.0f) : EffectRules::random() * 200.0f) - 100.0f;
}

// The course in the shot's launch frame: from its start through points 200,
// 400 and 600 ahead, each scattered sideways by an offset drawn just before
// its call, every tangent 75 ahead.
void layCourse(PlayerShot& shot) {
  const V3 tangent(75.0f, 0.0f, 0.0f);
  shot.addCourse(V3(0.0f, 0.0f, 0.0f), tangent);
  for (float ahead : {200.0f, 400.0f, 600.0f}) {
    const float side = sideOffset();
    shot.addCourse(V3(ahead, side, 0.0f), tangent);
  }
}

// The row of four 20 behind the fire point, from -20 to +20 across.
std::vector<VolleyShot> volley(Maker make) {
  std::vector<VolleyShot> shots;
  for (int32_t i = 0; i < kShots; ++i)
    shots.push_back({.make = make, .forward = -20.0f, .across = float(i) / 3.0f * 40.0f - 20.0f,
                     .speed = kShotSpeed, .layCourse = layCourse});
  return shots;
}

VolleyTable table() {
  return {{std::numeric_limits<int32_t>::min(), volley(S1)}, {20, volley(S2)}};
}

} // namespace photon
} // namespace

VolleyTable photonSwarmVolleys() { return photon::table(); }
