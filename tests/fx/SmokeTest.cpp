// Smoke and explosions: what the two kinds of burst draw and where their puffs
// go, the detail setting, colours of 0 switching layers off, how bursts end
// (and take their debris with them), the emitters' puffs along their trails,
// and the puffs and flames themselves.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "EffectFixture.h"
#include "fx/DebrisPiece.h"
#include "fx/EffectHooks.h"
#include "fx/ExplosionParticle.h"
#include "fx/ExplosionShard.h"
#include "fx/SmokeBurst.h"
#include "fx/SmokeEmitter.h"
#include "object/LiveObjectList.h"

namespace SmokeTest {

namespace {

// Builds effects from a known random seed and compares them with fixed numbers. Most tests go
// through puffs() or trail(), read the pieces straight out of the layers or the child list, and
// then tick the effect by hand to see when bDead is set. The random seed, the detail value and the
// detail hook are global, so what a burst draws depends on what was set and built before it in the
// same test. Many time steps are binary fractions such as 1/32 or 1/8, which add up without
// rounding, so that ages, frames and tick counts can be compared exactly.
constexpr float kPi = 3.14159265358979f;
const V3 kAt(10, 20, 0);
// Alpha is in the top byte, then red, green and blue. The three differ, so a puff that landed in
// the wrong layer would show by its colour, and none is 0, which would switch its layer off.
constexpr UColor kA = 0xC0202020u, kB = 0xFF808080u, kC = 0xFFFFC040u;

// The detail setting the game would report.
int fixtureDetail = 1;
// The hook takes a plain function, which cannot carry a value of its own, so the number has to sit
// in a variable at namespace scope.
int detailOfFixture() { return fixtureDetail; }

class SmokeTest : public fxtest::EffectTest {
 protected:
  // A burst reads the detail while it is being built, so call this before making the burst; one
  // that already exists keeps the puffs it has.
  void setDetail(int detail) {
    fixtureDetail = detail;
    EffectHooks::detailSetting = detailOfFixture;
  }
  // A puff burst of count pieces with every colour into its own layers.
  static SmokeBurst* puffs(int count, UColor a = kA, UColor b = kB, UColor c = kC, QelBase* l0 = nullptr,
                           QelBase* l1 = nullptr, QelBase* l2 = nullptr) {
    // Going by the values the first test expects, 40 to 60 bounds the speed, 0.5 to 1.5 the size
    // and 1.0 to 2.0 the rate. A null layer makes the burst put those puffs into its own layer.
    return new SmokeBurst(count, kAt, 40, 60, 1.0f, 1.0f, 0.5f, 1.5f, a, b, c, l0, l1, l2, 1.0, 2.0);
  }
  // A trail burst of count emitters with the colours (start and end of layers 0, 1, 2).
  static SmokeBurst* trail(Texture* debris, int count,
                           std::array<UColor, 6> c = {kA, 0x00000000u, kB, 0x00404040u, kC, 0x00FF0000u}) {
    // The last argument is the head start in seconds: emitters begin at kAt plus 0.05 times their
    // velocity.
    return new SmokeBurst(debris, count, kAt, 1.57f, 2.0f, 300, 100, 1.0f, 0.5f, c[0], c[1], c[2], c[3], c[4], c[5],
                          2.0, 0.05);
  }
  // Radians from the x axis, counted towards y; z is ignored.
  static double angleOf(V3 v) { return std::atan2(double(v.y), double(v.x)); }
  static double lengthOf(V3 v) { return std::sqrt(double(lengthSquared(v))); }
};

TEST_F(SmokeTest, APuffBurstDrawsPerPieceTheConeRateSizeAndTheDarkPuffsExtraSize) {
  // From the seed 12345 (worked out from the draw order alone): per piece the
  // cone, r rate, r size, r5 for the dark puff, then each puff's rotation.
  const struct {
    // Speed is the distance from start to end, which a puff covers in its whole life, not a
    // distance per second.
    float angle, speed;
    double rate;
    float size, darkSize, rotation[3];
  } want[] = {{1.115723f, 42.851696f, 1.893600, 0.837601f, 1.084244f, {5.385519f, 2.634325f, 0.518965f}},
              {0.943604f, 56.247803f, 1.228256, 1.225830f, 1.723477f, {2.083529f, 4.055654f, 1.349520f}}};
  std::unique_ptr<SmokeBurst> b(puffs(2));
  // Checked before anything else can draw: the seed left behind shows whether the number of draws
  // has changed, even where the values below would still match.
  EXPECT_EQ(gameRandomSeed, 922525705u);
  ASSERT_EQ(b->getChildCount(), 3) << "only its layers";
  EXPECT_EQ(b->pFirstChild, b->layer0);
  EXPECT_EQ(b->pFirstChild->pNext, b->layer1);
  EXPECT_EQ(b->pLastChild, b->layer2);
  const QelBase* layers[] = {b->layer0, b->layer1, b->layer2};
  const UColor colours[] = {kA, kB, kC};
  const Texture* sheets[] = {&sheet("smoke"), &sheet("smoke"), &sheet("explosion")};
  for (int l = 0; l < 3; ++l) {
    const auto p = piecesOf<ExplosionParticle>(*layers[l]);
    ASSERT_EQ(p.size(), 2u) << "layer " << l;
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << "layer " << l << ", piece " << i);
      EXPECT_NEAR(angleOf(p[i]->end - p[i]->start), want[i].angle, 1e-5);
      EXPECT_NEAR(lengthOf(p[i]->end - p[i]->start), want[i].speed, 1e-4);
      // Lifetime is 1 / rate, so 1.25 times the rate leaves 0.8 of the time: the first piece's
      // rate of 1.8936 becomes 2.367, and 0.53 s become 0.42 s.
      EXPECT_NEAR(p[i]->rate, l == 0 ? want[i].rate * 1.25 : want[i].rate, 1e-5) << "dark puffs end a fifth sooner";
      EXPECT_NEAR(p[i]->scale.x, l == 0 ? want[i].darkSize : want[i].size, 1e-5);
      EXPECT_NEAR(p[i]->rotation.z, want[i].rotation[l], 1e-5);
      EXPECT_EQ(p[i]->color, colours[l]);
      EXPECT_EQ(p[i]->sheet, sheets[l]);
      EXPECT_EQ(p[i]->start, kAt);
    }
  }
}

