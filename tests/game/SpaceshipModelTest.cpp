// The spaceship model and its exhaust in a solo session: frame choice, paint
// jobs, side flames, colours, thrust, particles, the water rules and the
// replicated state, on picture sheets of plain skins the test registers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "base/GameRandom.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "session/MyRootObject.h"
#include "ship/ShipSurroundings.h"
#include "ship/SpaceshipExhaustParticle.h"
#include "ship/SpaceshipModel.h"
#include "support/GameRandomSeeds.h"
#include "support/game/GameSessionHarness.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "support/object/PacketTestUtil.h"
#include "ingame/ContextBackground.h"
#include "world/GameWorld.h"
#include "support/game/ServicesOverride.h"
#include "world/WorldCalls.h"

namespace SpaceshipModelTest {

namespace {

// Frames in a full sheet. The expected frames below fit (frameBank + 1) / 2 * 16 held to at most
// 15: -1 gives 0, -0.5 gives 4, 0 gives 8 and 1 gives 15.
constexpr int kFrames = 16;

// The detail hook and the overlay override read these globals, so a test can change either in the
// middle of its run. SetUp puts both back, which keeps one test's values out of the next.
int gDetail = 1;
bool gOverlayShown = false;

class SpaceshipModelTest : public ::testing::Test {
 protected:
  // Virtual so that a derived fixture can start another kind of session. SetUp calls it after
  // construction, when the override is in effect.
  virtual GameSessionHarness::Options options() const { return {.gameType = 0}; }
  void SetUp() override {
    harness = std::make_unique<GameSessionHarness>(options());
    harness->start();
    // The hook outlives the fixture, so the previous one is kept here and put back in TearDown.
    savedDetail = EffectHooks::detailSetting;
    EffectHooks::detailSetting = [] { return gDetail; };
    overlayShown = std::make_unique<OverlayShown>();
    gDetail = 1;
    gOverlayShown = false;
    // These sheets have to be registered before a test constructs a model, because a new model
    // already shows a frame of the plain sheet. Pods D is left out on purpose: the paint job test
    // expects pods to show nothing for job 4.
    for (const char16_t* name :
         {u"spaceshipClassicPlain", u"spaceshipClassicCockpit", u"spaceshipClassicSpecular",
          u"spaceshipClassicPaintjobFuselageA", u"spaceshipClassicPaintjobFuselageB", u"spaceshipClassicPaintjobFuselageC",
          u"spaceshipClassicPaintjobFuselageD", u"spaceshipClassicPaintjobPodsA", u"spaceshipClassicPaintjobPodsB",
          u"spaceshipClassicPaintjobPodsC", u"spaceshipClassicPaintjobWingA", u"spaceshipClassicPaintjobWingB",
          u"spaceshipClassicPaintjobWingD"})
      sheet(name, kFrames);
    // One sheet too short for the hull's frame index.
    sheet(u"spaceshipClassicPaintjobWingC", kFrames - 1);
    sheet(u"airBubble", 4);
    // The height of 8 enters the expected values of the thrust test, where the width scale is the
    // flame width divided by 8.
    for (const char16_t* name : {u"exhaustSpaceship:0", u"exhaustSpaceship:1", u"particleExhaust:0"}) skin(name, 8.0f);
  }
  void TearDown() override {
    EffectHooks::detailSetting = savedDetail;
    overlayShown.reset();
  }

