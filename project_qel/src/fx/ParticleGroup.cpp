/*
 * Fills a burst in its constructor and afterwards only waits for it to empty. Each constructor
 * turns random draws into an angle, a speed and, for some kinds, a size, rate or life, and hands
 * the new piece to addChild. The angles come from fanAngle or cone, except for the single
 * explosion shard, which works out its own. The order of the draws decides which random number
 * goes into which value, so moving a draw changes every later one. After that the pieces live by
 * their own ticks, and the group's tick ends it when the child list is empty.
 */
#include "fx/ParticleGroup.h"

#include <cmath>

#include "base/Logger.h"
#include "fx/AirBubble.h"
#include "fx/CrystalPiece.h"
#include "fx/DebrisPiece.h"
#include "fx/EffectRules.h"
#include "fx/ExplosionParticle.h"
#include "fx/ExplosionShard.h"
#include "fx/Glint.h"
#include "fx/ParticleVent.h"
#include "fx/SkinParticle.h"
#include "gfx/Texture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = float(kPi);
// Rounded to float like the spreads it is compared with, so a spread given as this same float
// counts as a full circle and not as a cone.
constexpr float kTwoPiF = float(kPi * 2.0);
constexpr float kHalfPiF = float(kPi / 2.0);
constexpr float kThreeHalfPiF = float(kPi * 1.5);
constexpr float kEighthPiF = float(kPi / 8.0);

using R = EffectRules;

// The fan: one draw.
float fanAngle(float baseAngle, float spread) { return baseAngle + R::random() * spread - spread / 2; }

// The cone: two draws, the angle's first.
struct Heading {
  float angle, speed;
};
// One u sets both the angle and the slowing, which ties the speed to the distance from the middle.
// With baseAngle 0, spread pi and u = 0.5 the angle is pi / 4 and the speed is multiplied by
// 0.707. At the very edge the factor reaches 0, so speeds below speedMin do occur.
Heading cone(float baseAngle, float spread, float speedMin, float speedMax) {
  const float u = 2 * R::random() - 1;
  const float angle = baseAngle + u * spread / 2;
  float speed = speedMin + R::random() * (speedMax - speedMin);
  // A full circle has no edges to slow down.
  if (spread < kTwoPiF) speed *= std::cos(u * kHalfPiF);
  return {angle, speed};
}

} // namespace

// Shared by all groups, so a bad type used in many bursts doesn't fill the log.
bool ParticleGroup::bBadDebrisTypeLogged = false;

// Types 2 and 6 share a sheet. An index outside the table falls back to its first entry, so the
// result is never null.
const char16_t* ParticleGroup::debrisSheetName(int debrisType) {
  static const char16_t* const kSheets[] = {u"debrisNut",   u"debrisScrew",    u"debrisPanel", u"debrisGlass",
                                            u"debrisGlass2", u"debrisEggshell", u"debrisPanel"};
  return debrisType >= 0 && debrisType <= 6 ? kSheets[debrisType] : kSheets[0];
}

// Reduces any type to one from 0 to 6, the range debrisSheetName has entries for. Type 8 gives 3 +
// 0 or 3 + 1, one of the two glass sheets. Only types 7 to 9 use up a random number here.
int ParticleGroup::pieceDebrisType(int debrisType) {
  switch (debrisType) {
    case 7: return int(R::randomIndex(3));
    case 8: return 3 + int(R::randomIndex(2));
    case 9: return int(R::randomIndex(6));
    default: break;
  }
  if (debrisType >= 0 && debrisType <= 6) return debrisType;
  // No sheet has this type: the nut stands in rather than a piece without frames.
  if (!bBadDebrisTypeLogged) {
    bBadDebrisTypeLogged = true;
    QEL_LOG(u"Debris type %d has no sheet; debris of type 0 is made instead.", debrisType);
  }
  return 0;
}

ParticleGroup::ParticleGroup(Debris, int debrisType, int count, V3 position, float baseAngle, float spread,
                             float speed1, float speed2, float size1, float size2, bool fade, double timeScale,
                             double preAdvance) {
  for (int i = 0; i < count; ++i) {
    // A single draw sets speed and size together. With speeds 200 and 100 and sizes 1 and 2, r1 =
    // 0.5 gives speed 150 and size 1.5, and r1 = 0 gives 100 and 1.
    const float r1 = R::random();
    const float speed = speed2 + (speed1 - speed2) * r1;
    const float size = size1 + (size2 - size1) * r1;
    const float angle = fanAngle(baseAngle, spread);
    // Chosen anew for each piece, so a burst of type 7, 8 or 9 can mix several sheets.
    Texture* sheet = R::findSheet(debrisSheetName(pieceDebrisType(debrisType)));
    addChild(new DebrisPiece(sheet, position, speed, size, fade, timeScale, preAdvance, angle));
  }
}

ParticleGroup::ParticleGroup(Skins, Skin* skin, int count, V3 position, float baseAngle, float spread,
                             float speedMin, float speedMax, float sizeMin, float sizeMax, double rate) {
  for (int i = 0; i < count; ++i) {
    float angle = fanAngle(baseAngle, spread);
    if (spread < kTwoPiF) {
      // The higher limit has to be tested first, since an angle above 3 pi / 2 is also above pi.
      // An angle of 1.6 pi moves up to 1.725 pi, and one of 1.4 pi moves down to 1.275 pi.
      if (angle > kThreeHalfPiF) angle += kEighthPiF;
      else if (angle > kPiF) angle -= kEighthPiF;
    }
    const float r2 = R::random();
    // Squaring favours low values, so more pieces are slow and small than fast and large. With r2
    // = 0.5, f is 0.25, and a rate of 1 becomes 0.875.
    const float f = r2 * r2;
    const double pieceRate = R::lerp(rate, rate / 2, f);
    addChild(new SkinParticle(skin, position, R::lerp(speedMin, speedMax, f), R::lerp(sizeMin, sizeMax, f),
                              pieceRate, angle));
  }
}

