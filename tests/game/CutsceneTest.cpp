// The cutscenes over the data that the build writes beside the program, all
// loading steps run: the script's event rule, the music switch, speech
// bubbles and camera moves, the actors' motion, the first intro's timeline
// at a fixed step and the story stack's sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "base/GameRandom.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneGalaxy.h"
#include "cutscenes/CutsceneGlint.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/StarMapTrail.h"
#include "cutscenes/StorySequences.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/EffectGroup.h"
#include "gfx/BlendCamera.h"
#include "gfx/PlanetCamera.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "ingame/WarningStrip.h"
#include "menus/ScreenFade.h"
#include "nav/BezierPath.h"
#include "object/ChildIterator.h"
#include "overlays/SpeechBubble.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedEnv.h"
#include "world/PictureItem.h"

namespace CutsceneTest {

namespace {

constexpr double kStep = 1.0 / 60.0;

template <class T>
std::vector<T*> childrenOf(QelBase& parent) {
  std::vector<T*> found;
  for (BasicLink* c = parent.pFirstChild; c; c = c->pNext)
    if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
  return found;
}

// A script of three events, writing down their times as they run.
class ThreeEvents : public Cutscene {
 public:
  std::vector<double> ran;

 protected:
  void script(double, double) override {
    for (double T : {1.0, 2.5, 4.0})
      if (due(T)) ran.push_back(T);
  }
};

class CutsceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    headless = new ScopedEnv("ZK5_HEADLESS", "1");
    data = new TestDataFolder();
    engine = new Qel();
    root = new MyGlobal();
    root->initPreLoader();
    auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
    while (loader->currentStep < Loader::STEP_COUNT - 1) loader->loadStuff(false);
  }
  static void TearDownTestSuite() {
    delete root;
    delete engine;
    delete data;
    delete headless;
  }
  void SetUp() override { qel->pQelAudio->setMusic(nullptr); }

  // Ticks the cutscene's script and children on the fixed step from its
  // clock up to `until`.
  static void runTo(Cutscene& c, double& t, double until) {
    while (t + kStep <= until + 1e-9) {
      t += kStep;
      c.tickContents(t, kStep);
    }
  }
  static SoundStream* music(const char16_t* name) {
    return dynamic_cast<SoundStream*>(qel->pResourceManager->find(false, name));
  }

  static inline ScopedEnv* headless = nullptr;
  static inline TestDataFolder* data = nullptr;
  static inline Qel* engine = nullptr;
  static inline MyGlobal* root = nullptr;
};

TEST_F(CutsceneTest, AnEventRunsInTheOneTickWhoseIntervalHoldsItsTimeAndLongTicksRunThemInOrder) {
  ThreeEvents c;
  c.tickContents(5.0, 5.0);
  EXPECT_EQ(c.ran, (std::vector<double>{1.0, 2.5, 4.0}));
  c.tickContents(10.0, 5.0);
  EXPECT_EQ(c.ran.size(), 3u) << "no event runs twice";
  const struct {
    double T, t, dt;
    bool bDue;
  } cases[] = {{2.0, 2.0, 0.5, true}, {1.5, 2.0, 0.5, false}, {1.75, 2.0, 0.5, true},
               {0.0, 0.5, 1.0, false}, {-1.0, 0.5, 2.0, false}, {2.0001, 2.0, 0.5, false}};
  for (const auto& k : cases)
    EXPECT_EQ(Cutscene::isEventDue(k.T, k.t, k.dt), k.bDue) << k.T << " at " << k.t << " - " << k.dt;
}

TEST_F(CutsceneTest, TheMusicSwitchKeepsTheSameOrANullStreamAndStartsAnotherAtOnce) {
  CutsceneIntro1 theme1;
  CutsceneIntro1 theme2;
  CutsceneIntro2 none;
  CutsceneIntro3 villain;
  QelAudio& audio = *qel->pQelAudio;
  ASSERT_NE(music(u"musicTheme"), nullptr);
  theme1.onActivate(true);
  EXPECT_EQ(audio.pCurrentMusic, music(u"musicTheme"));
  const uint32_t stream = music(u"musicTheme")->getStream();
  theme2.onActivate(true);
  none.onActivate(true);
  EXPECT_EQ(audio.pCurrentMusic, music(u"musicTheme"));
  EXPECT_EQ(music(u"musicTheme")->getStream(), stream) << "the same stream plays on";
  villain.onActivate(true);
  EXPECT_EQ(audio.pCurrentMusic, music(u"musicVillain"));
}