  // A sheet of plain skins, registered once under the name.
  Texture* sheet(const char16_t* name, int frames) {
    // A name that already belongs to a texture gives back that texture, and the requested frame
    // count is then ignored.
    if (auto* found = dynamic_cast<Texture*>(qel->pResourceManager->find(false, name))) return found;
    auto& t = textures.emplace_back(std::make_unique<Texture>(4, 4, 0));
    // The skins the texture was built with are dropped for exactly the requested number of new
    // ones. Each is a separate object, which lets frameOf tell frames apart by pointer.
    for (Skin* s : t->skins) s->release();
    t->skins.clear();
    for (int i = 0; i < frames; ++i) t->skins.push_back(new Skin());
    qel->pResourceManager->addResource(t.get(), name);
    return t.get();
  }
  void skin(const char16_t* name, float height) {
    if (qel->pResourceManager->find(false, name)) return;
    auto& s = skins.emplace_back(std::make_unique<Skin>());
    s->width = height;
    s->height = height;
    qel->pResourceManager->addResource(s.get(), name);
  }
  Texture* named(const char16_t* name) { return static_cast<Texture*>(qel->pResourceManager->find(true, name)); }
  // Finds the index of the layer's skin by pointer. A layer without a skin, or with one from
  // another sheet, gives -1, so a comparison with a frame number also checks that the right sheet
  // was used.
  int frameOf(const Renderable& layer, const char16_t* sheetName) {
    const std::vector<Skin*>& s = named(sheetName)->skins;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == layer.pSkin) return int(i);
    return -1;
  }
  // Runs the code as the client with the background's scenery style.
  template <class F>
  void inScenery(int32_t style, F&& code) {
    // The style stays set after the code has run, so a test that needs another one has to pass it
    // in its next call.
    harness->clientRoot(0)->getGameWorld()->contextBackground->local_setSceneryStyle(style);
    harness->asClient(0, code);
  }

