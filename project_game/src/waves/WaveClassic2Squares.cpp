/*
 * Assembles a block of enemies column by column, each column being a group that one generator
 * releases. The group's navigator flies the swing, while the enemies in it hold fixed offsets and
 * weave about them with the group as their target. isHole and isAstronautPlace decide what stands
 * at each place, and the column's number sets its release order, its side and its distance from
 * the middle.
 */
#include "waves/WaveClassic2Squares.h"

#include "base/V3.h"
#include "enemies/Astronaut5.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavOscillate.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveClassic2Squares, Wave, QEL_FACTORY(WaveClassic2Squares));

namespace WaveClassic2SquaresLocal {

// A column every 0.1 s, from the first at once.
constexpr EnemyGenerator::Construction kColumnRelease{.initialDelay = 0.0,
                                                      .separationDelayMin = 0.1,
                                                      .separationDelayMax = 0.1,
                                                      .batchCount = 1,
                                                      .bForceSpawnIfEmpty = false};
// A column's swing: from above the middle of the top edge to its place at
// 0.25 H between -0.8 W and 0.8 W, in 1 / 0.35 s, eased at both ends.
constexpr float kSwingSpeed = 0.35f;
constexpr double kSwingTop = 1.15;
constexpr float kSwingDrop = -0.5f;
constexpr double kOuterPlace = 0.8;
constexpr float kPlaceY = 0.25f;
constexpr float kArrivalHandle = -0.5f;
constexpr int32_t kBothEndsEase = 6;
// The rows from -0.5 H to 0.5 H about the column, odd rows 20 to the right;
// each enemy weaves 10 about its place once every 4 s, without end.
constexpr double kRowSpan = 0.5;
constexpr float kOddRowShift = 20.0f;
constexpr int32_t kSway = 1;
constexpr float kWeaveAmplitude = 10.0f, kWeaveRate = 0.25f, kWeaveForEver = 0.0f;

void buildColumn(EnemyGenerator& generator, int32_t j) {
  const float w = Wave::W(), h = Wave::H();
  // Columns come in mirrored pairs: q is the pair, counted from the outside in, and s the side, 1
  // for the left half and -1 for the right.
  const int32_t q = j / 2;
  const float s = j % 2 == 0 ? 1.0f : -1.0f;
  const float left = Wave::scaled(w, -kOuterPlace), right = Wave::scaled(w, kOuterPlace);
  // Pair 0 lands at -0.8 W and 0.8 W, pair 6 at about -0.062 W and 0.062 W. Neighbours are 1.6 W /
  // 13 apart, the two middle columns included, because 13 is COLUMNS - 1.
  const float xEnd = s * (left + (right - left) * (float(q) / 13.0f));
  auto* column = WaveSpawn::memberOf<EnemyGroup>(generator);
  WaveSpawn::command<NavGotoBezier>(
      column->navigator, [](NavGotoBezier& c) { c.setSpeed(kSwingSpeed, true); },
      [&](NavGotoBezier& c) {
        c.setPath(V3(0.0f, Wave::scaled(h, kSwingTop), 0.0f), V3(0.0f, kSwingDrop * h, 0.0f));
        // The handle points away from the middle on either side, so a column comes down from the
        // centre and arrives moving outward.
        c.setPath(V3(xEnd, kPlaceY * h, 0.0f), V3(kArrivalHandle * s * w, 0.0f, 0.0f));
        c.setCurve(kBothEndsEase);
      });
  const float bottom = Wave::scaled(h, -kRowSpan), top = Wave::scaled(h, kRowSpan);
  for (int32_t k = 0; k < WaveClassic2Squares::ROWS; ++k) {
    // The astronaut's place lies inside the hole, so the hole test alone would skip it too.
    // Columns 4, 5, 8 and 9 end up with four enemies, columns 6 and 7 with five and the others
    // with seven.
    if (WaveClassic2Squares::isHole(j, k) && !WaveClassic2Squares::isAstronautPlace(j, k)) continue;
    // The cast gives both branches the common type Enemy*; pointers to two sibling classes would
    // not convert to each other in a conditional expression.
    Enemy* enemy = WaveClassic2Squares::isAstronautPlace(j, k) ? static_cast<Enemy*>(WaveSpawn::make<Astronaut5>())
                                                               : WaveSpawn::make<MorblingEnemy>();
    enemy->navigator->setOrientationMode(kSway);
    // The offset is measured from the column, with row 3 level with its centre. The 6 is ROWS - 1,
    // so the rows lie H / 6 apart.
    enemy->navigator->setPosition(
        V3(k % 2 == 1 ? kOddRowShift : 0.0f, bottom + (top - bottom) * (float(k) / 6.0f), 0.0f), 0.0f, nullptr);
    column->addMember(enemy);
    WaveSpawn::command<NavOscillate>(
        enemy->navigator, [](NavOscillate& c) { c.setup(kWeaveAmplitude, kWeaveRate, kWeaveForEver, 0.0f); },
        [&](NavOscillate& c) { c.setTarget(column); });
  }
}

}  // namespace WaveClassic2SquaresLocal

WaveClassic2Squares::WaveClassic2Squares() {
  titleTextId = textKey(u"WAVECLASSIC2SQUARES");
}

// Columns 4 to 9 are pairs 2 to 4 on both sides, so this one range cuts a hole three columns wide
// in each half.
bool WaveClassic2Squares::isHole(int32_t j, int32_t k) { return j >= 4 && j <= 9 && k >= 2 && k <= 4; }

bool WaveClassic2Squares::isAstronautPlace(int32_t j, int32_t k) { return (j == 6 || j == 7) && k == 3; }

void WaveClassic2Squares::local_createWave() {
  using namespace WaveClassic2SquaresLocal;
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [](EnemyGenerator& g) { g.construct(kColumnRelease); });
  // The order of the calls is the order of release: column 0 goes at once and column 13 after 1.3
  // s.
  for (int32_t j = 0; j < COLUMNS; ++j) buildColumn(*generator, j);
}