TEST_F(CutsceneTest, SpeechNeedsASpeakerAndTheCarriedBubbleIsTheLastOne) {
  CutsceneIntro1 silent;
  silent.say(true, u"Hello", 2.0);
  EXPECT_TRUE(childrenOf<SpeechBubble>(*silent.sceneLayer).empty()) << "no speaker: no bubble";

  CutsceneIntro5 c;
  c.speaker->setPositionNow(V3(100.0f, 50.0f, 0.0f));
  c.say(true, u"first", 5.0);
  double t = 0.0;
  runTo(c, t, kStep);
  c.say(true, u"second", 5.0);
  c.speaker->moveTo(V3(-100.0f, 0.0f, 0.0f), 10.0f, 1);
  runTo(c, t, 0.5);
  const std::vector<SpeechBubble*> bubbles = childrenOf<SpeechBubble>(*c.sceneLayer);
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(bubbles[0]->getPosition().x, 80.0f) << "the first stays where it was";
  EXPECT_EQ(bubbles[0]->scale.x, -1.0f) << "mirrored on the left";
  EXPECT_EQ(bubbles[1]->getPosition().x, -120.0f);
  EXPECT_EQ(bubbles[1]->getPosition().y, 20.0f);
}

TEST_F(CutsceneTest, ACameraMoveOnlyPans) {
  CutsceneIntro1 c;
  const float depth = c.blendCamera()->eye.z;
  EXPECT_EQ(depth, -400.0f) << "the logical screen's half width";
  c.addCamera(V3(30.0f, -20.0f, 500.0f), 6, 2.0);
  auto* move = dynamic_cast<PlanetCamera*>(c.blendCamera()->pLastChild);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->eye.z, depth);
  EXPECT_EQ(move->eye.x, 30.0f);
  EXPECT_EQ(move->duration, 2.0);
  EXPECT_EQ(move->easing, 6);
}

TEST_F(CutsceneTest, AShipTurnedAQuarterLooksNarrowerAGlintLivesOneOverItsRateAndTheGalaxyFirstSchedules) {
  CutsceneSpaceship ship;
  ship.rotation.set(std::numbers::pi_v<float> / 2);
  ship.tick(0.0, 0.0);
  EXPECT_NEAR(ship.Renderable::scale.x, 0.85f, 1e-6f);
  ship.rotation.set(std::numbers::pi_v<float>);
  ship.tick(0.0, 0.0);
  EXPECT_NEAR(ship.Renderable::scale.x, 1.0f, 1e-6f);

  CutsceneGlint glint(V3(0.0f, 0.0f, 0.0f));
  glint.rate = 0.5f;
  float largest = 0.0f;
  double at = 0.0, largestAt = 0.0, t = 0.0;
  while (!glint.bDead && t < 5.0) {
    t += kStep;
    glint.tick(t, kStep);
    if (glint.scale.x > largest) largest = glint.scale.x, largestAt = t;
    at = t;
  }
  EXPECT_NEAR(at, 2.0, kStep + 1e-9);
  EXPECT_NEAR(largestAt, 1.0, kStep + 1e-9);

  CutsceneGalaxy galaxy;
  galaxy.tick(kStep, kStep);
  EXPECT_TRUE(childrenOf<CutsceneGlint>(galaxy).empty()) << "the first pass only schedules";
  EXPECT_GE(galaxy.nextGlintTime, kStep + 0.1);
  EXPECT_LT(galaxy.nextGlintTime, kStep + 0.5);
  galaxy.tick(galaxy.nextGlintTime + kStep, kStep);
  EXPECT_EQ(childrenOf<CutsceneGlint>(galaxy).size(), 1u);
}

TEST_F(CutsceneTest, TheFirstIntroShowsItsCaptionsBubblesAndRingOnTimeThenFadesAndCloses) {
  CutsceneIntro1 c;
  ScreenFade& fade = *root->contextManager->screenFade;
  fade.target = 0.0f;
  double t = 0.0;
  runTo(c, t, 4.45);
  EXPECT_EQ(c.caption->pFirstChild, nullptr) << "no caption before 4.5 s";
  runTo(c, t, 4.55);
  EXPECT_NE(c.caption->pFirstChild, nullptr) << "the first caption at 4.5 s";
  runTo(c, t, 9.45);
  EXPECT_TRUE(childrenOf<SpeechBubble>(*c.sceneLayer).empty());
  runTo(c, t, 9.55);
  const std::vector<SpeechBubble*> pointers = childrenOf<SpeechBubble>(*c.sceneLayer);
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0]->getPosition().x, -262.0f);
  EXPECT_EQ(pointers[0]->getPosition().y, -97.0f);
  EXPECT_EQ(pointers[0]->frameStyle, 1);
  runTo(c, t, 20.45);
  EXPECT_TRUE(childrenOf<WarningStrip>(*c.sceneLayer).empty());
  runTo(c, t, 20.55);
  EXPECT_EQ(childrenOf<WarningStrip>(*c.sceneLayer).size(), 1u);
  runTo(c, t, 23.45);
  EXPECT_EQ(fade.target, 0.0f);
  runTo(c, t, 23.55);
  EXPECT_EQ(fade.target, 1.0f);
  runTo(c, t, 25.45);
  EXPECT_FALSE(c.bCloseRequested);
  runTo(c, t, 25.55);
  EXPECT_TRUE(c.bCloseRequested);
  fade.target = 0.0f;
}