  // Members are destroyed in reverse order, so the skins and textures declared below go while the
  // session still exists.
  std::unique_ptr<GameSessionHarness> harness;
  std::vector<std::unique_ptr<Texture>> textures;
  std::vector<std::unique_ptr<Skin>> skins;
  EffectHooks::DetailFunction savedDetail = nullptr;
  // The session root shows an overlay while gOverlayShown.
  struct OverlayShown : ServicesOverride {
    bool isOverlayShown() override { return gOverlayShown; }
  };
  std::unique_ptr<OverlayShown> overlayShown;
};

TEST_F(SpaceshipModelTest, TheFrameFollowsTheModeTheBankAndTheHeading) {
  struct Case {
    float bank;
    int32_t mode;
    float rz;
    int frame;
    float frameBank;
  };
  const float pi = std::numbers::pi_v<float>;
  // Mode 1 takes the bank as it is. The mode 0 rows fit half the clamped bank plus an offset from
  // the heading: at heading 0 the offset is -0.5, so bank 0 gives -0.5 and bank 5, clamped to 1,
  // gives 0. At heading pi the offset is +0.5, which gives frame 12.
  const Case cases[] = {
      {1.0f, 1, 0.0f, 15, 1.0f},  {-1.0f, 1, 0.0f, 0, -1.0f}, {0.0f, 1, 0.0f, 8, 0.0f},
      {0.0f, 0, 0.0f, 4, -0.5f},  {5.0f, 0, 0.0f, 8, 0.0f},   {0.0f, 0, pi, 12, 0.5f},
      {1.0f, 2, 0.0f, 0, -1.0f},  {-1.0f, 2, pi, 15, 1.0f},   {1.0f, 3, 0.0f, 0, -1.0f},
  };
  SpaceshipModel model;
  EXPECT_EQ(model.getClass(), Renderable::staticClass()) << "not a class of its own";
  EXPECT_EQ(model.displayStyle, 1);
  EXPECT_EQ(frameOf(model.plainLayer, u"spaceshipClassicPlain"), kFrames / 4) << "after construction";
  for (const Case& c : cases) {
    // The heading has to be set before setBank, which chooses the frame from it in mode 0.
    model.rotation.z = c.rz;
    model.setBank(c.bank, c.mode);
    EXPECT_EQ(model.bankInput, std::clamp(c.bank, -1.0f, 1.0f));
    EXPECT_EQ(frameOf(model.plainLayer, u"spaceshipClassicPlain"), c.frame) << c.bank << " mode " << c.mode;
    EXPECT_FLOAT_EQ(model.frameBank, c.frameBank) << c.bank << " mode " << c.mode;
    for (const Renderable* layer : {&model.cockpitLayer, &model.specularLayer1, &model.specularLayer2})
      EXPECT_NE(layer->pSkin, nullptr);
    EXPECT_EQ(frameOf(model.cockpitLayer, u"spaceshipClassicCockpit"), c.frame);
    EXPECT_EQ(model.specularLayer1.pSkin, model.specularLayer2.pSkin);
  }
}

TEST_F(SpaceshipModelTest, PaintJobsChooseTheirSheetsFromTheNextBank) {
  SpaceshipModel model;
  // Jobs 1 to 4 stand for the sheets A to D and 0 for none; 5 lies outside the range and also
  // leaves its layer empty. The call only selects sheets, and setBank then puts the skin of the
  // hull's current frame on each layer.
  model.applyPaintJobs(2, 0, 5);
  EXPECT_EQ(model.fuselagePaintLayer.pSkin, nullptr) << "not before the next setBank";
  model.setBank(0.0f, 1);
  EXPECT_EQ(frameOf(model.fuselagePaintLayer, u"spaceshipClassicPaintjobFuselageB"), 8);
  EXPECT_EQ(model.podsPaintLayer.pSkin, nullptr);
  EXPECT_EQ(model.wingPaintLayer.pSkin, nullptr);

  // Job 0 has to clear the fuselage that showed B a moment ago, so this also checks that an old
  // skin does not stay on its layer.
  model.applyPaintJobs(0, 4, 0);
  model.setBank(0.0f, 1);
  for (const Renderable* layer : {&model.fuselagePaintLayer, &model.podsPaintLayer, &model.wingPaintLayer})
    EXPECT_EQ(layer->pSkin, nullptr) << "pods have no paint job D";

  model.applyPaintJobs(4, 4, 4);
  model.setBank(0.0f, 1);
  EXPECT_EQ(frameOf(model.fuselagePaintLayer, u"spaceshipClassicPaintjobFuselageD"), 8);
  EXPECT_EQ(model.podsPaintLayer.pSkin, nullptr);
  EXPECT_EQ(frameOf(model.wingPaintLayer, u"spaceshipClassicPaintjobWingD"), 8);
  EXPECT_EQ(model.fuselagePaintJob, 4);
}

TEST_F(SpaceshipModelTest, ASheetShorterThanTheHullsIsTheMissingResourceError) {
  SpaceshipModel model;
  // The sheet is registered but has 15 frames against the hull's 16, and that counts as not found.
  // The error comes from applyPaintJobs itself, although a new model shows frame 4, which the
  // short sheet does have: the length decides, not the current frame.
  EXPECT_DEATH(model.applyPaintJobs(0, 0, 3), "Could not find resource 'spaceshipClassicPaintjobWingC'.");
}

TEST_F(SpaceshipModelTest, SideFlamesStandOnTheEllipseAndGrowWithTheBank) {
  struct Case {
    float bank;
    V3 p1, p2;
  };
  // The expected positions are rounded to a tenth, hence the tolerance of 0.1 below.
  const Case cases[] = {{0.0f, {-21.5f, 25.2f, 0}, {-22.0f, -26.0f, 0}},
                        {-1.0f, {-29.7f, 22.7f, 0}, {-17.1f, -3.1f, 0}},
                        {1.0f, {-17.0f, 1.3f, 0}, {-30.1f, -21.6f, 0}}};
  SpaceshipModel model;
  model.updateXform();
  for (const Case& c : cases) {
    model.setBank(c.bank, 1);
    model.tick(0.0, 0.0);
    EXPECT_NEAR(model.sideFlame1.position.x, c.p1.x, 0.1f) << c.bank;
    EXPECT_NEAR(model.sideFlame1.position.y, c.p1.y, 0.1f) << c.bank;
    EXPECT_NEAR(model.sideFlame2.position.x, c.p2.x, 0.1f) << c.bank;
    EXPECT_NEAR(model.sideFlame2.position.y, c.p2.y, 0.1f) << c.bank;
    // The flame's length is the size of the bank without its sign, so at bank 0 both flames have a
    // position but no length.
    EXPECT_EQ(model.sideFlame1.scale.x, std::fabs(c.bank));
    EXPECT_EQ(model.sideFlame2.scale.y, 0.1f);
  }
  // The exhaust sits behind the ship along its heading.
  model.setPosition(100.0f, 50.0f, 0.0f);
  // With the heading at a quarter turn, the ship points along +y. The exhaust stands 14 units
  // behind it, so y goes from 50 to 36 and x stays at 100.
  model.rotation.z = std::numbers::pi_v<float> / 2.0f;
  model.updateXform();
  model.tick(0.0, 0.0);
  EXPECT_NEAR(model.exhaust.position.x, 100.0f, 1e-4f);
  EXPECT_NEAR(model.exhaust.position.y, 36.0f, 1e-4f);
  EXPECT_EQ(model.exhaust.rotation.z, model.rotation.z);

  // At detail 0 they stay where they were.
  gDetail = 0;
  const V3 before = model.sideFlame1.position;
  // The model is moved far away first, so that flames still following it would visibly leave their
  // old position.
  model.setPosition(-100.0f, 0.0f, 0.0f);
  model.updateXform();
  model.tick(0.0, 0.0);
  EXPECT_EQ(model.sideFlame1.position.x, before.x);
  EXPECT_EQ(model.sideFlame1.position.y, before.y);
}

TEST_F(SpaceshipModelTest, ColoursGoToTheirLayersAndTheFlamesAreHalfAsOpaque) {
  SpaceshipModel model;
  model.setPaintColours(1, 2, 3, 4, 5, 6, 7, 0x80112233u, 0x80204060u);
  const Renderable* layers[] = {&model.plainLayer,     &model.cockpitLayer,   &model.fuselagePaintLayer, &model.podsPaintLayer,
                                &model.wingPaintLayer, &model.specularLayer1, &model.specularLayer2};
  for (UColor i = 0; i < 7; ++i) EXPECT_EQ(layers[i]->color, i + 1);
  // The side flames take the first flame colour with its alpha halved and rounded down: 0x80
  // becomes 0x40, and 0xFF becomes 0x7F further below. The exhaust's own sprites keep the full
  // value.
  EXPECT_EQ(model.sideFlame1.color, 0x40112233u);
  EXPECT_EQ(model.sideFlame2.color, 0x40112233u);
  EXPECT_EQ(model.exhaust.flameSprite1.color, 0x80112233u);
  EXPECT_EQ(model.exhaust.flameSprite2.color, 0x80204060u);
  // A particle's colour is the second flame colour moved a quarter of the way to white, in each
  // channel and rounded down. For 0x20 that is 24 + 63.75, so 0x57, and for the alpha 0x80 it is
  // 96 + 63.75, so 0x9F. A second colour of 0 leaves 0x3F in every channel, whatever the first one
  // is.
  for (int i = 0; i < model.exhaust.particleCount; ++i) EXPECT_EQ(model.exhaust.particles[size_t(i)].color, 0x9F576F87u);
  model.setPaintColours(1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFFu, 0);
  EXPECT_EQ(model.sideFlame1.color, 0x7FFFFFFFu);
  EXPECT_EQ(model.exhaust.particles[0].color, 0x3F3F3F3Fu);
}

TEST_F(SpaceshipModelTest, ThrustSetsTheFlameAndWaterWeakensIt) {
  struct Case {
    int32_t scenery;
    bool overlay;
    float thrust;
    float width, storedThrust, travel;
  };
  // The width grows with thrust above 1 but does not shrink below it: thrust 2 gives 64, while 0.5
  // still gives 32. In scenery style 2 the width is halved and the thrust divided by 8, unless an
  // overlay is shown. The travel is 100 times the stored thrust, so 0.125 gives 12.5.
  const Case cases[] = {
      {1, false, 1.0f, 32.0f, 1.0f, 100.0f},   {1, false, 2.0f, 64.0f, 2.0f, 200.0f},
      {2, false, 1.0f, 16.0f, 0.125f, 12.5f},  {2, true, 1.0f, 32.0f, 1.0f, 100.0f},
      {1, false, 0.5f, 32.0f, 0.5f, 50.0f},
  };
  SpaceshipExhaust exhaust;
  for (const Case& c : cases) {
    gOverlayShown = c.overlay;
    inScenery(c.scenery, [&] { exhaust.setThrust(32.0f, c.thrust); });
    EXPECT_EQ(exhaust.flameWidth, c.width) << c.scenery << " " << c.thrust;
    EXPECT_EQ(exhaust.thrust, c.storedThrust);
    EXPECT_EQ(exhaust.lengthScale, c.storedThrust);
    EXPECT_EQ(exhaust.particleTravel, c.travel);
    EXPECT_EQ(exhaust.widthScale, c.width / 8.0f);
  }
  // Outside a session there is no water.
  exhaust.setThrust(32.0f, 1.0f);
  EXPECT_EQ(exhaust.flameWidth, 32.0f);
}

TEST_F(SpaceshipModelTest, ThePulseSwingsTheLengthByAQuarterAtMost) {
  SpaceshipExhaust exhaust;
  // A thrust of 4 makes the length scale 4, so dividing scale.x by 4 leaves the pulse factor
  // alone.
  exhaust.setThrust(16.0f, 4.0f);
  float lo = 10.0f, hi = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // Only the time advances; the step is 0. The factor has to be applied to the base length
    // afresh in each tick, since a product that built up would leave the range within these 200
    // ticks.
    exhaust.tick(i * 0.001, 0.0);
    lo = std::min(lo, exhaust.scale.x / 4.0f);
    hi = std::max(hi, exhaust.scale.x / 4.0f);
  }
  EXPECT_GE(lo, 0.75f);
  EXPECT_LE(hi, 1.25f);
  EXPECT_NEAR(hi, 1.25f, 1e-3f);
  EXPECT_NEAR(lo, 0.75f, 1e-3f);
}