TEST_F(SmokeTest, TheDetailSettingReachesEffectsThroughTheirHookAndLeavesOutTheDarkPuffs) {
  // Has to come before the first setDetail, which installs the hook; without a hook the detail
  // counts as 1.
  EXPECT_EQ(EffectHooks::detail(), 1) << "while unset";
  setDetail(0);
  EXPECT_EQ(EffectHooks::detail(), 0);
  std::unique_ptr<SmokeBurst> low(puffs(2));
  // Has to be read before the second burst is built, since that draws from the same seed.
  EXPECT_EQ(gameRandomSeed, 3117471413u) << "no r5 and no dark puff's rotation";
  EXPECT_EQ(low->layer0->getChildCount(), 0);
  EXPECT_EQ(low->layer1->getChildCount(), 2);
  EXPECT_EQ(low->layer2->getChildCount(), 2);
  setDetail(2);
  std::unique_ptr<SmokeBurst> high(puffs(2));
  EXPECT_EQ(high->layer0->getChildCount(), 2) << "any detail of 1 or more";
}

// The second case has a colour for the dark layer but detail 0, so it too ends up without a puff.
TEST_F(SmokeTest, ColoursOfZeroSwitchLayersOffAndABurstWithoutPuffsEndsAtItsFirstTick) {
  const struct {
    int detail;
    UColor a, b, c;
    int puffs[3];
  } cases[] = {{1, 0, 0, 0, {0, 0, 0}}, {0, kA, 0, 0, {0, 0, 0}}, {1, kA, 0, 0, {3, 0, 0}},
               {1, 0, kB, 0, {0, 3, 0}}, {1, 0, 0, kC, {0, 0, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "detail " << c.detail << std::hex << " " << c.a << " " << c.b << " " << c.c);
    setDetail(c.detail);
    std::unique_ptr<SmokeBurst> b(puffs(3, c.a, c.b, c.c));
    EXPECT_EQ(b->layer0->getChildCount(), c.puffs[0]);
    EXPECT_EQ(b->layer1->getChildCount(), c.puffs[1]);
    EXPECT_EQ(b->layer2->getChildCount(), c.puffs[2]);
    b->tick(0.0, 0.05);
    // The sum is taken before the comparison: the burst must be dead exactly when none of its
    // layers got a puff.
    EXPECT_EQ(b->bDead, c.puffs[0] + c.puffs[1] + c.puffs[2] == 0);
  }
}

TEST_F(SmokeTest, PuffsGoToTheGivenLayersAndTheBurstEndsWithItsOwnLayersEmpty) {
  QelBase dark, smoke;
  // Layers 0 and 1 given, layer 2 its own.
  std::unique_ptr<SmokeBurst> b(puffs(2, kA, kB, kC, &dark, &smoke, nullptr));
  // The burst still makes its own layers 0 and 1, but they stay empty because the puffs went to
  // the given ones.
  EXPECT_EQ(dark.getChildCount(), 2);
  EXPECT_EQ(smoke.getChildCount(), 2);
  EXPECT_EQ(b->layer0->getChildCount(), 0);
  EXPECT_EQ(b->layer1->getChildCount(), 0);
  EXPECT_EQ(b->layer2->getChildCount(), 2);
  b->tick(0.0, 0.05);
  EXPECT_FALSE(b->bDead) << "its fire layer still has puffs";

  std::unique_ptr<SmokeBurst> shared(puffs(2, kA, kB, kC, &dark, &smoke, &smoke));
  // Two from the first burst, then two each for layers 1 and 2 of the second, which share this
  // target.
  EXPECT_EQ(smoke.getChildCount(), 6);
  shared->tick(0.0, 0.05);
  EXPECT_TRUE(shared->bDead) << "its own layers are empty";
  // Dark puffs run at a rate of at most 2 * 1.25 = 2.5, so 0.05 s brings them to an age of 0.125
  // at most and none can end in this tick.
  dark.tick(0.0, 0.05);
  EXPECT_EQ(dark.getChildCount(), 4) << "its puffs live on where they were put";
}

// One draw ties speed, size and time scale together: the second emitter is near the top speed of
// 300 and so has nearly the smallest size, 0.5, and nearly the highest time scale, 2. Fast pieces
// are small and short-lived.
TEST_F(SmokeTest, ATrailBurstHasOneDebrisPiecePerEmitterSharingItsFlight) {
  // From the seed 12345: per emitter r for f, the fan angle, then the debris piece's five draws.
  const struct {
    float angle, speed, size;
    double timeScale;
  } want[] = {{1.154839f, 243.132843f, 0.642168f, 1.573496},
              {1.457207f, 298.976685f, 0.502558f, 1.992325},
              {0.999565f, 237.503860f, 0.656240f, 1.531279}};
  Texture* panel = &sheet("debrisPanel");
  std::unique_ptr<SmokeBurst> b(trail(panel, 3));
  EXPECT_EQ(gameRandomSeed, 669685740u);
  // The layers, then emitter and debris piece by turns.
  ASSERT_EQ(b->getChildCount(), 3 + 2 * 3);
  BasicLink* child = b->layer2->pNext;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* e = dynamic_cast<SmokeEmitter*>(child);
    auto* d = dynamic_cast<DebrisPiece*>(child->pNext);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(d, nullptr);
    // Steps over the pair; the order of emitter first and its debris piece right behind it is what
    // the two casts rely on.
    child = child->pNext->pNext;
    EXPECT_NEAR(angleOf(e->velocity), want[i].angle, 1e-5);
    EXPECT_NEAR(lengthOf(e->velocity), want[i].speed, 1e-4);
    EXPECT_NEAR(e->size, want[i].size, 1e-5);
    EXPECT_NEAR(e->timeScale, want[i].timeScale, 1e-5);
    EXPECT_EQ(e->position, kAt + e->velocity * 0.05f) << "pre-advanced";
    EXPECT_EQ(e->layers[0], b->layer0);
    EXPECT_EQ(e->layers[2], b->layer2);
    EXPECT_EQ(e->colours[2], kB);
    EXPECT_EQ(e->colours[5], 0x00FF0000u);
    EXPECT_EQ(d->velocity, e->velocity);
    EXPECT_EQ(d->size, e->size);
    EXPECT_EQ(d->timeScale, e->timeScale);
    EXPECT_EQ(d->simPosition, e->position);
    EXPECT_EQ(d->sheet, panel);
    EXPECT_TRUE(d->fade);
  }

  // The first burst has moved the seed on, so it is set back to make both start from the same
  // draws.
  gameRandomSeed = kSeed;
  std::unique_ptr<SmokeBurst> bare(trail(nullptr, 3));
  EXPECT_EQ(gameRandomSeed, 3681394607u) << "two draws per emitter";
  EXPECT_EQ(bare->getChildCount(), 3 + 3) << "no debris";
  for (BasicLink* c = bare->layer2->pNext; c; c = c->pNext) EXPECT_NE(dynamic_cast<SmokeEmitter*>(c), nullptr);
}

