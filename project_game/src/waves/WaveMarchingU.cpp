/*
 * Builds two mirrored arms, each with its own path and generator, so a loss in one arm moves up
 * that arm's queue and leaves the other alone. A path starts at its foot near the centre and ends
 * at the top, so columns come in from above and close up towards the middle. The kind of member
 * changes after every third column until eggs are reached, and a single bomb, outside both queues,
 * follows its own commands.
 */
#include "waves/WaveMarchingU.h"

#include "base/V3.h"
#include "enemies/Barrier5.h"
#include "enemies/Bomb.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "nav/AnimatedPath.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveMarchColumn.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveMarchingU, Wave, QEL_FACTORY(WaveMarchingU));

namespace WaveMarchingULocal {

// An arm rises from 25 beside the centre at 0.25 H, leaving sideways, to
// 0.5 W out above the top edge, arriving upward.
constexpr int32_t kFootOffset = 25;
constexpr int32_t kFootHandle = 100;
constexpr double kFootHeight = 0.25;
constexpr double kTopOut = 0.5;
constexpr double kTopHeight = 1.15;
constexpr float kTopHandle = 100.0f;
constexpr float kHeadingUp = 1.5707964f;
constexpr float kMemberStep = 50.0f;
constexpr float kBarrierOffset = -1.5707964f;
constexpr int32_t kPlainStyle = 0;
constexpr int32_t kRandomLooks = 1;
// The egg: a shell at 0.6 without a coin around a pilot egg layer, which
// flies curves at 100 a second to points drawn from a box in units of W
// and H once it is free.
constexpr float kEggScale = 0.6f;
constexpr int32_t kEggCoin = 0;
constexpr int32_t kPilotStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kTakeTurns = 2;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveRight = 0.8f, kCurveTop = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveHandle = 200.0f;
// The bomb waits above the top edge, then blends down to -0.5 H in 8 s.
constexpr double kBombStart = 1.3;
constexpr double kBombStop = -0.5;
constexpr int32_t kBombEasing = 6;
constexpr float kBombRate = 0.125f;

AnimatedPath* buildArm(float sigma) {
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  // sigma is exactly -1 or 1, so the cast loses nothing. The feet lie at x = -25 and 25, and their
  // handles point away from each other.
  const int32_t side = int32_t(sigma);
  path->addSegment(V3(float(side * kFootOffset), Wave::scaled(Wave::H(), kFootHeight), 0.0f),
                   V3(float(side * kFootHandle), 0.0f, 0.0f));
  path->addSegment(V3(sigma * Wave::scaled(Wave::W(), kTopOut), Wave::scaled(Wave::H(), kTopHeight), 0.0f),
                   V3(0.0f, kTopHandle, 0.0f));
  return path;
}

Enemy* makeEgg(int32_t k) {
  auto* egg = WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kEggScale, kEggCoin); });
  auto* layer = WaveSpawn::make<MorbletEggLayer>();
  layer->setSkinStyle(kPilotStyle, -k);
  layer->setFace(kPilotFace);
  layer->setLookMode(kRandomLooks);
  layer->navigator->setOrientationMode(kOrientAlong);
  // The curve below is the one command queued here, so once free the pilot flies one curve after
  // another.
  layer->navigator->setLoopMode(kTakeTurns);
  egg->setContents(layer);
  WaveSpawn::command<NavGotoCurve>(layer->navigator, [](NavGotoCurve& c) {
    c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
  });
  return egg;
}

Enemy* makeMember(int32_t s, int32_t g, int32_t k, int32_t n) {
  // One barrier a column, on the outer side of the U: a column starts out heading up, so its +y
  // points left. In the left arm the outer member is therefore k = 0, at +h, and in the right arm
  // k = n - 1, at -h.
  if ((s == 0 && k == 0) || (s == 1 && k == n - 1)) {
    Barrier5* barrier = WaveCrew::barrier(0, 0.0f, kBarrierOffset);
    barrier->setOptional();
    return barrier;
  }
  // Integer division groups the columns by three: g from 0 to 2 brings morblings, 3 to 5 Morblets,
  // and 6 upwards eggs.
  switch (g / 3) {
    case 0: return WaveCrew::make(WaveCrew::Kind::Morbling, 0);
    case 1: {
      auto* morblet = WaveSpawn::make<Morblet>();
      // The second value falls by one from member to member: 0, -1, -2 and so on.
      morblet->setSkinStyle(kPlainStyle, -k);
      morblet->setLookMode(kRandomLooks);
      return morblet;
    }
    default: return makeEgg(k);
  }
}

void buildBomb() {
  auto* bomb = WaveSpawn::make<Bomb>([](Bomb& b) { b.construct(WaveMarchingU::BOMB_BLAST_RADIUS); });
  bomb->setOptional();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), bomb);
  bomb->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kBombStart), 0.0f), 0.0f, nullptr);
  // Holds the bomb at 1.3 H for BOMB_WAIT; it has to be queued before the descent, which would
  // otherwise begin at once.
  WaveSpawn::command<NavDelay>(bomb->navigator, [](NavDelay& c) { c.setup(WaveMarchingU::BOMB_WAIT); });
  WaveSpawn::command<NavPoint>(
      bomb->navigator, [](NavPoint& c) { c.setup(V3(0.0f, Wave::scaled(Wave::H(), kBombStop), 0.0f), 0.0f); },
      [](NavPoint& c) { c.setInfluence(kBombEasing, kBombRate); });
}

}  // namespace WaveMarchingULocal

WaveMarchingU::WaveMarchingU() {
  titleTextId = textKey(u"WAVEMARCHINGU");
}

void WaveMarchingU::local_createWave() {
  using namespace WaveMarchingULocal;
  for (int32_t s = 0; s < 2; ++s) {
    const float sigma = float(2 * s - 1);
    AnimatedPath* path = buildArm(sigma);
    auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                       [](EnemyGeneratorN& g) { g.construct(ACTIVE_COLUMNS); });
    // The same point as the end of the arm's path, worked out again from the same constants, so a
    // column in reserve stands where its path ends. If one changes, the other has to follow.
    const V3 top(sigma * scaled(W(), kTopOut), scaled(H(), kTopHeight), 0.0f);
    for (int32_t g = 0; g < COLUMNS_PER_ARM; ++g) {
      EnemyGroup* column = WaveMarchColumn::make(*generator, path, top, kHeadingUp);
      // Columns of 4 and 5 alternate: at step 50 they reach 75 and 100 to either side of the path.
      const int32_t n = g % 2 == 0 ? 4 : 5;
      for (int32_t k = 0; k < n; ++k)
        WaveMarchColumn::place(*column, makeMember(s, g, k, n), WaveMarchColumn::placeOf(k, n, kMemberStep));
    }
  }
  buildBomb();
}