TEST_F(SpaceshipModelTest, AParticleStartsOnTheAxisOrAQuarterWidthOff) {
  SpaceshipExhaust exhaust;
  exhaust.setThrust(32.0f, 1.0f);
  exhaust.setPosition(10.0f, 20.0f, 0.0f);
  SpaceshipExhaustParticle& p = exhaust.particles[0];
  // The seed is set right before the respawn, so that the draw is known. The middle value 0x8000
  // puts the particle on the axis with full alpha and the larger scale.
  gameRandomSeed = seedBefore(0x8000);
  exhaust.respawnParticle(p);
  EXPECT_EQ(p.start.x, 10.0f);
  EXPECT_EQ(p.start.y, 20.0f);
  EXPECT_EQ(p.startAlpha, 255u);
  EXPECT_EQ(p.scale.x, 0.5f);
  EXPECT_FALSE(p.bNoRender);
  EXPECT_NEAR(p.end.x, 10.0f - 100.0f, 1e-3f) << "straight back along the heading";

  gameRandomSeed = seedBefore(0xFFFF);
  exhaust.respawnParticle(p);
  EXPECT_EQ(p.startAlpha, 32u);
  EXPECT_NEAR(p.scale.x, 0.25f, 1e-4f);
  // The highest draw moves the start off the axis by a quarter of the flame width, 32 / 4 = 8. The
  // distance is measured rather than x and y, so the check does not depend on the direction. Alpha
  // and scale drop towards the edge, to 32 and 0.25.
  EXPECT_NEAR(std::hypot(p.start.x - 10.0f, p.start.y - 20.0f), 8.0f, 1e-2f);
}