TEST_F(SmokeTest, ATrailEndsWhenItsPuffsAreGoneAndTakesItsFallingDebrisWithIt) {
  // Only layer 1 has a colour; the debris pieces are kept from fading, so they
  // are still falling (nothing draws them out of view) when the last puff ends.
  QelBase scene;
  // The scene owns the burst and deletes it once it is dead, so b may be used only while the scene
  // still has a child.
  auto* b = static_cast<SmokeBurst*>(scene.addChild(trail(&sheet("debrisNut"), 4, {0, 0, kB, 0x00404040u, 0, 0})));
  for (BasicLink* c = b->pFirstChild; c; c = c->pNext) {
    // Must happen before the first tick, while the pieces are sure to be there.
    if (auto* d = dynamic_cast<DebrisPiece*>(c)) d->fade = false;
  }
  // Serial numbers are kept rather than pointers, because the pieces are deleted during the loop
  // and a pointer could not be asked afterwards whether its object still lives.
  std::vector<uint32_t> debris;
  for (BasicLink* c = b->pFirstChild; c; c = c->pNext)
    if (auto* d = dynamic_cast<DebrisPiece*>(c)) debris.push_back(d->objectSerial);
  ASSERT_EQ(debris.size(), 4u);
  const LiveObjectList& live = *LiveObjectList::current();

  const double step = 1.0 / 32;
  int ticks = 0;
  bool bPuffsSeen = false;
  // The limit of 1000 ticks, about 31 s, turns a trail that never ends into a failure instead of a
  // hang.
  while (scene.pFirstChild && ticks < 1000) {
    scene.tick(0.0, step);
    ++ticks;
    if (scene.pFirstChild) {
      // Without this the test would also pass for a trail that ended at once and never puffed.
      bPuffsSeen |= b->layer1->pFirstChild != nullptr;
      EXPECT_EQ(b->layer0->getChildCount(), 0);
      for (uint32_t serial : debris) EXPECT_NE(live.findBySerial(serial), nullptr) << "still falling, tick " << ticks;
    }
  }
  EXPECT_TRUE(bPuffsSeen);
  EXPECT_EQ(scene.pFirstChild, nullptr) << "the trail ended";
  // The emitters live 1 / timeScale (at most 2 s here) and their last puffs as long again.
  EXPECT_LT(ticks * step, 4.1);
  for (uint32_t serial : debris) EXPECT_EQ(live.findBySerial(serial), nullptr) << "deleted with the trail";
}

