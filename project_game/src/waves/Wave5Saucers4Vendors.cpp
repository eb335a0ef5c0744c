/*
 * Builds a row of attacking saucers and, in the gaps between their columns, lanes of enemy groups
 * that queue on a vertical rail. buildSaucer gives a saucer its whole command chain at once.
 * buildLane makes one rail and one generator per lane, and buildGroup fills that generator with
 * groups whose members come from the table in memberOf. Members are placed relative to their
 * group, so only the group rides the rail. The wobble phases come from the shared random source,
 * which ties the build order to the result.
 */
#include "waves/Wave5Saucers4Vendors.h"

#include "enemies/Barrier5_2.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerBeam.h"
#include "nav/AnimatedPath.h"
#include "nav/NavAttack.h"
#include "nav/NavDelay.h"
#include "nav/NavFollowPathRanged.h"
#include "nav/NavGotoPoint.h"
#include "nav/NavOscillate.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ReplicationRole.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave5Saucers4Vendors, Wave, QEL_FACTORY(Wave5Saucers4Vendors));

namespace Wave5Saucers4VendorsLocal {

using Member = Wave5Saucers4Vendors::Member;

// Saucers and lanes share the span from -0.9 W to 0.9 W in eighths.
constexpr double kSpan = 0.9;
// The saucers: from 1.15 H down to 0.7 H in 2 s, eased out, then a
// quarter second's wait per place from the left; then warning 1 s, beam
// 3 s, for ever (the start point, descent and wait run once).
constexpr int32_t kUpright = 0;
constexpr int32_t kSaucerLoopMode = 4;
constexpr double kSaucerStartY = 1.15;
constexpr double kSaucerRowY = 0.7;
constexpr float kDescentSpeed = 0.5f;
constexpr int32_t kDescentCurve = 3;
constexpr double kDelayStep = 0.25;
constexpr int32_t kWarningAttack = -1;
constexpr int32_t kBeamAttack = 0;
constexpr double kWarningSeconds = 1.0;
constexpr double kBeamSeconds = 3.0;
// The rail: from the centre line to 1.15 H, still. The groups start at
// 1.6 H and take turns between two identical rides that place them at 0.2
// of the rail per place among the lane's groups in play.
constexpr int32_t kActiveGroups = 3;
constexpr double kRailTop = 1.15;
constexpr double kGroupStartY = 1.6;
constexpr int32_t kGroupLoopMode = 2;
constexpr float kRideSpacing = 0.2f;
constexpr int32_t kRideInterpolation = 6;
constexpr float kRideRate = 1.0f;
constexpr double kRideSeconds = 1.0;
// Members 50 units apart, upright, wobbling by 5 units at a quarter cycle a
// second for ever.
constexpr float kMemberSpacing = 100.0f;
constexpr float kMemberHeading = 1.5707964f;
constexpr float kWobbleAmplitude = 5.0f;
constexpr float kWobbleRate = 0.25f;
constexpr int32_t kRandomLook = 1;
constexpr int32_t kEggLayerStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr float kBarrierRotation = 3.1415927f;

// x at share k / 8 of the span.
float spanAt(float w, double eighths) {
  const float left = Wave::scaled(w, -kSpan), right = Wave::scaled(w, kSpan);
  return float(double(left) + double(right - left) * eighths / 8.0);
}

// Without a role there is no draw and the result is 0, so the members would all wobble in phase.
float netRandomF(float range) { return THEROLE ? THEROLE->netRandom.getF(range) : 0.0f; }

// k is the share of the span, not the saucer's number: it runs 0, 2, 4, 6, 8.
void buildSaucer(int32_t k) {
  const float w = Wave::W(), h = Wave::H();
  const float x = spanAt(w, double(k));
  auto* saucer = WaveSpawn::into<UfoSaucerBeam>(WaveSpawn::enemyContainer());
  Navigator* nav = saucer->navigator;
  nav->setOrientationMode(kUpright);
  nav->setLoopMode(kSaucerLoopMode);
  nav->setPosition(V3(x, Wave::scaled(h, kSaucerStartY), 0.0f), 0.0f, nullptr);
  WaveSpawn::command<NavGotoPoint>(
      nav, [&](NavGotoPoint& c) { c.setup(kDescentSpeed, true, V3(x, Wave::scaled(h, kSaucerRowY), 0.0f)); },
      [](NavGotoPoint& c) { c.setCurve(kDescentCurve); });
  // Halving k gives the place from the left, so the waits run from 0 s for k = 0 to 4 * 0.25 = 1 s
  // for k = 8. They set the attack cycles apart for good, as the wait is not repeated.
  WaveSpawn::command<NavDelay>(nav, [&](NavDelay& c) { c.setup(double(k >> 1) * kDelayStep); });
  WaveSpawn::command<NavAttack>(nav, [](NavAttack& c) { c.setup(kWarningAttack); },
                                [](NavAttack& c) { c.setDuration(kWarningSeconds); });
  WaveSpawn::command<NavAttack>(nav, [](NavAttack& c) { c.setup(kBeamAttack); },
                                [](NavAttack& c) { c.setDuration(kBeamSeconds); });
}

// Gives null for an empty slot, which the caller has to skip. The body frame depends on the group
// alone, so Morblets of one group look alike: group 3 uses frame 18, group 5 frame 30.
Enemy* makeMember(Member kind, int32_t g) {
  switch (kind) {
    case Member::None: return nullptr;
    case Member::Morbling: return WaveSpawn::make<MorblingEnemy>();
    case Member::Morblet: {
      auto* morblet = WaveSpawn::make<Morblet>();
      morblet->setSkinStyle(0, 6 * g);
      morblet->setLookMode(kRandomLook);
      return morblet;
    }
    case Member::EggLayer: {
      auto* layer = WaveSpawn::make<MorbletEggLayer>();
      layer->setSkinStyle(kEggLayerStyle, 6 * g);
      layer->setFace(kPilotFace);
      layer->setLookMode(kRandomLook);
      return layer;
    }
    case Member::Barrier: {
      auto* barrier = WaveSpawn::make<Barrier5_2>(
          [](Barrier5_2& b) { b.construct(nullptr, 1.0f, 1.0f, 0.0f, kBarrierRotation); });
      barrier->setOptional();
      return barrier;
    }
  }
  return nullptr;
}

void buildGroup(EnemyGeneratorN& lane, AnimatedPath* rail, float x, int32_t g) {
  auto* group = WaveSpawn::memberOf<EnemyGroup>(lane);
  group->navigator->setLoopMode(kGroupLoopMode);
  group->navigator->setOrientationMode(kUpright);
  group->navigator->setPosition(V3(x, Wave::scaled(Wave::H(), kGroupStartY), 0.0f), 0.0f, nullptr);
  // Both rides use the lane's one rail and the same spacing. The place comes from the group's rank
  // in play, so nothing here depends on g.
  for (int ride = 0; ride < 2; ++ride)
    WaveSpawn::command<NavFollowPathRanged>(
        group->navigator, [&](NavFollowPathRanged& c) { c.setup(rail, 0.0f, kRideSpacing); },
        [](NavFollowPathRanged& c) {
          c.setInfluence(kRideInterpolation, kRideRate);
          c.setDuration(kRideSeconds);
        });
  for (int32_t u = 0; u < Wave5Saucers4Vendors::SLOTS; ++u) {
    Enemy* member = makeMember(Wave5Saucers4Vendors::memberOf(g, u), g);
    if (!member) continue;
    group->addMember(member);
    // The constant is the width from slot 0 to slot 2: the slots lie at -50, 0 and 50. The
    // division must be in floating point, or slot 1 would land on slot 0. An empty middle slot
    // leaves its gap, as x comes from u and not from a count of members.
    member->navigator->setPosition(V3(float(u) / 2.0f * kMemberSpacing - kMemberSpacing / 2.0f, 0.0f, 0.0f),
                                   kMemberHeading, group);
    auto* wobble = new NavOscillate;
    WaveSpawn::registerNew(wobble);
    // This draw happens once for each member built and not for empty slots, so a change to the
    // table shifts the phases of those after it.
    wobble->setup(kWobbleAmplitude, kWobbleRate, 0.0f, netRandomF(1.0f));
    WaveSpawn::postReplicate(wobble);
    wobble->setTarget(group);
    WaveSpawn::startOn(member->navigator, wobble);
  }
}

void buildLane(int32_t l) {
  const float w = Wave::W(), h = Wave::H();
  const float x = spanAt(w, double(2 * l + 1));
  auto* rail = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  // The handle is a third of the rail's length, with which a cubic Bezier runs evenly along a
  // straight line. Places 0, 0.2 and 0.4 then lie at 0, 0.23 H and 0.46 H, below the saucers' row
  // at 0.7 H.
  const V3 handle(0.0f, float(double(h) * kRailTop / 3.0), 0.0f);
  rail->addSegment(V3(x, 0.0f, 0.0f), handle);
  rail->addSegment(V3(x, Wave::scaled(h, kRailTop), 0.0f), handle);
  auto* lane = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                [](EnemyGeneratorN& g) { g.construct(kActiveGroups); });
  for (int32_t g = 0; g < Wave5Saucers4Vendors::GROUPS; ++g) buildGroup(*lane, rail, x, g);
}

}  // namespace Wave5Saucers4VendorsLocal