TEST_F(SpaceshipModelTest, ParticlesStayHiddenUntilTheirPhaseEndsAndBubblesOnlyUnderWater) {
  SpaceshipExhaust exhaust;
  for (int i = 0; i < exhaust.particleCount; ++i) EXPECT_TRUE(exhaust.particles[size_t(i)].bNoRender);
  gDetail = 0;
  exhaust.tick(0.0, 1.0);
  for (int i = 0; i < exhaust.particleCount; ++i) EXPECT_TRUE(exhaust.particles[size_t(i)].bNoRender) << "detail 0";

  gDetail = 1;
  // The phase gains 1.3 a second, so a step of 0.8 takes any phase from 0 up past 1 and each
  // particle restarts within this one tick.
  inScenery(1, [&] { exhaust.tick(0.0, 0.8); });
  EXPECT_EQ(exhaust.bubbles.getChildCount(), 0);
  for (int i = 0; i < exhaust.particleCount; ++i) {
    const SpaceshipExhaustParticle& p = exhaust.particles[size_t(i)];
    EXPECT_FALSE(p.bNoRender) << "a phase below 1 gains 1.04 in 0.8 s";
    // The alpha fades in a straight line with the phase and is cut to a whole number: a start
    // alpha of 255 at phase 0.25 gives 191.
    EXPECT_EQ(p.color >> 24, uint32_t(float(p.startAlpha) * (1.0f - p.phase))) << i;
  }
  // Every particle restarts and makes a bubble; the same tick releases those
  // whose life is shorter than the step.
  inScenery(2, [&] { exhaust.tick(0.0, 0.8); });
  EXPECT_GT(exhaust.bubbles.getChildCount(), 0);
  EXPECT_LE(exhaust.bubbles.getChildCount(), exhaust.particleCount);
  // The old bubbles are removed so that the count after the next tick can only come from new ones.
  exhaust.bubbles.releaseChildren();
  gOverlayShown = true;
  inScenery(2, [&] { exhaust.tick(0.0, 0.8); });
  EXPECT_EQ(exhaust.bubbles.getChildCount(), 0) << "no new bubbles while an overlay is shown";
}

