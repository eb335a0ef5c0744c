#include "weapons/WeaponCornShotgun.h"

#include <algorithm>
#include <numbers>

#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "net/NetRole.h"
#include "weapons/WeaponOfType.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"

namespace {
namespace corn {

constexpr float kPelletSpeed = 1500.0f;

// A draw in [0, max) from the session's generator; a game without a network
// role has no peer to agree with and draws from the game's own.
float drawF(float max) {
  auto* role = dynamic_cast<NetRole*>(ReplicationRole::current);
  return role ? role->netRandom.getF(max) : EffectRules::random() * max;
}
// 0 or 1, the same way.
int32_t drawBit() {
  auto* role = dynamic_cast<NetRole*>(ReplicationRole::current);
  return role ? int32_t(role->netRandom.getI(2)) : int32_t(EffectRules::randomIndex(2));
}

} // namespace corn
} // namespace

int32_t cornPelletCount(int32_t level) { return level >= 20 ? 7 : std::min(level / 3 + 4, 6); }

// Each pellet draws its offset along the heading, its spread and its side, in
// that order, pellet after pellet; then the kick, the count, the sound and
// the effects of the type's scheme.
template <>
void WeaponOfType<12>::local_fire(V3 at, float angle) {
  const int32_t n = cornPelletCount(powerLevel);
  const VolleySweep still;
  for (int32_t i = 0; i < n; ++i) {
    const float f = corn::drawF(30.0f) - 15.0f;
    const float r = corn::drawF(1.0f);
    const float c = r * r * r;
    const float s = float(2 * corn::drawBit() - 1);
    const VolleyShot pellet{.make = makeOfClass<GameClass::BulletCorn0>, .forward = f,
                            .headingOffset = s * (std::numbers::pi_v<float> / 8.0f) * c, .speed = corn::kPelletSpeed};
    launchShot(pellet, at, angle, still);
  }
  fireAsType(at, angle);
}

// From detail 1, a burst of fire-coloured smoke and seven sparks along the
// heading, in the particle layer, on this machine alone.
template <>
void WeaponOfType<12>::local_fireEffects(V3 at, float angle) {
  GameWorld* controller = currentGameController();
  if (EffectHooks::detail() < 1 || !controller || !controller->underlayLayer) return;
  constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;
  controller->underlayLayer->addChild(new SmokeBurst(6, at, 0.0f, 50.0f, angle, kQuarterPi, 0.25f, 0.5f, 0u,
                                                     0xFFE78A00u, 0xFFF0D5B4u, nullptr, nullptr, nullptr, 2.0, 3.0));
  controller->underlayLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 7,
                                                        at, angle, kQuarterPi, 10.0f, 100.0f, 0.5f, 1.0f, 8.0));
}