TEST_F(CutsceneTest, TheFourthIntroBurstsAtMostOncePerTickAndTheFifthFadesTheMusicAt29) {
  gameRandomSeed = 12345;
  CutsceneIntro4 c;
  c.tickContents(0.9, 0.9);
  EXPECT_EQ(c.featherGroup->pFirstChild, nullptr) << "no feathers before 1 s";
  c.tickContents(6.0, 5.1);
  const int burst = c.featherGroup->getChildCount();
  EXPECT_GE(burst, 1);
  EXPECT_LE(burst, 4) << "one burst for a long tick";
  EXPECT_GT(c.darkCorona->color >> 24, 0u) << "the corona darkens from 5 s";

  CutsceneIntro3 villain;
  villain.onActivate(true);
  CutsceneIntro5 last;
  last.onActivate(true);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, music(u"musicVillain")) << "the fifth sets no music";
  double t = 0.0;
  runTo(last, t, 28.95);
  EXPECT_NE(qel->pQelAudio->pCurrentMusic, nullptr);
  runTo(last, t, 29.05);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr) << "slid out at 29 s";
}

TEST_F(CutsceneTest, TheThirdIntroPansTheCloseUpFromItsLeftEnd) {
  CutsceneIntro3 c;
  c.tickContents(kStep, kStep);
  EXPECT_EQ(c.closeUp->getPosition().x, 112.0f) << "(1024 - 800) / 2";
  c.tickContents(25.0 + kStep, kStep);
  EXPECT_NEAR(c.closeUp->getPosition().x, -112.0f, 1e-3f);
  EXPECT_NEAR(c.closeUp->scale.x, 1.2f, 1e-6f);
}

TEST_F(CutsceneTest, TheIntroStackHoldsTheFiveIntrosInOrderAndOtherStacksNothingYet) {
  QelBase list;
  StorySequences::build(1, list);
  std::vector<BasicLink*> shown;
  for (BasicLink* c = list.pFirstChild; c; c = c->pNext) shown.push_back(c);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_NE(dynamic_cast<CutsceneIntro1*>(shown[0]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro2*>(shown[1]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro3*>(shown[2]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro4*>(shown[3]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro5*>(shown[4]), nullptr);
  QelBase other;
  StorySequences::build(2, other);
  EXPECT_EQ(other.pFirstChild, nullptr);
  while (list.pLastChild) static_cast<QelBase*>(list.pLastChild)->release();
}


// The star map's trail along a straight route of 200 units up x, then a
// quarter turn: pairs of vertices every 12 units to the distance, half the
// picture's height to each side, the picture repeating along the route.
TEST_F(CutsceneTest, TheStarMapTrailFollowsTheRouteInTwelveUnitStepsToItsDistance) {
  BezierPath route;
  const V3 along(0.0f, 200.0f / 3, 0.0f);
  route.addSegment(V3(0.0f, 0.0f, 0.0f), along);
  route.addSegment(V3(0.0f, 200.0f, 0.0f), along);
  StarMapTrail trail;
  const Quad* strip = trail.strip();
  ASSERT_NE(strip->pTexture, nullptr) << "on the ladder picture";
  const float halfWidth = float(strip->pixelRect.height()) / 2.0f;
  ASSERT_GT(halfWidth, 0.0f);
  const float textureWidth = float(strip->pTexture->logicalWidth);

  for (float start : {0.0f, -5.0f}) {
    trail.update(route, start);
    ASSERT_EQ(strip->vertexBuffer.vertices, 4) << start;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(strip->vertexBuffer.pVertices[i].x, i % 2 == 0 ? -halfWidth : halfWidth, 1e-3f) << i;
      EXPECT_NEAR(strip->vertexBuffer.pVertices[i].y, 0.0f, 1e-3f) << i;
      EXPECT_EQ(strip->vertexBuffer.pVertices[i].u, 0.0f);
    }
  }

  trail.update(route, 30.0f);
  ASSERT_EQ(strip->vertexBuffer.vertices, 8) << "2 x floor(30 / 12 + 2)";
  const Vertex* v = strip->vertexBuffer.pVertices;
  for (int pair = 0; pair < 4; ++pair) {
    const float d = std::min(12.0f * float(pair), 30.0f);
    EXPECT_NEAR(v[2 * pair].y, d, 0.5f) << pair;
    EXPECT_NEAR(v[2 * pair + 1].y, d, 0.5f) << pair;
    EXPECT_NEAR(v[2 * pair].x, -halfWidth, 0.05f) << "left of the route going up";
    EXPECT_NEAR(v[2 * pair + 1].x, halfWidth, 0.05f);
    EXPECT_FLOAT_EQ(v[2 * pair].u, d / textureWidth);
    EXPECT_EQ(v[2 * pair].v, 0.0f);
    EXPECT_GT(v[2 * pair + 1].v, 0.0f);
  }
  EXPECT_NEAR(v[7].y, 30.0f, 0.5f) << "the trail ends at the distance";
}

} // namespace

} // namespace CutsceneTest
