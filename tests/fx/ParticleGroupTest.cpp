// Particle groups: what each filler makes, in which order it draws its random
// numbers (checked against values worked out from the draw order alone), the
// angle rules at a full circle, the debris sheets, and how a group ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "fx/AirBubble.h"
#include "fx/CrystalPiece.h"
#include "fx/DebrisPiece.h"
#include "fx/ExplosionParticle.h"
#include "fx/ExplosionShard.h"
#include "fx/Glint.h"
#include "fx/ParticleVent.h"
#include "fx/SkinParticle.h"

namespace ParticleGroupTest {

namespace {

using fxtest::EffectTest;
using PG = ParticleGroup;

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.2831855f;
const V3 kAt(10, 20, 0);
constexpr UColor kColour = 0x80FF8000u;

class ParticleGroupTest : public EffectTest {
 protected:
  // Ticks the group once, as its parent would.
  static void tickOnce(QelBase& group, double delta = 0.05) { group.tick(0.0, delta); }
  static float distance(V3 a, V3 b) { return std::sqrt(lengthSquared(b - a)); }
};

// Makers of one group of every filler, in the order of the table below, with
// the same arguments but the count.
using Maker = std::function<ParticleGroup*(int count)>;
std::vector<Maker> everyFiller(EffectTest& t) {
  Skin* skin = t.sheet("explosion").skins[1];
  Texture* panel = &t.sheet("debrisPanel");
  return {
      [](int n) { return new PG(PG::debris, 7, n, kAt, 1.0f, 0.5f, 300, 100, 0.5f, 2.0f, true, 1.5, 0.1); },
      [skin](int n) { return new PG(PG::skins, skin, n, kAt, 4.0f, 3.0f, 50, 150, 1, 3, 2.0); },
      [](int n) { return new PG(PG::vents, n, kAt, 20, 40, 0.5f, 1.0f, kColour, 1.5); },
      [](int n) { return new PG(PG::bubbles, n, kAt, 10, 30, 1.57f, 0.8f, 0.5f, 1.5f, kColour, 1.0, 3.0); },
      [](int n) { return new PG(PG::crystals, n, kAt, 2.0f, 1.0f, 200, 50, 1, 0.25f, false, kColour, 1.0, 0.05); },
      [](int n) { return new PG(PG::explosion, n, kAt, 300, 350, 0.3f, kPi / 32, 0.75f, 1.25f, 1.0, 1.5); },
      [panel](int n) {
        return new PG(PG::pieces, n, kAt, 60, 90, -1.0f, 2.0f, 0.5f, 1.0f, 0xDEADu, kColour, panel, 2.0, 4.0);
      },
      [](int n) { return new PG(PG::explosionSkin, n, kAt, 5, 15, 3.0f, 7.0f, 1, 2, kColour, 0.5, 1.0); },
      [](int n) { return new PG(PG::glints, n, kAt, 100, 200, 0.0f, 6.0f, kColour, 4.0); },
  };
}

TEST_F(ParticleGroupTest, EveryFillerDrawsInItsOrderFromTheGameGenerator) {
  // Worked out from the seed 12345 (x = x * 214013 + 2531011, r = (x >> 16) /
  // 65536) and each filler's draws in the order its constructor makes them,
  // followed by the draws of each piece's own constructor, one filler after
  // the other; the seed after each filler shows that it drew exactly as often
  // as its rules say.
  const uint32_t seedAfter[] = {1001710961u, 3960859687u, 3169993686u, 235103120u, 2740894139u,
                                3301790959u, 1822840364u, 924242861u,  538347524u};
  std::vector<std::unique_ptr<ParticleGroup>> g;
  for (const Maker& make : everyFiller(*this)) {
    g.emplace_back(make(3));
    EXPECT_EQ(gameRandomSeed, seedAfter[g.size() - 1]) << "after filler " << g.size() - 1;
  }
  struct Angled {
    float angle, speed;
  };
  auto expectNear = [](double actual, double expected, const char* what, int i) {
    EXPECT_NEAR(actual, expected, std::max(1e-5, std::fabs(expected) * 1e-5)) << what << " of piece " << i;
  };
  // The heading of a flight from its start to its end point, or of a velocity.
  auto angleOf = [](V3 v) { return std::atan2(double(v.y), double(v.x)); };
  auto lengthOf = [](V3 v) { return std::sqrt(double(lengthSquared(v))); };

  {  // debris of type 7: r1 speed and size, r2 fan angle, r3 the sheet (nut, screw, panel); then the
     // piece's own: lifeScale, phase, the spin's sign and magnitude, the rotation
    const struct {
      float speed, size, angle;
      const char* sheet;
      double lifeScale;
      float phase, spin, rotation;
    } want[] = {{223.144531f, 1.423584f, 0.896210f, "debrisNut", 1.753201, 0.588928f, 0.564449f, 0.518965f},
                {188.720703f, 1.165405f, 1.178558f, "debrisScrew", 2.044373, 0.811935f, -0.734108f, 1.349520f},
                {167.034912f, 1.002762f, 0.827942f, "debrisScrew", 1.920193, 0.155914f, 0.377235f, 1.465335f}};
    const auto p = piecesOf<DebrisPiece>(*g[0]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(lengthOf(p[i]->velocity), want[i].speed, "speed", i);
      expectNear(angleOf(p[i]->velocity), want[i].angle, "angle", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      EXPECT_EQ(nameOf(p[i]->sheet), want[i].sheet) << i;
      expectNear(p[i]->lifeScale, want[i].lifeScale, "lifeScale", i);
      expectNear(p[i]->phase, want[i].phase, "phase", i);
      expectNear(p[i]->spin, want[i].spin, "spin", i);
      expectNear(p[i]->rotation.z, want[i].rotation, "rotation", i);
      EXPECT_EQ(p[i]->simPosition, kAt + p[i]->velocity * 0.1f) << "pre-advanced by 0.1 s";
      EXPECT_TRUE(p[i]->fade);
      EXPECT_EQ(p[i]->timeScale, 1.5);
    }
  }
  {  // skin particles: r1 fan angle with the gap below (3.669 was above pi), r2 f = r2^2
    const struct {
      float angle, speed, size;
      double rate;
    } want[] = {{2.620667f, 52.559628f, 1.051193f, 1.974404},
                {3.086961f, 80.774597f, 1.615492f, 1.692254},
                {3.668092f, 135.044434f, 2.700889f, 1.149556}};
    const auto p = piecesOf<SkinParticle>(*g[1]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->rotation.z, want[i].angle, "angle", i);
      expectNear(p[i]->speed, want[i].speed, "speed", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      expectNear(p[i]->rate, want[i].rate, "rate", i);
      EXPECT_EQ(p[i]->pSkin, sheet("explosion").skins[1]);
    }
  }
  {  // vents: the cone, then the piece's wobble phase
    const struct {
      float angle, speed, wobblePhase;
    } want[] = {{0.824524f, 16.050785f, 4.386130f}, {0.484772f, 31.337395f, 5.309875f},
                {0.601074f, 34.548836f, 4.637416f}};
    const auto p = piecesOf<ParticleVent>(*g[2]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(angleOf(p[i]->end - p[i]->start), want[i].angle, "angle", i);
      expectNear(lengthOf(p[i]->end - p[i]->start), want[i].speed, "speed", i);
      expectNear(p[i]->wobblePhase, want[i].wobblePhase, "wobble phase", i);
      EXPECT_EQ(p[i]->color, kColour);
      EXPECT_EQ(p[i]->rate, 1.5);
    }
  }
  {  // bubbles: the cone, r3 life, r4 size (above 1.1 halved, one skin further), then the piece's
     // wobble frequency and phase
    const struct {
      float angle, speed;
      double life;
      float size;
      size_t skin;
      double wobbleFreq, wobblePhase;
    } want[] = {{1.916362f, 3.052622f, 1.423859, 1.341934f / 2, 1, 5.557861, 4.334838},
                {1.924089f, 3.668613f, 1.230011, 0.544525f, 0, 7.097412, 5.486378},
                {1.914971f, 5.511628f, 2.228271, 0.778442f, 0, 6.442322, 0.343899}};
    const auto p = piecesOf<AirBubble>(*g[3]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(angleOf(p[i]->end - p[i]->start), want[i].angle, "angle", i);
      expectNear(lengthOf(p[i]->end - p[i]->start), want[i].speed, "speed", i);
      expectNear(p[i]->life, want[i].life, "life", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      EXPECT_EQ(p[i]->pSkin, sheet("airBubble").skins[want[i].skin]) << i;
      expectNear(p[i]->wobbleFreq, want[i].wobbleFreq, "wobble frequency", i);
      expectNear(p[i]->wobblePhase, want[i].wobblePhase, "wobble phase", i);
    }
  }
  {  // crystals: r1 speed and size, r2 fan angle; the one crystal skin; then the piece's spin
    const struct {
      float speed, size, angle, spin;
    } want[] = {{185.493469f, 0.322533f, 1.556519f, 0.152535f},
                {52.426147f, 0.987869f, 2.072495f, -0.597198f},
                {104.169464f, 0.729153f, 1.508575f, 0.868041f}};
    const auto p = piecesOf<CrystalPiece>(*g[4]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(lengthOf(p[i]->velocity), want[i].speed, "speed", i);
      expectNear(angleOf(p[i]->velocity), want[i].angle, "angle", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      expectNear(p[i]->spin, want[i].spin, "spin", i);
      EXPECT_EQ(p[i]->pSkin, sheet("debrisCrystal").skins[0]);
      EXPECT_EQ(p[i]->color, kColour);
      EXPECT_EQ(p[i]->simPosition, kAt + p[i]->velocity * 0.05f) << "pre-advanced by 0.05 s";
    }
  }
  {  // the explosion: one shard, r1 angle, r2 speed (never slowed), r3 rate, r4 size
    const auto p = piecesOf<ExplosionShard>(*g[5]);
    ASSERT_EQ(p.size(), 1u);
    expectNear(p[0]->rotation.z, 0.292547, "angle", 0);
    expectNear(lengthOf(p[0]->end - p[0]->start), 331.057739, "speed", 0);
    expectNear(p[0]->rate, 1.189423, "rate", 0);
    expectNear(p[0]->size, 1.134377, "size", 0);
    EXPECT_EQ(p[0]->sheet, &sheet("explosion"));
  }
  const struct Piece {
    float angle, speed;
    double rate;
    float size, rotation;
  } pieces[] = {{-1.538239f, 56.450470f, 2.262665, 0.699402f, 2.696642f},
                {-0.553680f, 63.849533f, 2.437988, 0.726067f, 4.501850f},
                {-1.838562f, 15.958036f, 3.084137, 0.796730f, 2.666634f},
                // The explosion skin: a full circle keeps the speed.
                {5.942337f, 8.840637f, 0.567581, 1.214478f, 2.828277f},
                {4.106567f, 5.323486f, 0.718254, 1.829376f, 0.162985f},
                {2.911240f, 6.704102f, 0.504044, 1.318359f, 1.352012f}};
  for (int k : {6, 7}) {
    const auto p = piecesOf<ExplosionParticle>(*g[size_t(k)]);
    const Piece* want = k == 6 ? pieces : pieces + 3;
    ASSERT_EQ(p.size(), 3u);
    for (size_t i = 0; i < p.size(); ++i) {
      const V3 flight = p[i]->end - p[i]->start;
      // Angles beyond pi come back from atan2 one turn lower.
      expectNear(std::remainder(angleOf(flight) - want[i].angle, 2 * kPi), 0.0, "angle", int(i));
      expectNear(lengthOf(flight), want[i].speed, "speed", int(i));
      expectNear(p[i]->rate, want[i].rate, "rate", int(i));
      expectNear(p[i]->scale.x, want[i].size, "size", int(i));
      expectNear(p[i]->rotation.z, want[i].rotation, "rotation", int(i));
      EXPECT_EQ(p[i]->sheet, k == 6 ? &sheet("debrisPanel") : &sheet("explosion"));
    }
  }
  {  // glints: the cone, then the piece's spin phase
    const struct {
      float angle, speed, spinPhase;
    } want[] = {{2.393829f, 59.399891f, 5.892692f}, {1.786285f, 104.410797f, 4.450845f},
                {1.458527f, 115.045067f, 0.787507f}};
    const auto p = piecesOf<Glint>(*g[8]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(angleOf(p[i]->end - p[i]->start), want[i].angle, "angle", i);
      expectNear(lengthOf(p[i]->end - p[i]->start), want[i].speed, "speed", i);
      expectNear(p[i]->spinPhase, want[i].spinPhase, "spin phase", i);
    }
  }
}

TEST_F(ParticleGroupTest, EmptyGroupsEndAtTheirFirstTickAndTheExplosionMakesOneShardAlways) {
  for (int count : {0, -3}) {
    SCOPED_TRACE(count);
    const uint32_t seed = gameRandomSeed;
    const std::vector<Maker> fillers = everyFiller(*this);
    for (size_t k = 0; k < fillers.size(); ++k) {
      std::unique_ptr<ParticleGroup> made(fillers[k](count));
      ParticleGroup& g = *made;
      if (k == 5) {
        EXPECT_EQ(g.getChildCount(), 1) << "the explosion filler";
        continue;
      }
      EXPECT_EQ(g.getChildCount(), 0) << "filler " << k;
      EXPECT_FALSE(g.bDead);
      tickOnce(g);
      EXPECT_TRUE(g.bDead) << "filler " << k;
    }
    gameRandomSeed = seed;
  }
  for (int count : {0, 1, 20}) {
    ParticleGroup g(PG::explosion, count, kAt, 300, 350, 0.3f, kPi / 32, 0.75f, 1.25f, 1.0, 1.5);
    EXPECT_EQ(piecesOf<ExplosionShard>(g).size(), 1u) << count;
  }
}

TEST_F(ParticleGroupTest, TheGroupEndsInTheTickThatEndsItsLastPiece) {
  // Glints of rate 2 end once their normalised age exceeds 1: in the third tick of a quarter second.
  ParticleGroup g(PG::glints, 5, kAt, 100, 200, 0.0f, 1.0f, kColour, 2.0);
  for (int tick = 1; tick <= 2; ++tick) {
    tickOnce(g, 0.25);
    EXPECT_EQ(g.getChildCount(), 5) << "tick " << tick;
    EXPECT_FALSE(g.bDead);
  }
  tickOnce(g, 0.25);
  EXPECT_EQ(g.getChildCount(), 0);
  EXPECT_TRUE(g.bDead) << "in the tick that ended its last piece";
}

TEST_F(ParticleGroupTest, AFullCircleKeepsTheSpeedAndOpensNoGap) {
  // The cone: below a full circle the edges are slower; at 2 pi or more every piece has the full speed.
  for (float spread : {kTwoPi, 7.0f}) {
    ParticleGroup g(PG::vents, 200, kAt, 100, 100, 0.0f, spread, kColour, 1.0);
    for (ParticleVent* p : piecesOf<ParticleVent>(g)) EXPECT_NEAR(distance(p->start, p->end), 100.0f, 1e-3) << spread;
  }
  ParticleGroup narrow(PG::glints, 200, kAt, 100, 100, 0.0f, kPi, kColour, 1.0);
  float slowest = 100;
  for (Glint* p : piecesOf<Glint>(narrow)) slowest = std::min(slowest, distance(p->start, p->end));
  EXPECT_LT(slowest, 20.0f) << "pieces near the cone's edge";

  // The skin filler: below a full circle no piece heads within pi / 8 of straight down.
  auto headingDown = [&](float spread) {
    ParticleGroup g(PG::skins, sheet("explosion").skins[0], 500, kAt, kPi, spread, 10, 20, 1, 2, 1.0);
    int n = 0;
    for (SkinParticle* p : piecesOf<SkinParticle>(g))
      n += p->rotation.z > 1.5f * kPi - kPi / 8 && p->rotation.z <= 1.5f * kPi + kPi / 8;
    return n;
  };
  EXPECT_EQ(headingDown(6.0f), 0);
  EXPECT_GT(headingDown(kTwoPi), 20) << "a full circle opens no gap";
}

TEST_F(ParticleGroupTest, DebrisSheetsByTypeAndTheFastestPiecesAreTheLargest) {
  const struct {
    int type;
    std::set<std::string> sheets;
  } cases[] = {
      {0, {"debrisNut"}},
      {1, {"debrisScrew"}},
      {2, {"debrisPanel"}},
      {3, {"debrisGlass"}},
      {4, {"debrisGlass2"}},
      {5, {"debrisEggshell"}},
      {6, {"debrisPanel"}},
      {7, {"debrisNut", "debrisScrew", "debrisPanel"}},
      {8, {"debrisGlass", "debrisGlass2"}},
      {9, {"debrisNut", "debrisScrew", "debrisPanel", "debrisGlass", "debrisGlass2", "debrisEggshell"}},
  };
  for (const auto& c : cases) {
    ParticleGroup g(PG::debris, c.type, 60, kAt, 0.0f, 1.0f, 300, 100, 0.5f, 2.0f, false, 1.0, 0.0);
    std::set<std::string> seen;
    int changes = 0;
    const DebrisPiece* previous = nullptr;
    for (DebrisPiece* p : piecesOf<DebrisPiece>(g)) {
      seen.insert(nameOf(p->sheet));
      changes += previous && previous->sheet != p->sheet;
      previous = p;
    }
    EXPECT_EQ(seen, c.sheets) << "type " << c.type;
    if (c.sheets.size() > 1) {
      EXPECT_GT(changes, 10) << "each piece chooses its own, type " << c.type;
    }
  }

  // speed1 > speed2 and size2 > size1: one draw gives both, so speed and size rise together.
  ParticleGroup debris(PG::debris, 2, 50, kAt, 0.0f, 1.0f, 300, 100, 0.5f, 2.0f, false, 1.0, 0.0);
  ParticleGroup crystals(PG::crystals, 50, kAt, 0.0f, 1.0f, 300, 100, 0.5f, 2.0f, false, kColour, 1.0, 0.0);
  auto speedAndSize = [](auto pieces) {
    std::vector<std::pair<float, float>> v;
    for (auto* p : pieces) v.emplace_back(distance(V3(), p->velocity), p->size);
    std::sort(v.begin(), v.end());
    return v;
  };
  for (const auto& v : {speedAndSize(piecesOf<DebrisPiece>(debris)), speedAndSize(piecesOf<CrystalPiece>(crystals))}) {
    ASSERT_EQ(v.size(), 50u);
    for (size_t i = 1; i < v.size(); ++i) EXPECT_LE(v[i - 1].second, v[i].second) << "sorted by speed, piece " << i;
    EXPECT_GT(v.back().first, 250.0f);
    EXPECT_GT(v.back().second, 1.7f) << "the fastest is among the largest";
    EXPECT_LT(v.front().second, 0.8f);
  }
}

TEST_F(ParticleGroupTest, ADebrisTypeWithoutASheetMakesNutDebrisAndIsLoggedOnce) {
  ParticleGroup twelve(PG::debris, 12, 4, kAt, 0.0f, 1.0f, 300, 100, 0.5f, 2.0f, false, 1.0, 0.0);
  ParticleGroup negative(PG::debris, -1, 4, kAt, 0.0f, 1.0f, 300, 100, 0.5f, 2.0f, false, 1.0, 0.0);
  for (const ParticleGroup* g : {&twelve, &negative}) {
    const auto pieces = piecesOf<DebrisPiece>(*g);
    ASSERT_EQ(pieces.size(), 4u);
    for (const DebrisPiece* p : pieces) EXPECT_EQ(p->sheet, &sheet("debrisNut"));
  }
  EXPECT_TRUE(ParticleGroup::bBadDebrisTypeLogged);
  int logged = 0;
  for (const std::string& line : data.logLines()) logged += line.find("has no sheet") != std::string::npos;
  EXPECT_EQ(logged, 1);
  bool bTwelve = false;
  for (const std::string& line : data.logLines())
    bTwelve |= line.find("Debris type 12 has no sheet; debris of type 0 is made instead.") != std::string::npos;
  EXPECT_TRUE(bTwelve);
}

} // namespace

}  // namespace ParticleGroupTest