ParticleGroup::ParticleGroup(Vents, int count, V3 position, float speedMin, float speedMax, float baseAngle,
                             float spread, UColor colour, double rate) {
  for (int i = 0; i < count; ++i) {
    const Heading h = cone(baseAngle, spread, speedMin, speedMax);
    addChild(new ParticleVent(position, colour, rate, h.angle, h.speed));
  }
}

ParticleGroup::ParticleGroup(Bubbles, int count, V3 position, float speedMin, float speedMax, float baseAngle,
                             float spread, float sizeMin, float sizeMax, UColor colour, double lifeMin,
                             double lifeMax) {
  for (int i = 0; i < count; ++i) {
    const Heading h = cone(baseAngle, spread, speedMin, speedMax);
    // Life and size are drawn in statements of their own because C++ doesn't fix the order in
    // which the arguments of one call are evaluated.
    const double life = R::lerp(lifeMin, lifeMax, R::random());
    const float size = R::lerp(sizeMin, sizeMax, R::random());
    addChild(new AirBubble(position, size, colour, life, h.angle, h.speed));
  }
}

ParticleGroup::ParticleGroup(Crystals, int count, V3 position, float baseAngle, float spread, float speed1,
                             float speed2, float size1, float size2, bool /*fade*/, UColor colour, double timeScale,
                             double preAdvance) {
  Skin* skin = R::findSkin(u"debrisCrystal:0");
  for (int i = 0; i < count; ++i) {
    const float r1 = R::random();
    const float speed = speed2 + (speed1 - speed2) * r1;
    const float size = size1 + (size2 - size1) * r1;
    const float angle = fanAngle(baseAngle, spread);
    addChild(new CrystalPiece(skin, position, speed, size, colour, timeScale, preAdvance, angle));
  }
}

ParticleGroup::ParticleGroup(Explosion, int /*count*/, V3 position, float speedMin, float speedMax,
                             float baseAngle, float spread, float sizeMin, float sizeMax, double rateMin,
                             double rateMax) {
  Texture* sheet = R::findSheet(u"explosion");
  // Written out instead of calling cone, which would slow the shard toward the edges. The angle
  // and speed draws come in the same order as there.
  const float u = 2 * R::random() - 1;
  const float angle = baseAngle + u * spread / 2;
  const float speed = speedMin + R::random() * (speedMax - speedMin);
  const double rate = R::lerp(rateMin, rateMax, R::random());
  const float size = R::lerp(sizeMin, sizeMax, R::random());
  addChild(new ExplosionShard(position, size, sheet, rate, angle, speed));
}

ParticleGroup::ParticleGroup(Pieces, int count, V3 position, float speedMin, float speedMax, float baseAngle,
                             float spread, float sizeMin, float sizeMax, uint32_t /*unusedWord*/, UColor colour,
                             Texture* sheet, double rateMin, double rateMax) {
  // The caller's sheet goes to every piece of the burst.
  fillPieces(count, position, speedMin, speedMax, baseAngle, spread, sizeMin, sizeMax, colour, sheet, rateMin,
             rateMax);
}

ParticleGroup::ParticleGroup(ExplosionSkin, int count, V3 position, float speedMin, float speedMax,
                             float baseAngle, float spread, float sizeMin, float sizeMax, UColor colour,
                             double rateMin, double rateMax) {
  fillPieces(count, position, speedMin, speedMax, baseAngle, spread, sizeMin, sizeMax, colour,
             R::findSheet(u"explosion"), rateMin, rateMax);
}

ParticleGroup::ParticleGroup(Glints, int count, V3 position, float speedMin, float speedMax, float baseAngle,
                             float spread, UColor colour, double rate) {
  for (int i = 0; i < count; ++i) {
    const Heading h = cone(baseAngle, spread, speedMin, speedMax);
    addChild(new Glint(position, colour, rate, h.angle, h.speed));
  }
}

// Shared by the two constructors that differ only in where the sheet comes from. Each piece takes
// four draws: angle, speed, rate, size.
void ParticleGroup::fillPieces(int count, V3 position, float speedMin, float speedMax, float baseAngle,
                               float spread, float sizeMin, float sizeMax, UColor colour, Texture* sheet,
                               double rateMin, double rateMax) {
  for (int i = 0; i < count; ++i) {
    const Heading h = cone(baseAngle, spread, speedMin, speedMax);
    const double rate = R::lerp(rateMin, rateMax, R::random());
    const float size = R::lerp(sizeMin, sizeMax, R::random());
    addChild(new ExplosionParticle(position, size, colour, sheet, rate, h.angle, h.speed));
  }
}

ParticleGroup::~ParticleGroup() = default;

void ParticleGroup::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // Checked after the children have ticked, so the group ends in the same tick that removes its
  // last piece. A group made with a count of 0 ends in its first tick, unless it holds the single
  // explosion shard.
  if (!pFirstChild) EffectRules::end(*this);
}