Wave5Saucers4Vendors::Wave5Saucers4Vendors() {
  titleTextId = textKey(u"WAVE5SAUCERS4VENDORS");
}

// Indices outside the table give None, so a group past the end would be built without members.
// Groups 4 and 8 are barrier pairs with an open middle.
Wave5Saucers4Vendors::Member Wave5Saucers4Vendors::memberOf(int32_t g, int32_t u) {
  static constexpr Member m = Member::Morbling, M = Member::Morblet, E = Member::EggLayer, B = Member::Barrier,
                          _ = Member::None;
  static constexpr Member kTable[GROUPS][SLOTS] = {{m, m, m}, {m, m, m}, {m, m, m}, {m, M, m}, {B, _, B}, {M, m, M},
                                                   {M, M, M}, {M, E, M}, {B, _, B}, {E, M, E}, {E, E, E}, {E, E, E}};
  if (g < 0 || g >= GROUPS || u < 0 || u >= SLOTS) return Member::None;
  return kTable[g][u];
}

void Wave5Saucers4Vendors::local_createWave() {
  using namespace Wave5Saucers4VendorsLocal;
  // The eighths in spanAt fit five saucers and four lanes: a fifth lane would get share 9 and lie
  // outside the span.
  for (int32_t k = 0; k < 2 * SAUCERS; k += 2) buildSaucer(k);
  for (int32_t l = 0; l < LANES; ++l) buildLane(l);
}