TEST_F(SmokeTest, AnEmitterPuffsEveryEighthOfASecondFromItsFirstTickBlownBackward) {
  // Layer colours: 0 from kA to clear, 1 from 0xFF808080 to 0x00404040, 2 from kC to clear red.
  const UColor colours[6] = {kA, 0x00000000u, 0xFF808080u, 0x00404040u, kC, 0x00FF0000u};
  QelBase l0, l1, l2;
  SmokeEmitter e(V3(), 10.0f, colours, &l0, &l1, &l2, 1.0, 0.0, 100, 0.0f);
  // The timer starts out full, which is why the first puff comes in the first tick and not after
  // an eighth of a second.
  EXPECT_EQ(e.timer, 0.125);
  EXPECT_EQ(e.interval, 0.125);
  EXPECT_EQ(e.previous, V3());
  const double step = 1.0 / 32;
  std::vector<int> puffTicks;
  int ticks = 0;
  while (!e.bDead && ticks < 100) {
    // Only the emitter is ticked, never the three layers, so their puffs neither age nor end. The
    // counts can only grow, a rise marks a puff, and pLastChild is the newest one, still at its
    // start.
    const int before = l1.getChildCount();
    e.tick(0.0, step);
    ++ticks;
    if (l1.getChildCount() == before) continue;
    puffTicks.push_back(ticks);
    SCOPED_TRACE(ticks);
    const double n = ticks * step;
    ASSERT_EQ(l0.getChildCount(), before + 1);
    ASSERT_EQ(l2.getChildCount(), before + 1);
    auto* smoke = static_cast<ExplosionParticle*>(l1.pLastChild);
    // With a time scale of 1, n is the emitter's normalised age. Channels are cut, not rounded: at
    // tick 17, n is 0.53125, alpha 119.53 becomes 119 and grey is 94.
    const int a = int(255 - 255 * n), g = int(128 - 64 * n);
    EXPECT_EQ(smoke->color, UColor(a) << 24 | UColor(g) << 16 | UColor(g) << 8 | UColor(g));
    EXPECT_EQ(static_cast<ExplosionParticle*>(l2.pLastChild)->color,
              UColor(int(255 - 255 * n)) << 24 | 0xFF0000u | UColor(int(192 - 192 * n)) << 8 | UColor(int(64 - 64 * n)));
    EXPECT_NEAR(smoke->scale.x, (4 - 2 * n * n) * 10, 1e-4) << "from 4 to 2 times the emitter's size";
    EXPECT_EQ(smoke->rate, 1.0) << "the emitter's time scale";
    EXPECT_EQ(smoke->start, e.position);
    EXPECT_LT(dot(smoke->end - smoke->start, e.velocity), 0.0f) << "blown backward";
    EXPECT_EQ(smoke->sheet, &sheet("smoke"));
  }
  // The first in the first tick, then every four ticks up to normalised age 1;
  // then it waits for its puff bursts (gone in the tick after they were made)
  // and ends once they are.
  EXPECT_EQ(puffTicks, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29}));
  EXPECT_TRUE(e.bDead);
  // Age 1 is reached at tick 32 and passed at tick 33, when the next puff would have been due; the
  // emitter ends there instead.
  EXPECT_EQ(ticks, 33);
}