TEST_F(SpaceshipModelTest, TheStateCarriesColoursAndPaintJobsInItsOrder) {
  SpaceshipModel sent;
  sent.setPaintColours(0x01010101u, 2, 3, 4, 5, 6, 7, 0x80112233u, 0x09090909u);
  sent.applyPaintJobs(1, 2, 4);
  Packet out(0);
  sent.netSerializeState(out);

  const Bytes bytes = bytesOf(out);
  // The layout, read field by field.
  std::unique_ptr<Packet> in = readerOf(bytes, 0);
  Packet& r = *in;
  // The flag starts as true so that the false below must come from the packet. It is set to true
  // again before the second boolean for the same reason.
  bool flag = true;
  r.doBoolean(&flag);
  EXPECT_FALSE(flag);
  uint32_t word = 0;
  std::vector<uint32_t> words;
  for (int i = 0; i < 9; ++i) {
    r.doU32(&word);
    words.push_back(word);
  }
  // The seven layer colours come first, then the two side flames, whose alpha is already halved in
  // the packet. The exhaust's own two colours follow after the paint jobs, unhalved.
  EXPECT_EQ(words, (std::vector<uint32_t>{0x01010101u, 2, 3, 4, 5, 6, 7, 0x40112233u, 0x40112233u}));
  for (int32_t expected : {1, 2, 4}) {
    int32_t v = 0;
    r.doVarInt(&v);
    EXPECT_EQ(v, expected);
  }
  flag = true;
  r.doBoolean(&flag);
  EXPECT_FALSE(flag);
  r.doU32(&word);
  EXPECT_EQ(word, 0x80112233u);
  r.doU32(&word);
  EXPECT_EQ(word, 0x09090909u);
  // Nothing may be left over, so a field added to the state fails here until the layout above is
  // extended.
  EXPECT_EQ(r.remaining(), 0);

  SpaceshipModel received;
  // Gives the exhaust colours that differ from the sent ones. The flames must then change to the
  // packet's values, while the particles must keep the 0x3F3F3F3F that colour 0 gives them.
  received.exhaust.setColour(0, 0);
  received.netSerializeState(*readerOf(bytes, 0));
  received.netPostReplicate();
  // The state carries paint job numbers, not skins, so the layers show their paint only after a
  // setBank on the receiving side.
  received.setBank(0.0f, 1);
  EXPECT_EQ(received.plainLayer.color, 0x01010101u);
  EXPECT_EQ(received.sideFlame2.color, 0x40112233u);
  EXPECT_EQ(received.exhaust.flameSprite2.color, 0x09090909u);
  EXPECT_EQ(frameOf(received.podsPaintLayer, u"spaceshipClassicPaintjobPodsB"), 8);
  EXPECT_EQ(frameOf(received.wingPaintLayer, u"spaceshipClassicPaintjobWingD"), 8);
  EXPECT_EQ(received.exhaust.particles[0].color, 0x3F3F3F3Fu) << "particles keep their own colour";
}

