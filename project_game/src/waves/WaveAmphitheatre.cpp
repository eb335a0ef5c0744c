/*
 * Stacks arches of creatures on one vertical rail, with a generator that limits how many are in
 * play. local_createWave builds the rail first, since every arch's commands refer to it, then the
 * arches from the smallest ring to the largest. ringRadius and ringSize fix an arch's shape from
 * the field's half-height, and members are placed relative to their arch, so moving the arch moves
 * them all.
 */
#include "waves/WaveAmphitheatre.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathRanged.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveAmphitheatre, Wave, QEL_FACTORY(WaveAmphitheatre));

namespace WaveAmphitheatreLocal {

// The rail runs from just above the centre to 0.15 H above the top edge.
constexpr float kRailFoot = 10.0f;
constexpr double kRailTop = 1.15;
constexpr double kRailHandleShare = 3.0;
// At most four arches in play; each takes the rail's place of its index.
constexpr int32_t kActiveArches = 4;
constexpr float kRailStep = 0.25f;
// An arch starts far above the top edge, drops that start after its first
// rail command, and then its two rail commands take turns every second.
constexpr double kArchStartY = 1.6;
constexpr int32_t kArchLoopMode = 2;
constexpr int32_t kUnrotated = 0;
constexpr int32_t kRailEasing = 6;
constexpr float kRailRate = 1.0f;
constexpr double kRailSeconds = 1.0;
// The radius grows by a fifth of 1.15 H a ring from 100.
constexpr double kRingShare = 5.0;
constexpr double kRingBase = 100.0;
constexpr int32_t kLastRing = 7;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kEighthTurn = 0.7853982f;
constexpr float kUnitsPerMember = 60.0f;
// The Morblet rings' body frames: 12, 20, 28, 36.
constexpr int32_t kFrameStep = 8;
constexpr int32_t kFrameBase = 12;
constexpr int32_t kLookAtPlayer = 2;

}  // namespace WaveAmphitheatreLocal

WaveAmphitheatre::WaveAmphitheatre() {
  titleTextId = textKey(u"WAVEAMPHITHEATRE");
}

// The index is held at 7, so a higher ring would repeat the largest radius. With h = 500 a ring
// adds 115: ring 0 has radius 100 and ring 7 has 905.
float WaveAmphitheatre::ringRadius(float h, int32_t n) {
  using namespace WaveAmphitheatreLocal;
  return float(double(h) * kRailTop / kRingShare * double(std::min(n, kLastRing)) + kRingBase);
}

// The arc is radius times a quarter turn, and the cast cuts the result down: radius 100 gives 157
// / 60 + 1 = 3.6, so 3 members, and radius 905 gives 24. The base radius keeps the size at 3 or
// more for n from 0 up, which the division by members - 1 in local_createWave relies on.
int32_t WaveAmphitheatre::ringSize(float h, int32_t n) {
  using namespace WaveAmphitheatreLocal;
  return int32_t(ringRadius(h, n) * kQuarterTurn / kUnitsPerMember + 1.0f);
}

void WaveAmphitheatre::local_createWave() {
  using namespace WaveAmphitheatreLocal;
  const float h = H();
  auto* rail = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  const V3 handle(0.0f, float(double(h) * kRailTop / kRailHandleShare), 0.0f);
  rail->addSegment(V3(0.0f, kRailFoot, 0.0f), handle);
  rail->addSegment(V3(0.0f, scaled(h, kRailTop), 0.0f), handle);
  auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                     [](EnemyGeneratorN& g) { g.construct(kActiveArches); });
  for (int32_t n = 0; n < RINGS; ++n) {
    auto* arch = WaveSpawn::memberOf<EnemyGroup>(*generator);
    arch->navigator->setLoopMode(kArchLoopMode);
    arch->navigator->setOrientationMode(kUnrotated);
    arch->navigator->setPosition(V3(0.0f, scaled(H(), kArchStartY), 0.0f), 0.0f, nullptr);
    for (int32_t turn = 0; turn < 2; ++turn) {
      WaveSpawn::command<NavFollowPathRanged>(
          arch->navigator, [&](NavFollowPathRanged& c) { c.setup(rail, 0.0f, kRailStep); },
          [](NavFollowPathRanged& c) {
            c.setInfluence(kRailEasing, kRailRate);
            c.setDuration(kRailSeconds);
          });
    }
    const float radius = ringRadius(H(), n);
    const int32_t members = ringSize(H(), n);
    for (int32_t k = 0; k < members; ++k) {
      // Spreads the members evenly from an eighth turn to three eighths, both ends included: three
      // members stand at 45, 90 and 135 degrees, the first on the right. The same angle serves as
      // their heading, pointing outward.
      const float theta = float(k) / float(members - 1) * kQuarterTurn - kEighthTurn + kQuarterTurn;
      Enemy* member = nullptr;
      if (n % 2 == 0) {
        member = WaveSpawn::memberOf<MorblingEnemy>(*arch);
      } else {
        auto* morblet = WaveSpawn::make<Morblet>();
        morblet->setSkinStyle(0, kFrameStep * (n / 2) + kFrameBase);
        morblet->setLookMode(kLookAtPlayer);
        arch->addMember(morblet);
        member = morblet;
      }
      const float c = float(std::cos(double(theta))), s = float(std::sin(double(theta)));
      // Subtracting the radius puts the arch's origin at its crown instead of the circle's centre,
      // so rings of different size ride the rail by their top. For radius 100 the ends lie at x =
      // 70.7 and -70.7, y = -29.3.
      member->navigator->setPosition(V3(radius * c, radius * s - radius, 0.0f), theta, arch);
    }
  }
}