TEST_F(SmokeTest, AFlameTurnsFromYellowThroughRedToGrey) {
  ExplosionShard s(kAt, 2.0f, &sheet("explosion"), 1.0, 0.5f, 100);
  EXPECT_EQ(s.pSkin, nullptr) << "no skin before its first tick";
  EXPECT_EQ(s.rotation.z, 0.5f) << "turned along its flight";
  EXPECT_TRUE(s.bDecoration);
  const struct {
    double step;
    UColor colour;
    float stretch;
    // The frame is trunc(3 * age), the stretch 6 - 5 * age. Yellow turns to red over the first
    // quarter, then red to grey over the other three: at age 0.5 a third of that is done, so red
    // is 255 - 191 / 3, cut to 0xBF.
    int frame;
  } ticks[] = {{0.0, 0xFFFFFF00u, 6.0f, 0},  {0.25, 0xFFFF0000u, 4.75f, 0}, {0.25, 0xFFBF1515u, 3.5f, 1},
               {0.25, 0xFF7F2A2Au, 2.25f, 2}, {0.25, 0xFF404040u, 1.0f, 3}};
  double age = 0;
  for (const auto& t : ticks) {
    s.tick(0.0, t.step);
    age += t.step;
    SCOPED_TRACE(age);
    EXPECT_EQ(s.color, t.colour);
    EXPECT_FLOAT_EQ(s.scale.x, t.stretch * 2.0f);
    EXPECT_EQ(s.scale.y, 2.0f);
    EXPECT_EQ(s.pSkin, sheet("explosion").skins[size_t(t.frame)]);
    // An age of exactly 1 is still alive and shows the last frame; only the tick that goes beyond
    // it ends the flame.
    EXPECT_FALSE(s.bDead);
  }
  EXPECT_EQ(ExplosionShard::colourAt(0.125f), 0xFFFF7F00u) << "half way from yellow to red";
  s.tick(0.0, 0.25);
  EXPECT_TRUE(s.bDead);
}

TEST_F(SmokeTest, APuffAnimatesAlongItsFlightAndEndsAfterItsLifetime) {
  // Rate 2 makes each tick of 0.125 s a quarter of the life. Direction pi sends the puff towards
  // smaller x.
  ExplosionParticle p(kAt, 1.5f, kB, &sheet("smoke"), 2.0, kPi, 60);
  EXPECT_EQ(p.pSkin, nullptr);
  EXPECT_EQ(p.scale, V3(1.5f, 1.5f, 1));
  const float turn = p.rotation.z;
  const int frames[] = {0, 1, 2, 3};
  for (int tick = 1; tick <= 4; ++tick) {
    p.tick(0.0, 0.125);
    const float t = 0.25f * float(tick);
    SCOPED_TRACE(tick);
    EXPECT_EQ(p.pSkin, sheet("smoke").skins[size_t(frames[tick - 1])]) << "frame by age: trunc(3 t)";
    // Fast at first, then slowing to a stop: at t = 0.25 it has already covered 0.4375 of the 60
    // units, 26.25, and stands at x = -16.25.
    EXPECT_NEAR(p.position.x, kAt.x - 60 * (1 - (1 - t) * (1 - t)), 1e-4);
    EXPECT_EQ(p.rotation.z, turn);
    EXPECT_EQ(p.scale.x, 1.5f);
  }
  p.tick(0.0, 0.125);
  EXPECT_TRUE(p.bDead);
}

} // namespace

}  // namespace SmokeTest
