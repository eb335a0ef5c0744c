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
  // one filler after the other; the seed after each filler shows that it drew
  // exactly as often as its rule says.
  const uint32_t seedAfter[] = {1905301472u, 2772357694u, 669685740u,  2998216504u, 3169993686u,
                                3616110458u, 1195947494u, 1821449618u, 564099616u};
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

  {  // debris of type 7: r1 speed and size, r2 fan angle, r3 the sheet (nut, screw, panel)
    const struct {
      float speed, size, angle;
      const char* sheet;
    } want[] = {{223.144531f, 1.423584f, 0.896210f, "debrisNut"},
                {167.520142f, 1.006401f, 1.044464f, "debrisScrew"},
                {183.853149f, 1.128899f, 0.791298f, "debrisPanel"}};
    const auto p = piecesOf<DebrisPiece>(*g[0]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->speed, want[i].speed, "speed", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      expectNear(p[i]->angle, want[i].angle, "angle", i);
      EXPECT_EQ(nameOf(p[i]->sheet), want[i].sheet) << i;
      EXPECT_EQ(p[i]->position, kAt);
      EXPECT_TRUE(p[i]->fade);
      EXPECT_EQ(p[i]->timeScale, 1.5);
      EXPECT_EQ(p[i]->preAdvance, 0.1);
    }
  }
  {  // skin particles: r1 fan angle with the gap below (5.464 was above 3 pi / 2, 4.285 above pi), r2 f = r2^2
    const struct {
      float angle, speed, size;
      double rate;
    } want[] = {{5.464049f, 55.210090f, 1.104202f, 1.947899},
                {4.284791f, 115.923913f, 2.318478f, 1.340761},
                {3.102113f, 91.664094f, 1.833282f, 1.583359}};
    const auto p = piecesOf<SkinParticle>(*g[1]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->angle, want[i].angle, "angle", i);
      expectNear(p[i]->speed, want[i].speed, "speed", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      expectNear(p[i]->rate, want[i].rate, "rate", i);
      EXPECT_EQ(p[i]->skin, sheet("explosion").skins[1]);
    }
  }
  {  // vents: the cone
    const Angled want[] = {{0.214783f, 16.681932f}, {0.155884f, 17.854497f}, {0.560257f, 22.705293f}};
    const auto p = piecesOf<ParticleVent>(*g[2]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->angle, want[i].angle, "angle", i);
      expectNear(p[i]->speed, want[i].speed, "speed", i);
      EXPECT_EQ(p[i]->colour, kColour);
      EXPECT_EQ(p[i]->rate, 1.5);
    }
  }
  {  // bubbles: the cone, r3 life, r4 size
    const struct {
      float angle, speed;
      double life;
      float size;
    } want[] = {{1.671624f, 12.340539f, 1.466431, 0.540222f},
                {1.297991f, 7.963374f, 2.109497, 1.020264f},
                {1.907756f, 6.410790f, 2.064453, 1.198074f}};
    const auto p = piecesOf<AirBubble>(*g[3]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->angle, want[i].angle, "angle", i);
      expectNear(p[i]->speed, want[i].speed, "speed", i);
      expectNear(p[i]->life, want[i].life, "life", i);
      expectNear(p[i]->size, want[i].size, "size", i);
    }
  }
  {  // crystals: r1 speed and size, r2 fan angle; the one crystal skin
    const struct {
      float speed, size, angle;
    } want[] = {{122.715759f, 0.636421f, 2.068665f},
                {176.763916f, 0.366180f, 2.101074f},
                {172.751617f, 0.386242f, 2.238068f}};
    const auto p = piecesOf<CrystalPiece>(*g[4]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->speed, want[i].speed, "speed", i);
      expectNear(p[i]->size, want[i].size, "size", i);
      expectNear(p[i]->angle, want[i].angle, "angle", i);
      EXPECT_EQ(p[i]->skin, sheet("debrisCrystal").skins[0]);
      EXPECT_EQ(p[i]->colour, kColour);
      EXPECT_EQ(p[i]->preAdvance, 0.05);
    }
  }
  {  // the explosion: one shard, r1 angle, r2 speed (never slowed), r3 rate, r4 size
    const auto p = piecesOf<ExplosionShard>(*g[5]);
    ASSERT_EQ(p.size(), 1u);
    expectNear(p[0]->angle, 0.342505, "angle", 0);
    expectNear(p[0]->speed, 311.500549, "speed", 0);
    expectNear(p[0]->rate, 1.105965, "rate", 0);
    expectNear(p[0]->size, 1.170967, "size", 0);
    EXPECT_EQ(p[0]->sheet, &sheet("explosion"));
  }
  const struct Piece {
    float angle, speed;
    double rate;
    float size;
  } pieces[] = {{-1.221069f, 75.880540f, 3.885223, 0.761475f},
                {-1.769989f, 21.681636f, 3.548706, 0.936592f},
                {-0.137573f, 17.916414f, 3.228271, 0.639221f},
                // The explosion skin: a full circle keeps the speed.
                {3.774063f, 5.547333f, 0.951645, 1.056519f},
                {3.169937f, 5.161743f, 0.786247, 1.404953f},
                {2.027908f, 5.085754f, 0.819077, 1.424088f}};
  for (int k : {6, 7}) {
    const auto p = piecesOf<ExplosionParticle>(*g[size_t(k)]);
    const Piece* want = k == 6 ? pieces : pieces + 3;
    ASSERT_EQ(p.size(), 3u);
    for (size_t i = 0; i < p.size(); ++i) {
      expectNear(p[i]->angle, want[i].angle, "angle", int(i));
      expectNear(p[i]->speed, want[i].speed, "speed", int(i));
      expectNear(p[i]->rate, want[i].rate, "rate", int(i));
      expectNear(p[i]->size, want[i].size, "size", int(i));
      EXPECT_EQ(p[i]->sheet, k == 6 ? &sheet("debrisPanel") : &sheet("explosion"));
    }
  }
  {  // glints: the cone
    const Angled want[] = {{0.726929f, 128.016797f}, {1.612518f, 81.760671f}, {2.018921f, 55.593213f}};
    const auto p = piecesOf<Glint>(*g[8]);
    ASSERT_EQ(p.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      expectNear(p[i]->angle, want[i].angle, "angle", i);
      expectNear(p[i]->speed, want[i].speed, "speed", i);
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

TEST_F(ParticleGroupTest, PiecesEndAfterASecondAndTheGroupWithTheLastOfThem) {
  ParticleGroup g(PG::glints, 5, kAt, 100, 200, 0.0f, 1.0f, kColour, 4.0);
  for (int tick = 1; tick <= 4; ++tick) {
    tickOnce(g, 0.25);
    EXPECT_EQ(g.getChildCount(), 5) << "a second has not passed after tick " << tick;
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
    for (ParticleVent* p : piecesOf<ParticleVent>(g)) EXPECT_EQ(p->speed, 100.0f) << spread;
  }
  ParticleGroup narrow(PG::glints, 200, kAt, 100, 100, 0.0f, kPi, kColour, 1.0);
  float slowest = 100;
  for (Glint* p : piecesOf<Glint>(narrow)) slowest = std::min(slowest, p->speed);
  EXPECT_LT(slowest, 20.0f) << "pieces near the cone's edge";

  // The skin filler: below a full circle no piece heads within pi / 8 of straight down.
  auto headingDown = [&](float spread) {
    ParticleGroup g(PG::skins, sheet("explosion").skins[0], 500, kAt, kPi, spread, 10, 20, 1, 2, 1.0);
    int n = 0;
    for (SkinParticle* p : piecesOf<SkinParticle>(g))
      n += p->angle > 1.5f * kPi - kPi / 8 && p->angle <= 1.5f * kPi + kPi / 8;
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
    for (auto* p : pieces) v.emplace_back(p->speed, p->size);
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