// Every field of a model that its colours and paint jobs reach, with the
// frame its layers show, in one list; the exhaust particles' colours too when
// asked (they are the side's own, not part of the state).
std::vector<uint64_t> paintFieldsOf(const SpaceshipModel& m, bool withParticles) {
  // Sheets and skins are compared by address, so two models match only if they use the very same
  // resource objects, not merely equal ones.
  std::vector<uint64_t> out = {uint64_t(m.fuselagePaintJob), uint64_t(m.podsPaintJob), uint64_t(m.wingPaintJob),
                               reinterpret_cast<uintptr_t>(m.fuselagePaintSheet),
                               reinterpret_cast<uintptr_t>(m.podsPaintSheet),
                               reinterpret_cast<uintptr_t>(m.wingPaintSheet), m.exhaust.flameSprite1.color,
                               m.exhaust.flameSprite2.color};
  for (const Renderable* layer : {&m.plainLayer, &m.cockpitLayer, &m.fuselagePaintLayer, &m.podsPaintLayer,
                                  &m.wingPaintLayer, &m.specularLayer1, &m.specularLayer2, &m.sideFlame1,
                                  &m.sideFlame2}) {
    out.push_back(layer->color);
    out.push_back(reinterpret_cast<uintptr_t>(layer->pSkin));
  }
  if (withParticles)
    for (int i = 0; i < m.exhaust.particleCount; ++i) out.push_back(m.exhaust.particles[size_t(i)].color);
  return out;
}

// Takes a model that is not const because netSerializeState works in both directions: it writes
// into a packet like this one and fills the model from a reader.
Bytes stateOf(SpaceshipModel& m) {
  Packet out(0);
  m.netSerializeState(out);
  return bytesOf(out);
}

// The player's ship on one side of the session.
PlayerObject* shipOn(MyRootObject* root) {
  for (BasicLink* c = root->getGameWorld()->shipLayer->pFirstChild; c; c = c->pNext)
    if (auto* ship = dynamic_cast<PlayerObject*>(c)) return ship;
  return nullptr;
}

// A model on every side that shows its side's ship's paint after each frame,
// as the ship's own model will. The server repaints the ship through the
// player's calls; a side that joins late takes its model from the server
// model's state, as a ship's state carries its model. After every net tick
// each client's model must equal the server's; the exhaust particles of the
// late side keep their own colour, which the state does not carry.
class ShipModelLockstepTest : public SpaceshipModelTest {
 protected:
  GameSessionHarness::Options options() const override { return {.gameType = 2, .clients = 1}; }

  void follow(SpaceshipModel& model, MyRootObject* root) {
    const PlayerObject* ship = shipOn(root);
    ASSERT_NE(ship, nullptr);
    const uint32_t* c = ship->paintColours;
    model.setPaintColours(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    model.applyPaintJobs(ship->paintJobs[0], ship->paintJobs[1], ship->paintJobs[2]);
    // Comes last, since newly chosen sheets reach the layers only here. Each model gets the same
    // bank, as another one could give another frame and make equal paint compare as different.
    model.setBank(0.25f, 1);
  }
  // Runs a frame; after a net tick every client's model is the server's.
  void frameInStep(SpaceshipModel& server, std::vector<std::unique_ptr<SpaceshipModel>>& clients, int lateFrom) {
    ASSERT_FALSE(harness->runFrames(1)) << harness->firstDifference.describe();
    follow(server, harness->serverRoot());
    for (size_t i = 0; i < clients.size(); ++i)
      if (int(i) < lateFrom) follow(*clients[i], harness->clientRoot(int(i)));
    // Between net ticks a client may not have the latest paint yet, so the models are compared
    // only on net ticks.
    if (!harness->serverRole().bNetTick) return;
    ++netTicks;
    const Bytes expected = stateOf(server);
    for (size_t i = 0; i < clients.size(); ++i) {
      if (int(i) >= lateFrom) {
        // The late side's model as the server's state gives it.
        clients[i]->netSerializeState(*readerOf(expected, 0));
        clients[i]->netPostReplicate();
        clients[i]->setBank(0.25f, 1);
      }
      // Clients below lateFrom get their colours through setPaintColours, as the server does, so
      // their particles must match too. A late one is filled from the state, which leaves
      // particles out.
      const bool follower = int(i) < lateFrom;
      ASSERT_EQ(paintFieldsOf(*clients[i], follower), paintFieldsOf(server, follower))
          << "client " << i << " at frame " << harness->frames;
      ASSERT_EQ(stateOf(*clients[i]), expected) << "client " << i;
    }
  }
  // The server repaints the ship: colours made from the step, paint jobs
  // running through 0 (none) to 4 (D; pods have none); the short wing sheet C
  // is left out.
  void repaint(int step) {
    harness->asServer([&] {
      PlayerInfo* player = shipOn(harness->serverRoot())->getPlayerOwner();
      ASSERT_NE(player, nullptr);
      const uint32_t k = uint32_t(step) * 0x01030507u;
      // k differs from step to step, so a client that missed a repaint shows stale colours. The
      // bits added to the two flame colours keep them distinct and their alpha above 0 even at
      // step 0, where k is 0.
      RPC_PlayerInfo_setSpaceshipCustomization::call(player, k, k + 1, k + 2, k + 3, k + 4, k + 5, k + 6,
                                                      0x80FF0000u | k, 0x40000000u | k);
      const int32_t wings[] = {0, 1, 2, 4};
      RPC_PlayerInfo_setPaintJobs::call(player, step % 5, (step + 2) % 5, wings[step % 4]);
    });
  }

  // Counts the comparisons made, so the test cannot pass without having reached any.
  int netTicks = 0;
};

TEST_F(ShipModelLockstepTest, ClientModelsAlsoOfALateJoinerMatchTheServersAfterEveryNetTick) {
  SpaceshipModel server;
  std::vector<std::unique_ptr<SpaceshipModel>> clients;
  clients.push_back(std::make_unique<SpaceshipModel>());
  // The index of the first client that joins late. The models stand in the same order as the
  // session's clients, because frameInStep uses one index for both.
  int late = 1;
  for (int step = 0; step < 12; ++step) {
    if (step == 6) {
      harness->joinClient();
      ASSERT_EQ(harness->clientCount(), 2);
      clients.push_back(std::make_unique<SpaceshipModel>());
    }
    repaint(step);
    for (int frame = 0; frame < 10; ++frame) {
      frameInStep(server, clients, late);
      // A failed ASSERT inside a helper returns from that helper only, so the loop has to stop
      // itself here.
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(netTicks, 20);
  // The last paint: fuselage 11 % 5 = 1 (A), pods 3 (C), wing 4 (D).
  EXPECT_EQ(server.fuselagePaintSheet, named(u"spaceshipClassicPaintjobFuselageA"));
  EXPECT_EQ(server.podsPaintSheet, named(u"spaceshipClassicPaintjobPodsC"));
  EXPECT_EQ(server.wingPaintSheet, named(u"spaceshipClassicPaintjobWingD"));
  EXPECT_EQ(clients[1]->plainLayer.color, 11u * 0x01030507u) << "the late side shows the last paint";
  // White is the colour these particles have had since the model was made: the late model never
  // goes through setPaintColours, which would have tinted them.
  EXPECT_EQ(clients[1]->exhaust.particles[0].color, 0xFFFFFFFFu) << "and its particles keep their own colour";
}

} // namespace

}  // namespace SpaceshipModelTest
