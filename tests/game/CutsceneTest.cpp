// The cutscenes over the data that the build writes beside the program, all
// loading steps run: the script's event rule, the music switch, speech
// bubbles and camera moves, the actors' motion, the first intro's timeline
// at a fixed step and the story stack's sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <typeinfo>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "base/GameRandom.h"
#include "bullets/Sun.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneGalaxy.h"
#include "cutscenes/CutsceneGlint.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/CutsceneFortuneTellerJourney.h"
#include "cutscenes/CutsceneFortuneTellerReturn.h"
#include "cutscenes/CutsceneMorbletPuppet.h"
#include "cutscenes/CutscenePlanetCaveArrive.h"
#include "cutscenes/CutscenePlanetCaveDone.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutscenePlanetEarthDone2.h"
#include "cutscenes/CutscenePlanetEarthDone3.h"
#include "cutscenes/CutscenePlanetEarthDone4.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneWin1.h"
#include "cutscenes/CutsceneWin2.h"
#include "cutscenes/CutsceneWin3.h"
#include "fx/DebrisPiece.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "menus/ContextScrollingText.h"
#include "menus/LogoItem.h"
#include "audio/SoundSlot.h"
#include "gfx/Skin.h"
#include "cutscenes/CutscenePlanetStormArrive.h"
#include "cutscenes/CutscenePlanetStormDone.h"
#include "cutscenes/CutscenePlanetWaterArrive.h"
#include "cutscenes/CutscenePlanetWaterDone.h"
#include "cutscenes/CutsceneSprite.h"
#include "cutscenes/CutsceneStarMap.h"
#include "fonts/TextLabel.h"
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
#include "ingame/ProgressBar.h"
#include "ingame/WarningStrip.h"
#include "menus/ScreenFade.h"
#include "nav/BezierPath.h"
#include "object/InterpolatedValue.h"
#include "object/ChildIterator.h"
#include "overlays/MissionProgressOverlay.h"
#include "overlays/SpeechBubble.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedEnv.h"
#include "world/PictureItem.h"

namespace CutsceneTest {

namespace {

// One frame of the fixed step, in seconds. 1/60 has no exact binary form, so a clock summed from
// it drifts a little; the tests therefore sample about 0.05 s to either side of an event's time
// instead of on the time itself.
constexpr double kStep = 1.0 / 60.0;

template <class T>
std::vector<T*> childrenOf(QelBase& parent) {
  // Walks the direct children only, in sibling order, and lets subclasses of T through as well, so
  // a search for Renderable also finds ships. The result is a snapshot of borrowed pointers: later
  // ticks neither add to it nor take from it, so tests call this again after they move the clock.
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
  // Both arguments are ignored because due() already asks about the tick in progress. The times
  // are tried in ascending order, so one long tick that spans several events writes them down in
  // that order.
  void script(double, double) override {
    for (double T : {1.0, 2.5, 4.0})
      if (due(T)) ran.push_back(T);
  }
};

// One engine, data folder and global object serve a whole suite, built once because loading them
// runs through all the steps of the loader loop below. What a test changes in them outlives it:
// the fade's target, the game's random seed, the frame timer, the detail hook. Tests that touch
// these set the value they need first, and put back what others depend on.
class CutsceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The variable has to stand in the environment before the engine is constructed, so it comes
    // first.
    headless = new ScopedEnv("ZK5_HEADLESS", "1");
    data = new TestDataFolder();
    engine = new Qel();
    root = new MyGlobal();
    root->initPreLoader();
    // The cast is unchecked: it relies on initPreLoader having just made the Loader the context
    // manager's first child. The loop then relies on the loadStuff calls moving currentStep
    // forward, and ends when it reaches STEP_COUNT - 1.
    auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
    while (loader->currentStep < Loader::STEP_COUNT - 1) loader->loadStuff(false);
  }
  static void TearDownTestSuite() {
    // The exact reverse of the setup, so that each object goes while those built before it still
    // exist. GoogleTest runs the pair once per suite, so the suites built on this fixture each get
    // a new engine and assign the static pointers again.
    delete root;
    delete engine;
    delete data;
    delete headless;
  }
  // A cutscene without a stream of its own leaves the current music playing, so a track left over
  // from one test would show up in the next one's checks of pCurrentMusic. Silence is the common
  // starting point.
  void SetUp() override { qel->pQelAudio->setMusic(nullptr); }

  // Ticks the cutscene's script and children on the fixed step from its
  // clock up to `until`.
  static void runTo(Cutscene& c, double& t, double until) {
    // The slack of 1e-9 keeps rounding in the summed clock from dropping the last frame: from 0 up
    // to kStep exactly one tick runs, and from 4.45 to 4.55 six do. The clock is the caller's and
    // is moved on by reference, so successive calls join without a gap or an overlap, and it does
    // not pass `until` by more than the slack.
    while (t + kStep <= until + 1e-9) {
      t += kStep;
      // The first argument is the end of the tick's interval and the second its length, so this
      // tick covers the time from t - kStep up to t.
      c.tickContents(t, kStep);
    }
  }
  static SoundStream* music(const char16_t* name) {
    // A name that is not a SoundStream gives null, and null equals the pCurrentMusic of a silent
    // player. That is why the test of the music switch asserts a found stream before it compares
    // any.
    return dynamic_cast<SoundStream*>(qel->pResourceManager->find(false, name));
  }

  // Owned by the suite's setup and teardown, not by a test; they are static because those two
  // functions are.
  static inline ScopedEnv* headless = nullptr;
  static inline TestDataFolder* data = nullptr;
  static inline Qel* engine = nullptr;
  static inline MyGlobal* root = nullptr;
};

TEST_F(CutsceneTest, AnEventRunsInTheOneTickWhoseIntervalHoldsItsTimeAndLongTicksRunThemInOrder) {
  ThreeEvents c;
  // One tick over 0 to 5 s holds all three times; the next, over 5 to 10 s, holds none, so the
  // list must stay at three.
  c.tickContents(5.0, 5.0);
  EXPECT_EQ(c.ran, (std::vector<double>{1.0, 2.5, 4.0}));
  c.tickContents(10.0, 5.0);
  EXPECT_EQ(c.ran.size(), 3u) << "no event runs twice";
  // The interval is open at its start and closed at its end. With t 2 and dt 0.5 it runs from 1.5
  // to 2, so 2.0 is due and 1.5 belongs to the tick before; an event on a boundary thus runs once.
  // The rows for 0 and -1 lie inside intervals that reach back before the start (0.5 - 1 and 0.5 -
  // 2), and are still not due.
  const struct {
    double T, t, dt;
    bool bDue;
  } cases[] = {{2.0, 2.0, 0.5, true}, {1.5, 2.0, 0.5, false}, {1.75, 2.0, 0.5, true},
               {0.0, 0.5, 1.0, false}, {-1.0, 0.5, 2.0, false}, {2.0001, 2.0, 0.5, false}};
  for (const auto& k : cases)
    EXPECT_EQ(Cutscene::isEventDue(k.T, k.t, k.dt), k.bDue) << k.T << " at " << k.t << " - " << k.dt;
}

TEST_F(CutsceneTest, TheMusicSwitchKeepsTheSameOrANullStreamAndStartsAnotherAtOnce) {
  // Two cutscenes share the theme, one has no stream and one has another stream, which gives the
  // three cases of the switch: same, none and different.
  CutsceneIntro1 theme1;
  CutsceneIntro1 theme2;
  CutsceneIntro2 none;
  CutsceneIntro3 villain;
  QelAudio& audio = *qel->pQelAudio;
  ASSERT_NE(music(u"musicTheme"), nullptr);
  theme1.onActivate(true);
  EXPECT_EQ(audio.pCurrentMusic, music(u"musicTheme"));
  // The stream's number is kept because pCurrentMusic alone could not tell a restart from playing
  // on: the pointer would be the same in both cases.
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
  // From (100, 50) a bubble on the left is placed 20 to the left and 20 up, which makes the first
  // one's x 80. The second is carried with the ship to (-100, 0) and so ends at (-120, 20).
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
  // The z of 500 is given only to be dropped. The move must keep the camera's own depth of -400,
  // since another depth would change the size of the whole picture instead of sliding it.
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
  // A quarter turn narrows the ship to 0.85 of its width, and a half turn, which shows it
  // lengthwise again, must bring back the full 1. A width that just kept falling with the angle
  // would fail the second check.
  ship.rotation.set(std::numbers::pi_v<float> / 2);
  ship.tick(0.0, 0.0);
  // The qualified name is needed because the ship has a scale of its own, an animated value, which
  // hides the drawn scale of Renderable.
  EXPECT_NEAR(ship.Renderable::scale.x, 0.85f, 1e-6f);
  ship.rotation.set(std::numbers::pi_v<float>);
  ship.tick(0.0, 0.0);
  EXPECT_NEAR(ship.Renderable::scale.x, 1.0f, 1e-6f);

  CutsceneGlint glint(V3(0.0f, 0.0f, 0.0f));
  // A rate of 0.5 a second means a life of 1 / 0.5 = 2 s, with the largest size half way, at 1 s.
  // Both are allowed one step of error, since time is looked at only once per tick.
  glint.rate = 0.5f;
  float largest = 0.0f;
  double at = 0.0, largestAt = 0.0, t = 0.0;
  // The limit of 5 s ends the loop for a glint that does not die; the check of the lifetime then
  // fails instead of the test hanging.
  while (!glint.bDead && t < 5.0) {
    t += kStep;
    glint.tick(t, kStep);
    if (glint.scale.x > largest) largest = glint.scale.x, largestAt = t;
    at = t;
  }
  EXPECT_NEAR(at, 2.0, kStep + 1e-9);
  EXPECT_NEAR(largestAt, 1.0, kStep + 1e-9);

  CutsceneGalaxy galaxy;
  // The first tick makes no glint but draws a time from 0.1 to 0.5 s after it. The later tick goes
  // one step past that time, where exactly one glint must appear.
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
  // The fade belongs to the context manager and is shared by all tests, so its target may still be
  // 1 from an earlier cutscene. It is cleared here to make the checks at 23.45 and 23.55 s mean
  // something, and cleared again at the end.
  fade.target = 0.0f;
  double t = 0.0;
  runTo(c, t, 4.45);
  // The caption's letters are its children, so a null first child means that no text is shown.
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
  // The darkening is asked for at about 23.5 s and the close at about 25.5 s, which leaves 2 s for
  // the screen to go dark before the next cutscene takes over.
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
  // The number of feathers in a burst is drawn from the game's generator, so the seed makes the
  // run repeatable; the check itself accepts any burst of 1 to 4.
  gameRandomSeed = 12345;
  CutsceneIntro4 c;
  c.tickContents(0.9, 0.9);
  EXPECT_EQ(c.featherGroup->pFirstChild, nullptr) << "no feathers before 1 s";
  // This tick is 5.1 s long, from 0.9 to 6 s. It must still give a single burst, so a stall does
  // not release a pile of feathers at once. The corona is checked by its alpha, the top byte of
  // the colour.
  c.tickContents(6.0, 5.1);
  const int burst = c.featherGroup->getChildCount();
  EXPECT_GE(burst, 1);
  EXPECT_LE(burst, 4) << "one burst for a long tick";
  EXPECT_GT(c.darkCorona->color >> 24, 0u) << "the corona darkens from 5 s";

  // The third intro is activated only to get a track playing. The fifth brings none of its own, so
  // it plays on under the fifth until that one's event at about 29 s ends it.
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
  // The close-up is 1024 wide on a screen of 800. At unit scale it reaches 512 to each side of its
  // centre, so a centre at 112 puts its left edge at 112 - 512 = -400, the left edge of the
  // screen.
  EXPECT_EQ(c.closeUp->getPosition().x, 112.0f) << "(1024 - 800) / 2";
  // The clock jumps by 25 s while the step given is a single frame. The pan still arrives at -112,
  // so the place has to follow from the clock and not from the sum of the steps.
  c.tickContents(25.0 + kStep, kStep);
  EXPECT_NEAR(c.closeUp->getPosition().x, -112.0f, 1e-3f);
  EXPECT_NEAR(c.closeUp->scale.x, 1.2f, 1e-6f);
}

TEST_F(CutsceneTest, TheIntroStackHoldsTheFiveIntrosInOrder) {
  QelBase list;
  // The built cutscenes hang under the list as its children. The test lets them go from the last
  // to the first at its end, a loop that relies on release() taking the child out of the list.
  StorySequences::build(1, list, false);
  std::vector<BasicLink*> shown;
  for (BasicLink* c = list.pFirstChild; c; c = c->pNext) shown.push_back(c);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_NE(dynamic_cast<CutsceneIntro1*>(shown[0]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro2*>(shown[1]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro3*>(shown[2]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro4*>(shown[3]), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro5*>(shown[4]), nullptr);
  QelBase none;
  StorySequences::build(14, none, true);
  EXPECT_EQ(none.pFirstChild, nullptr) << "no sequence, no overview";
  while (list.pLastChild) static_cast<QelBase*>(list.pLastChild)->release();
}


// The star map's trail along a straight route of 200 units up x, then a
// quarter turn: pairs of vertices every 12 units to the distance, half the
// picture's height to each side, the picture repeating along the route.
TEST_F(CutsceneTest, TheStarMapTrailFollowsTheRouteInTwelveUnitStepsToItsDistance) {
  BezierPath route;
  // Handles a third of the 200 units long make a straight cubic Bezier run evenly, so that the
  // distance along the route equals y and the checks below can compare the two directly.
  const V3 along(0.0f, 200.0f / 3, 0.0f);
  route.addSegment(V3(0.0f, 0.0f, 0.0f), along);
  route.addSegment(V3(0.0f, 200.0f, 0.0f), along);
  StarMapTrail trail;
  EXPECT_TRUE(trail.bNoDebugOutline) << "left out of the debug outlines";
  const Quad* strip = trail.strip();
  ASSERT_NE(strip->pTexture, nullptr) << "on the ladder picture";
  const float halfWidth = float(strip->pixelRect.height()) / 2.0f;
  ASSERT_GT(halfWidth, 0.0f);
  const float textureWidth = float(strip->pTexture->logicalWidth);

  // A trail of no length still has two pairs: floor(0 / 12 + 2) = 2, so 4 vertices, all at y 0. A
  // negative start must give the same and must not run backwards off the route.
  for (float start : {0.0f, -5.0f}) {
    trail.update(route, start);
    ASSERT_EQ(strip->vertexBuffer.vertices, 4) << start;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(strip->vertexBuffer.pVertices[i].x, i % 2 == 0 ? -halfWidth : halfWidth, 1e-3f) << i;
      EXPECT_NEAR(strip->vertexBuffer.pVertices[i].y, 0.0f, 1e-3f) << i;
      EXPECT_EQ(strip->vertexBuffer.pVertices[i].u, 0.0f);
    }
  }

  // 30 / 12 + 2 = 4.5, cut to 4 pairs. They stand at 0, 12 and 24, and the last, which would be at
  // 36, is held at 30.
  trail.update(route, 30.0f);
  ASSERT_EQ(strip->vertexBuffer.vertices, 8) << "2 x floor(30 / 12 + 2)";
  const Vertex* v = strip->vertexBuffer.pVertices;
  for (int pair = 0; pair < 4; ++pair) {
    const float d = std::min(12.0f * float(pair), 30.0f);
    EXPECT_NEAR(v[2 * pair].y, d, 0.5f) << pair;
    EXPECT_NEAR(v[2 * pair + 1].y, d, 0.5f) << pair;
    EXPECT_NEAR(v[2 * pair].x, -halfWidth, 0.05f) << "left of the route going up";
    EXPECT_NEAR(v[2 * pair + 1].x, halfWidth, 0.05f);
    // The texture coordinate is the distance over the texture's width, so the ladder keeps its
    // size however long the trail grows, and repeats where the value passes 1.
    EXPECT_FLOAT_EQ(v[2 * pair].u, d / textureWidth);
    EXPECT_EQ(v[2 * pair].v, 0.0f);
    EXPECT_GT(v[2 * pair + 1].v, 0.0f);
  }
  EXPECT_NEAR(v[7].y, 30.0f, 0.5f) << "the trail ends at the distance";
}


// The star map's route and stops, and leg 0 on the fixed step: the places
// reached or being reached, the state steps at 4, 14 and 16 s, and the
// marker, which moves only in state 1 and never past its stop.
TEST_F(CutsceneTest, TheStarMapCarriesTheMarkerAlongItsLegBetweenFourAndFourteenSeconds) {
  CutsceneStarMap c(0, music(u"musicTheme"));
  EXPECT_EQ(c.musicStream, music(u"musicTheme"));
  EXPECT_NE(dynamic_cast<CutsceneGalaxy*>(c.sceneLayer->pFirstChild), nullptr) << "the galaxy first";
  EXPECT_NEAR(c.route.length, 1955.0f, 1.0f);
  EXPECT_EQ(c.route.getSegmentCount(), 12);
  const float L = c.route.length;
  // Leg k runs from stops[k] to stops[k + 1]. Equal neighbours make a leg that stands still: leg 2
  // stays at 559, leg 4 at 876, leg 6 at 1604, and legs 9 and 10 at the end of the route.
  EXPECT_EQ(c.stops, (std::array<float, 12>{0, 186, 559, 559, 876, 876, 1604, 1604, 1778, L, L, L}));
  V3 end;
  c.route.evaluate(&end, nullptr, c.stops[9], false, false);
  EXPECT_NEAR(end.x, -230.0f, 1e-3f) << "leg 8 ends at the loop's start";
  EXPECT_NEAR(end.y, -137.0f, 1e-3f);

  std::vector<UString> titles;
  for (TextLabel* label : childrenOf<TextLabel>(c)) titles.push_back(label->text);
  EXPECT_EQ(titles, (std::vector<UString>{u"A Shot in the Dark", u"Mad Madam Madámme"})) << "chapters 0 and 1 only";
  // The two marker pictures have no type of their own to search for and are told by their colour.
  // The ship is a Renderable too, so it is left out by its type.
  int markers = 0;
  for (Renderable* r : childrenOf<Renderable>(*c.sceneLayer))
    if (r->color == 0xffffcc00u && !dynamic_cast<CutsceneSpaceship*>(r)) ++markers;
  EXPECT_EQ(markers, 2);

  // Tick by tick: when each state begins, the marker in that tick and the
  // one before. The state machine counts its delays down by the step, so a
  // change may land a tick after its nominal time.
  ScreenFade& fade = *root->contextManager->screenFade;
  fade.target = 0.0f;
  // Indexed by state: the time at which each began and the marker's value in that tick. Entry 0
  // stays unused because state 0 is where the map starts.
  double t = 0.0, began[4] = {0, 0, 0, 0};
  float markerAt[4] = {0, 0, 0, 0}, afterStateOne = -1.0f;
  bool bMovedAtOnce = false;
  while (!c.bCloseRequested && t < 20.0) {
    const int32_t was = c.state;
    const float before = c.marker.value;
    runTo(c, t, t + kStep);
    // Takes the marker from the first tick that both starts and ends in state 1, which is the
    // first one allowed to move it. The tick that changes the state is judged separately, by
    // bMovedAtOnce.
    if (was == 1 && c.state == 1 && afterStateOne < 0.0f) afterStateOne = c.marker.value;
    if (c.state != was) {
      began[c.state] = t;
      markerAt[c.state] = c.marker.value;
      if (c.state == 1) bMovedAtOnce = c.marker.value != before;
      if (c.state == 2) {
        EXPECT_EQ(fade.target, 1.0f) << "the fade with state 2";
      }
    }
    V3 onRoute;
    float heading = 0.0f;
    c.route.evaluate(&onRoute, &heading, c.marker.value, false, false);
    // Exact equality is meant: the ship's place should come from the same evaluation of the route
    // at the same marker value, so even a lag of one tick would show here.
    ASSERT_EQ(c.speaker->getPosition().x, onRoute.x) << "the ship rides the marker at " << t;
  }
  EXPECT_TRUE(c.bCloseRequested);
  for (int s = 1; s <= 3; ++s) {
    const double nominal[4] = {0.0, 4.0, 14.0, 16.0};
    EXPECT_GE(began[s], nominal[s] - 1e-6) << s;
    // Up to two and a half steps late is accepted, because the delays follow one another and the
    // late ticks of earlier states add up in the later ones. Early is not accepted.
    EXPECT_LE(began[s], nominal[s] + 2.5 * kStep) << s;
  }
  EXPECT_FALSE(bMovedAtOnce) << "the marker first moves in the tick after state 1 begins";
  EXPECT_GT(afterStateOne, 0.0f);
  EXPECT_FLOAT_EQ(c.marker.value, 186.0f) << "then rests at its stop";
  EXPECT_FLOAT_EQ(markerAt[3], 186.0f);
  EXPECT_FLOAT_EQ(c.speaker->thrust.value, 0.25f) << "back to rest on arrival";
  fade.target = 0.0f;

  CutsceneStarMap jump(1, nullptr);
  // Leg 1 runs from 186 to 559. The first tick ends at 4 s, and the second spans the whole 10 s of
  // travel at once; the marker must stop at 559 and not overshoot.
  jump.tickContents(4.0, 4.0);
  jump.tickContents(14.0, 10.0);
  EXPECT_EQ(jump.state, 2);
  EXPECT_FLOAT_EQ(jump.marker.value, 559.0f) << "moved in the tick state 2 begins, a 10 s tick stops at the stop";
  // Moves the marker off its stop by hand. If state 2 still drove it, the next tick would change
  // the 300.
  jump.marker.set(300.0f);
  jump.tickContents(15.0, 1.0);
  EXPECT_EQ(jump.marker.value, 300.0f) << "still from state 2 on";

  CutsceneStarMap still(2, nullptr);
  double ts = 0.0;
  float highest = 0.0f;
  // The first clause runs to just past 4 s, where the travel begins, and the loop then samples the
  // thrust every 0.1 s. Leg 2 starts and ends at 559, so the marker has no way to go, yet the
  // thrust still has to reach 1.
  for (runTo(still, ts, 4.0 + kStep); ts < 13.9; runTo(still, ts, ts + 0.1)) highest = std::max(highest, still.speaker->thrust.value);
  EXPECT_NEAR(highest, 1.0f, 1e-3f) << "equal stops still swing the thrust";
  EXPECT_FLOAT_EQ(still.marker.value, 559.0f);
}

using CutsceneDeathTest = CutsceneTest;

// A leg whose next stop does not exist is refused instead of read past the
// stops.
TEST_F(CutsceneDeathTest, AStarMapLegOutsideZeroToTenIsRefused) {
  // Twelve stops make eleven legs, 0 to 10. Leg 11 would need stops[12] and leg -1 would need
  // stops[-1]. GoogleTest runs the statement in a child process, so the exit with code 255 does
  // not end the test program.
  for (int32_t leg : {11, -1})
    EXPECT_EXIT(CutsceneStarMap(leg, nullptr), testing::ExitedWithCode(255), "Assertion failed") << leg;
}

// Each story cutscene closes at its time, and not a tick before.
TEST_F(CutsceneTest, EveryStoryCutsceneClosesAtItsTime) {
  gameRandomSeed = 7;
  const struct {
    std::unique_ptr<Cutscene> c;
    double close;
  } cases[] = {{std::make_unique<CutsceneFortuneTellerJourney>(), 103.1},
               {std::make_unique<CutsceneFortuneTellerArrive>(), 166.1},
               {std::make_unique<CutsceneFortuneTellerReturn>(), 130.1},
               {std::make_unique<CutscenePlanetWaterArrive>(), 63.1},
               {std::make_unique<CutscenePlanetWaterDone>(), 36.1},
               {std::make_unique<CutscenePlanetCaveArrive>(), 59.1},
               {std::make_unique<CutscenePlanetCaveDone>(), 47.1},
               {std::make_unique<CutscenePlanetStormArrive>(), 54.1},
               {std::make_unique<CutscenePlanetStormDone>(), 38.1},
               {std::make_unique<CutscenePlanetEarthArrive>(), 38.1},
               {std::make_unique<CutscenePlanetEarthDone1>(), 41.1},
               {std::make_unique<CutscenePlanetEarthDone2>(), 12.1},
               {std::make_unique<CutscenePlanetEarthDone3>(), 65.1},
               {std::make_unique<CutscenePlanetEarthDone4>(), 12.1},
               {std::make_unique<CutsceneWin1>(), 12.1},
               {std::make_unique<CutsceneWin2>(), 66.1}};
  ScreenFade& fade = *root->contextManager->screenFade;
  for (const auto& k : cases) {
    fade.target = 0.0f;
    double t = 0.0;
    // Half-second ticks run up to about 1.5 s before the close, one longer tick goes to 0.01 s
    // before it, and one of 0.02 s crosses it. For a close at 12.1 s the ticks end at 10.5, 12.09
    // and 12.11, so only the last holds the event, while the fade has already been asked for.
    for (; t + 0.5 <= k.close - 1.5; t += 0.5) k.c->tickContents(t + 0.5, 0.5);
    k.c->tickContents(k.close - 0.01, k.close - 0.01 - t);
    EXPECT_FALSE(k.c->bCloseRequested) << k.close;
    EXPECT_EQ(fade.target, 1.0f) << "darkened first: " << k.close;
    k.c->tickContents(k.close + 0.01, 0.02);
    EXPECT_TRUE(k.c->bCloseRequested) << k.close;
  }
  fade.target = 0.0f;
}

// The fortune teller speaks from her own mirrored bubble left of her, with
// no speaker needed; the ship's lines stay the ship's.
TEST_F(CutsceneTest, TheFortuneTellerSpeaksFromHerOwnBubbleAndTheReturnComesBackInFromTheLeft) {
  CutsceneFortuneTellerArrive c;
  c.tickContents(11.0, 11.0);
  const size_t before = childrenOf<SpeechBubble>(*c.sceneLayer).size();
  // Without a ship the cutscene's own say() shows nothing, so a bubble that appears in the next
  // tick must have been placed by her. That tick runs from 11.0 to 11.2 s and holds the line at
  // 11.1 s.
  c.speaker = nullptr;
  c.tickContents(11.2, 0.2);
  std::vector<SpeechBubble*> bubbles = childrenOf<SpeechBubble>(*c.sceneLayer);
  ASSERT_EQ(bubbles.size(), before + 1) << "her line at 11.1 s without a speaker";
  SpeechBubble& hers = *bubbles.back();
  EXPECT_EQ(hers.getPosition().x, -80.0f);
  EXPECT_EQ(hers.getPosition().y, 0.0f);
  EXPECT_EQ(hers.scale.x, -1.0f);
  EXPECT_EQ(hers.frameStyle, 0);
  EXPECT_NE(hers.textColour, SpeechBubble(0, false).textColour) << "the alternate look";

  CutsceneFortuneTellerReturn back;
  back.tickContents(8.0, 8.0);
  EXPECT_EQ(back.speaker->scale.value, 0.5f);
  // The step passed equals the gap between the two clock values, 0.1 s and one frame. Keeping them
  // equal leaves no time uncovered, so no event is skipped and none runs twice; the tick to 14 s
  // follows the same rule.
  back.tickContents(8.1 + kStep, 0.1 + kStep);
  EXPECT_EQ(back.speaker->scale.value, 1.0f) << "full size in one tick";
  EXPECT_NEAR(back.speaker->rotation.from, 7.0f * std::numbers::pi_v<float> / 4.0f, 1e-5f);
  // From 7 pi / 4 the short way to straight up is another quarter of pi, to 2 pi, so the value
  // must rise. Turning down to 0 would end at the same heading but swing the ship through nearly a
  // full circle.
  EXPECT_GT(back.speaker->rotation.value, back.speaker->rotation.from) << "turning up, the short way";
  back.tickContents(14.0, 14.0 - 8.1 - kStep);
  EXPECT_NEAR(std::fmod(back.speaker->rotation.value, 2.0f * std::numbers::pi_v<float>), 0.0f, 1e-3f)
      << "turned up to 2 pi";
  EXPECT_NEAR(back.speaker->getPosition().x, -150.0f, 0.5f);
}

// Each dive turns the ship by an eighth the short way; a long tick over the
// dive and the fade runs both, the dive first. A done cutscene after a faded
// arrival starts the theme from its beginning.
TEST_F(CutsceneTest, ThePlanetArrivalsDiveTheShortWayAndTheDoneScenesRestartTheTheme) {
  const float pi = std::numbers::pi_v<float>;
  // For each arrival: the time of the dive and the heading before and after it. The turn is pi / 8
  // in each row, upward in the first two and downward at the storm planet, from pi to 7 pi / 8.
  const struct {
    std::unique_ptr<Cutscene> c;
    double dive;
    float from, to;
  } cases[] = {{std::make_unique<CutscenePlanetWaterArrive>(), 58.1, 0.0f, pi / 8},
               {std::make_unique<CutscenePlanetCaveArrive>(), 54.1, pi, 9 * pi / 8},
               {std::make_unique<CutscenePlanetStormArrive>(), 49.1, pi, 7 * pi / 8}};
  ScreenFade& fade = *root->contextManager->screenFade;
  for (const auto& k : cases) {
    fade.target = 0.0f;
    k.c->tickContents(k.dive - 0.5, k.dive - 0.5);
    EXPECT_FLOAT_EQ(k.c->speaker->rotation.value, k.from) << k.dive;
    // One tick of 4 s, from half a second before the dive to 3.5 s after it. The turn is started,
    // and must also be finished, within this tick; a move that waited for the next tick would
    // still show the old heading.
    k.c->tickContents(k.dive + 3.5, 4.0);
    EXPECT_EQ(fade.target, 1.0f) << "the fade in the same tick: " << k.dive;
    EXPECT_FLOAT_EQ(k.c->speaker->rotation.to, k.to) << k.dive;
    EXPECT_NEAR(k.c->speaker->rotation.value, k.to, 1e-4f) << "moved in the same tick: " << k.dive;
    EXPECT_FLOAT_EQ(k.c->speaker->scale.value, 0.5f);
  }
  fade.target = 0.0f;

  QelAudio& audio = *qel->pQelAudio;
  CutscenePlanetWaterArrive arrival;
  EXPECT_EQ(arrival.musicStream, nullptr) << "the star map's theme plays on";
  // The arrival has no stream of its own, so the star map is activated to get the theme playing.
  // The tick that passes 61.1 s then has something to fade out, and the done cutscene has to start
  // it anew.
  CutsceneStarMap map(1, music(u"musicTheme"));
  map.onActivate(true);
  arrival.tickContents(61.2, 61.2);
  EXPECT_EQ(audio.pCurrentMusic, nullptr) << "faded at 61.1 s";
  CutscenePlanetWaterDone done;
  done.onActivate(true);
  EXPECT_EQ(audio.pCurrentMusic, music(u"musicTheme"));
  EXPECT_EQ(childrenOf<Sun>(*done.sceneLayer).size(), 1u);
  CutscenePlanetStormDone storm;
  EXPECT_TRUE(childrenOf<Sun>(*storm.sceneLayer).empty()) << "no sun at the storm planet";
}

// The Earth arrival's swarm: below 10 frames a second two puppets on every
// tick that gathers 0.1 s, none moved after 37.1 s, the fleet and the
// puppets alike from the same seed.
TEST_F(CutsceneTest, TheEarthSwarmSpawnsTwoPuppetsPerFullIntervalAndStopsAt37) {
  gameRandomSeed = 99;
  CutscenePlanetEarthArrive c;
  c.tickContents(22.0, 22.0);
  EXPECT_EQ(c.puppetGroup->getChildCount(), 0);
  for (int i = 1; i <= 5; ++i) {
    // A tick of 0.2 s gathers two intervals of 0.1 s and must still spawn only one pair. Five such
    // ticks make 10 puppets, and a slow machine gets fewer puppets instead of more work per frame.
    c.tickContents(22.0 + 0.2 * i, 0.2);
    EXPECT_EQ(c.puppetGroup->getChildCount(), 2 * i) << "two each slow tick";
  }
  c.tickContents(22.0 + 1.0 + 0.05, 0.05);
  EXPECT_EQ(c.puppetGroup->getChildCount(), 10) << "0.05 s gathers too little";
  QelAudio& audio = *qel->pQelAudio;
  // With nothing playing, the tick that passes the end of the music has only the fade to do and
  // must cope with that.
  audio.setMusic(nullptr);
  ScreenFade& fade = *root->contextManager->screenFade;
  fade.target = 0.0f;
  c.tickContents(37.0, 37.0 - 23.05);
  EXPECT_EQ(fade.target, 1.0f) << "only the fade without music";
  fade.target = 0.0f;
  auto* first = static_cast<CutsceneMorbletPuppet*>(c.puppetGroup->pFirstChild);
  const float p = first->progress;
  EXPECT_GT(p, 0.0f);
  // A puppet's drawn size is the square of its progress: half way through it is a quarter of full
  // size, so it seems to rush closer towards the end.
  EXPECT_FLOAT_EQ(first->scale.x, p * p);
  const V3 at = first->basePosition;
  c.tickContents(37.2, 0.2);
  EXPECT_EQ(first->progress, p) << "no move after 37.1 s";
  EXPECT_EQ(first->basePosition.x, at.x);

  // Builds the scene from a seed, runs two ticks that each spawn a pair, and returns the x of the
  // ships and then of the puppets' home places. The seed is set before the construction because
  // the fleet takes its random places there.
  auto placed = [](uint32_t seed) {
    gameRandomSeed = seed;
    CutscenePlanetEarthArrive e;
    e.tickContents(22.1, 22.1);
    e.tickContents(22.3, 0.2);
    std::vector<float> xs;
    for (CutsceneSprite* s : childrenOf<CutsceneSprite>(*e.sceneLayer)) xs.push_back(s->getPosition().x);
    for (BasicLink* l = e.puppetGroup->pFirstChild; l; l = l->pNext)
      xs.push_back(static_cast<CutsceneMorbletPuppet*>(l)->homePosition.x);
    return xs;
  };
  const std::vector<float> once = placed(5);
  // 100 ships and 2 x 2 puppets. The count guards the comparison below, which two empty lists
  // would pass as well.
  EXPECT_EQ(once.size(), 104u) << "the fleet and two puppets for each of two ticks";
  EXPECT_EQ(placed(5), once);
  EXPECT_NE(placed(6), once);
  gameRandomSeed = 5;
  CutsceneFortuneTellerJourney j1;
  gameRandomSeed = 5;
  CutsceneFortuneTellerJourney j2;
  EXPECT_EQ(childrenOf<CutsceneSprite>(*j1.sceneLayer).size(), 100u);
  EXPECT_EQ(childrenOf<CutsceneSprite>(*j1.sceneLayer).back()->getPosition().x,
            childrenOf<CutsceneSprite>(*j2.sceneLayer).back()->getPosition().x);
}

// Stacks 2 to 11: the journey, then a star map of its leg before each
// arrival, and the done cutscenes alone.
TEST_F(CutsceneTest, StoryStacksTwoToElevenHoldTheirCutscenesAndLegsInOrder) {
  // One row per stack: its id, the leg of the star map that comes first, and the class of the last
  // cutscene. Rows with leg -1 hold one cutscene, the others two.
  const struct {
    int32_t id;
    int32_t leg;  // -1: no star map
    const char* second;
  } cases[] = {{2, -1, "CutsceneFortuneTellerJourney"}, {3, 0, "CutsceneFortuneTellerArrive"},
               {4, 1, "CutscenePlanetWaterArrive"},     {5, -1, "CutscenePlanetWaterDone"},
               {6, 3, "CutscenePlanetCaveArrive"},      {7, -1, "CutscenePlanetCaveDone"},
               {8, 5, "CutscenePlanetStormArrive"},     {9, -1, "CutscenePlanetStormDone"},
               {10, 7, "CutsceneFortuneTellerReturn"},  {11, 8, "CutscenePlanetEarthArrive"}};
  for (const auto& k : cases) {
    QelBase list;
    StorySequences::build(k.id, list, false);
    std::vector<BasicLink*> shown;
    for (BasicLink* c = list.pFirstChild; c; c = c->pNext) shown.push_back(c);
    ASSERT_EQ(shown.size(), k.leg < 0 ? 1u : 2u) << k.id;
    if (k.leg >= 0) {
      auto* map = dynamic_cast<CutsceneStarMap*>(shown[0]);
      ASSERT_NE(map, nullptr) << k.id;
      // The map opens with the marker resting at the stop where its leg begins and already aimed
      // at the next one, so the legs of successive stacks join up.
      EXPECT_FLOAT_EQ(map->marker.value, map->stops[k.leg]) << k.id;
      EXPECT_FLOAT_EQ(map->marker.to, map->stops[k.leg + 1]) << k.id;
      EXPECT_EQ(map->musicStream, music(u"musicTheme"));
    }
    // The text from typeid is up to the compiler and usually carries more than the class's name,
    // so the name is searched for inside it and not compared whole.
    const std::string name = typeid(*shown.back()).name();
    EXPECT_NE(name.find(k.second), std::string::npos) << k.id << " " << name;
    while (list.pLastChild) static_cast<QelBase*>(list.pLastChild)->release();
  }
}

// The fan at full speed: a step of 1/16 s or more moves the phase by exactly
// a half, a shorter one by 8 dt; the blades show the phase's frame and stand
// on Earth, which Done3 pushes 100 to the right from 18.1 s.
TEST_F(CutsceneTest, TheFanRunsItsFramesEightTimesASecondAtMostHalfATurnATickAndStandsOnEarth) {
  CutscenePlanetEarthDone3 c;
  const Texture& sheet = *c.fan.sheet;
  const int n = int(sheet.skins.size());
  // With one skin the frame would be 0 at every phase and the check of the blades would prove
  // nothing, so the sheet must have at least two.
  ASSERT_GE(n, 2);
  double t = 0.0;
  for (double step : {1.0 / 16.0, 0.25, 1.0 / 60.0, 0.1}) {
    const float before = c.fan.phase;
    t += step;
    c.tickContents(t, step);
    // The phase wraps at 1, so the difference may be negative; adding 1 and taking the remainder
    // gives the way forward. At 1/60 s it is 8 / 60 = 0.133. At 0.25 s, 8 dt would be two whole
    // turns and look like a standstill, which the cap of a half prevents.
    const float moved = std::fmod(c.fan.phase - before + 1.0f, 1.0f);
    EXPECT_NEAR(moved, step >= 1.0 / 16.0 ? 0.5f : float(8.0 * step), 1e-5f) << step;
    // With the phase below 1 the product stays below n - 1, so the blades do not reach the last
    // skin, which the overlay shows. For a sheet of 5, phase 0.5 gives floor(4 x 0.5) = 2. The min
    // holds a phase of exactly 1 in range.
    const int frame = std::min(int(std::floor(float(n - 1) * c.fan.phase)), n - 1);
    EXPECT_EQ(c.fan.blades->pSkin, sheet.skins[size_t(frame)]) << step;
    EXPECT_EQ(c.fan.overlay->color >> 24, 255u) << "Done3 starts at full power";
  }
  EXPECT_EQ(c.fan.overlay->pSkin, sheet.skins.back());
  runTo(c, t, 42.1 + kStep);
  EXPECT_NEAR(c.fan.earth->getPosition().x, float(800 / 2 / 2 + 100), 1e-3f);
  EXPECT_EQ(c.fan.blades->getPosition().x, c.fan.earth->getPosition().x);
  EXPECT_EQ(c.fan.overlay->getPosition().y, c.fan.earth->getPosition().y);
}

// A sheet of one skin shows it for the blades and the overlay at every phase;
// a sheet without skins is the missing resource.
TEST_F(CutsceneDeathTest, AOneSkinFanAlwaysShowsSkinZeroAndAnEmptyOneIsFatal) {
  Texture* sheet = cutsceneSheet(u"fan");
  ASSERT_NE(sheet, nullptr);
  // The sheet is the shared resource that other tests draw from, so its list of skins is kept here
  // and put back once the scene of one skin is gone.
  const std::vector<Skin*> all = sheet->skins;
  sheet->skins.resize(1);
  {
    CutscenePlanetEarthDone3 c;
    double t = 0.0;
    for (int i = 0; i < 20; ++i) {
      t += 0.07;
      c.tickContents(t, 0.07);
      // With a single skin the frame is floor(0 x phase) = 0 whatever the phase.
      EXPECT_EQ(c.fan.blades->pSkin, all[0]) << c.fan.phase;
    }
    EXPECT_EQ(c.fan.overlay->pSkin, all[0]);
  }
  sheet->skins = all;
  // The block runs in the child process of the death test, so clearing the skins there leaves this
  // process's sheet as it was.
  EXPECT_EXIT(
      {
        sheet->skins.clear();
        CutscenePlanetEarthDone1 c;
      },
      testing::ExitedWithCode(255), "Could not find resource 'fan'");
}

// Done1: the music falls silent at 19.1 s (nothing to do when none plays),
// "fanStart" at 20.1 s, the blades spin up in 8 s from 22.1 s and the overlay
// fades in over 4 s from 30.1 s.
TEST_F(CutsceneTest, TheFirstEarthDoneSpinsTheFanUpAfterTheMusicFalls) {
  {
    // This one is never activated, so no music starts, and the event that silences it must pass
    // over a null stream. The scene still has to run to its close.
    CutscenePlanetEarthDone1 quiet;
    double t = 0.0;
    runTo(quiet, t, 41.2);
    EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr);
    EXPECT_TRUE(quiet.bCloseRequested);
  }
  CutscenePlanetEarthDone1 c;
  c.onActivate(true);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, music(u"musicTheme"));
  double t = 0.0;
  runTo(c, t, 19.05);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, music(u"musicTheme"));
  EXPECT_EQ(c.fan.blades->pSkin, c.fan.sheet->skins[0]) << "standing still";
  runTo(c, t, 19.15);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr);
  runTo(c, t, 20.05);
  EXPECT_EQ(c.fan.slot.pChannel, nullptr);
  runTo(c, t, 22.05);
  EXPECT_NE(c.fan.slot.pChannel, nullptr) << "fanStart";
  EXPECT_EQ(c.fan.fanSpeed.value, 0.0f);
  runTo(c, t, 26.1);
  // 26.1 s is 4 s into a spin-up of 8 s, so the speed is half. In the same way 32.1 s is 2 s into
  // the overlay's fade of 4 s, which gives an alpha of about 127.
  EXPECT_NEAR(c.fan.fanSpeed.value, 0.5f, 0.01f);
  runTo(c, t, 30.05);
  EXPECT_NEAR(c.fan.fanSpeed.value, 1.0f, 0.01f);
  EXPECT_EQ(c.fan.overlay->color >> 24, 0u);
  runTo(c, t, 32.1);
  EXPECT_NEAR(double(c.fan.overlay->color >> 24), 127.0, 2.0);
  runTo(c, t, 35.0);
  EXPECT_EQ(c.fan.overlay->color >> 24, 255u);
  // 800 / 2 / 2 = 200 and 480 / 2 / 4 = 60: half way from the centre to the right edge and a
  // quarter of the way up to the top, where Earth stands before Done3 pushes it.
  EXPECT_EQ(c.fan.blades->getPosition().x, float(800 / 2 / 2));
  EXPECT_EQ(c.fan.blades->getPosition().y, float(480 / 2 / 4));
}

// Done2: the loop hums from the activation; the dark corona's alpha is 255
// to 3 s, 191 at 5 s and 0 from 7 s; at 2.1 s every ship of the fleet starts
// 800 to the left, in 8 to 12 s.
TEST_F(CutsceneTest, TheSecondEarthDoneClearsTheCoronaAndBlowsTheFleetLeft) {
  gameRandomSeed = 99;
  CutscenePlanetEarthDone2 c;
  EXPECT_EQ(c.fanSlot.pChannel, nullptr);
  c.onActivate(true);
  EXPECT_NE(c.fanSlot.pChannel, nullptr) << "fanLoop";
  const std::vector<CutsceneSprite*> fleet = childrenOf<CutsceneSprite>(*c.fleetGroup);
  ASSERT_EQ(fleet.size(), 100u);
  double t = 0.0;
  runTo(c, t, 2.05);
  // A ship whose mover ends where it starts has not been sent off yet.
  for (CutsceneSprite* ship : fleet) EXPECT_EQ(ship->mover.to.x, ship->mover.from.x);
  runTo(c, t, 2.15);
  for (CutsceneSprite* ship : fleet) {
    EXPECT_NEAR(ship->mover.to.x - ship->mover.from.x, -800.0f, 1e-3f);
    // A mover's rate is one over its duration, so flights of 8 to 12 s mean rates between 1/12 and
    // 1/8 a second. The slack takes up the rounding of float.
    EXPECT_GE(ship->mover.rate, 1.0f / 12.0f - 1e-6f);
    EXPECT_LE(ship->mover.rate, 1.0f / 8.0f + 1e-6f);
    EXPECT_EQ(ship->mover.type, 2);
  }
  // The fade runs over the 4 s from 3 to 7 s and is not linear. At 5 s, half way, 255 x (1 - 0.5 x
  // 0.5) = 191.25, cut to 191, where a straight line would give 127. The drawn colour and the
  // static function must agree.
  for (const auto& [at, alpha] : {std::pair{3.0, 255u}, {5.0, 191u}, {7.0, 0u}, {9.0, 0u}}) {
    runTo(c, t, at);
    EXPECT_EQ(c.darkCorona->color >> 24, alpha) << at;
    EXPECT_EQ(CutscenePlanetEarthDone2::coronaAlpha(at), alpha) << at;
  }
}

// Done3: at 28.1 s the loop's channel is let go and "fanStop" fades in; a
// player who skips before that never hears the stop.
TEST_F(CutsceneTest, TheThirdEarthDoneStopsTheFanAt28) {
  // The scene opens with the fan already running, so its loop, the speed of 1 and the full overlay
  // are there from the start and the events only take them away.
  CutscenePlanetEarthDone3 c;
  c.onActivate(true);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, music(u"musicWin"));
  ASSERT_NE(c.fan.slot.pChannel, nullptr) << "fanLoop";
  double t = 0.0;
  runTo(c, t, 28.05);
  EXPECT_NE(c.fan.slot.pChannel, nullptr);
  EXPECT_EQ(c.stopSlot.pChannel, nullptr) << "skipped here, no fanStop";
  EXPECT_EQ(c.fan.overlayValue.value, 1.0f);
  runTo(c, t, 28.15);
  EXPECT_EQ(c.fan.slot.pChannel, nullptr) << "the loop is let go";
  EXPECT_NE(c.stopSlot.pChannel, nullptr) << "fanStop";
  runTo(c, t, 32.2);
  EXPECT_EQ(c.fan.overlay->color >> 24, 0u);
  // The overlay has faded out by now while the blades still turn at full speed. They begin to slow
  // only at 34.1 s, so the blur is gone before single blades have to be seen.
  EXPECT_EQ(c.fan.fanSpeed.value, 1.0f);
  runTo(c, t, 42.2);
  EXPECT_EQ(c.fan.fanSpeed.value, 0.0f) << "wound down from 34.1 s in 8 s";
}

// Done4: the mirrored villain glides from (-240, 72) to the sun in 12 s, easing
// out, and grows from 0.75 to 1 in 10 s.
TEST_F(CutsceneTest, TheFourthEarthDoneBringsTheVillainBack) {
  CutscenePlanetEarthDone4 c;
  EXPECT_EQ(c.villain->baseScale.x, -1.0f);
  EXPECT_EQ(c.villain->mover.from.x, -240.0f);
  EXPECT_EQ(c.villain->mover.from.y, 72.0f);
  double t = 0.0;
  runTo(c, t, 6.0);
  // Easing out covers 1 - (1 - 0.5) x (1 - 0.5) = 0.75 of the way by half time, so a quarter of
  // the 240 is left: x is -60. The growth is even instead: 0.75 + 0.25 x 6 / 10 = 0.9.
  EXPECT_NEAR(c.villain->getPosition().x, -240.0f * 0.25f, 0.5f) << "ease-out half way: 3/4 of the way";
  EXPECT_NEAR(c.villain->scaleFactor.value, 0.9f, 0.005f);
  runTo(c, t, 12.05);
  EXPECT_NEAR(c.villain->getPosition().x, 0.0f, 1e-3f);
  EXPECT_EQ(c.villain->scaleFactor.value, 1.0f);
}

// Win1's explosion at both details: five smoke bursts, sparks and at detail
// 1 debris groups in their order, the panels, and the roll of the picture
// cos(32 s) 0.08 (4 - s); the villain is gone at 4.1 s.
TEST_F(CutsceneTest, TheVillainExplodesInARingAndThePictureRocks) {
  // The hook is a global that decides how much an explosion spawns, so it is kept here and put
  // back after both rounds.
  const auto savedDetail = EffectHooks::detailSetting;
  for (int detail : {0, 1}) {
    // The unary plus turns each lambda into a plain function pointer. Without it the two branches
    // would have two unrelated closure types and the conditional would not compile.
    EffectHooks::detailSetting = detail == 0 ? +[] { return 0; } : +[] { return 1; };
    gameRandomSeed = 5;
    CutsceneWin1 c;
    double t = 0.0;
    runTo(c, t, 3.05);
    // Counted just before the explosion, so that the total afterwards shows that it added the
    // expected effects and nothing else.
    const size_t before = size_t(c.sceneLayer->getChildCount());
    runTo(c, t, 3.12);
    std::vector<const char*> kinds;
    size_t smokePuffs = 0;
    for (BasicLink* l = c.sceneLayer->pFirstChild; l; l = l->pNext) {
      if (auto* b = dynamic_cast<SmokeBurst*>(l)) {
        // The panels come as a smoke burst too and are told apart by their debris pieces, which
        // the plain bursts do not have.
        kinds.push_back(childrenOf<DebrisPiece>(*b).empty() ? "smoke" : "panels");
        smokePuffs += size_t(b->layer0->getChildCount());
        if (!childrenOf<DebrisPiece>(*b).empty()) {
          EXPECT_EQ(childrenOf<DebrisPiece>(*b).size(), detail == 0 ? 3u : 5u) << detail;
        }
      } else if (dynamic_cast<SparkEffect*>(l)) {
        kinds.push_back("spark");
      } else if (dynamic_cast<ParticleGroup*>(l)) {
        kinds.push_back("debris");
      }
    }
    // Detail 0 gives 5 x 2 + 1 = 11 effects and detail 1 gives 5 x 3 + 1 = 16. The order counts as
    // well as the number, since siblings are compared one by one.
    std::vector<const char*> expected;
    for (int i = 0; i < 5; ++i) {
      expected.push_back("smoke");
      if (detail >= 1) expected.push_back("debris");
      expected.push_back("spark");
    }
    expected.push_back("panels");
    ASSERT_EQ(kinds.size(), expected.size()) << detail;
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_STREQ(kinds[i], expected[i]) << detail << " " << i;
    EXPECT_EQ(size_t(c.sceneLayer->getChildCount()), before + expected.size());
    if (detail == 0) {
      EXPECT_EQ(smokePuffs, 0u) << "no dark smoke at detail 0";
    } else {
      EXPECT_GT(smokePuffs, 0u);
    }

    BlendCamera& cam = *c.blendCamera();
    EXPECT_EQ(cam.shakeAmplitude, 0.08);
    for (double s = 0.0; s < 4.5; s += 0.25) {
      // The clock passed stays the same and only the step counts, so the shake keeps its own time.
      // After the first 0.25 s the roll is cos(8) x 0.08 x 3.75, about -0.044. From 4 s on the
      // last factor is 0 and the picture stands level.
      cam.animate(t, 0.25);
      const double at = std::min(s + 0.25, 4.0);
      EXPECT_NEAR(cam.roll, std::cos(32.0 * at) * 0.08 * (4.0 - at), 1e-5) << at;
    }
    ASSERT_NE(c.villain, nullptr);
    CutsceneSprite* villain = c.villain;
    runTo(c, t, 4.2);
    EXPECT_TRUE(std::find(childrenOf<CutsceneSprite>(*c.sceneLayer).begin(),
                          childrenOf<CutsceneSprite>(*c.sceneLayer).end(),
                          villain) == childrenOf<CutsceneSprite>(*c.sceneLayer).end());
  }
  EffectHooks::detailSetting = savedDetail;
}

// Win3 pops a free bubble up at the view's left edge at 46.1 s, where the
// ship was left behind, and closes at 58.1 s without darkening the screen.
TEST_F(CutsceneTest, TheLastWinSceneLeavesAFreeBubbleBehindAndClosesWithoutAFade) {
  CutsceneWin3 c;
  ScreenFade& fade = *root->contextManager->screenFade;
  fade.target = 0.0f;
  double t = 0.0;
  runTo(c, t, 46.05);
  const size_t bubbles = childrenOf<SpeechBubble>(*c.sceneLayer).size();
  runTo(c, t, 46.15);
  const std::vector<SpeechBubble*> now = childrenOf<SpeechBubble>(*c.sceneLayer);
  ASSERT_EQ(now.size(), bubbles + 1);
  // The view's left edge stands at 1200 here, plus the margin of 5. The ship waits at 725, well
  // out of view, so the bubble takes only its height from the ship, 20 above it.
  EXPECT_EQ(now.back()->getPosition().x, 3.0f * 400.0f + 5.0f);
  EXPECT_NEAR(now.back()->getPosition().y, c.speaker->getPosition().y + 20.0f, 1e-3f);
  EXPECT_NEAR(c.speaker->getPosition().x, 2.0f * 400.0f - 75.0f, 1e-3f);
  runTo(c, t, 58.05);
  EXPECT_FALSE(c.bCloseRequested);
  runTo(c, t, 58.15);
  EXPECT_TRUE(c.bCloseRequested);
  EXPECT_EQ(fade.target, 0.0f);
}

// The end: the maker's line from 2 s gone at 5 s, the logo from 6 s gone at
// 16 s, the credits' page at 18 s; no close at 28 s while a line is left,
// and the close once "THE END" has scrolled away.
TEST_F(CutsceneTest, TheEndShowsItsLineLogoAndCreditsAndClosesWhenTheyAreThrough) {
  CutsceneTheEnd c;
  double t = 0.0;
  runTo(c, t, 2.05);
  const std::vector<TextLabel*> labels = childrenOf<TextLabel>(*c.sceneLayer);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->getPosition().x, 1600.0f);
  EXPECT_EQ(labels[0]->textFlags & 0x10, 0x10);
  EXPECT_FALSE(labels[0]->bShadow);
  runTo(c, t, 4.9);
  EXPECT_EQ(childrenOf<TextLabel>(*c.sceneLayer).size(), 1u);
  runTo(c, t, 5.1);
  EXPECT_TRUE(childrenOf<TextLabel>(*c.sceneLayer).empty());
  runTo(c, t, 6.05);
  ASSERT_EQ(childrenOf<LogoItem>(*c.sceneLayer).size(), 1u);
  runTo(c, t, 15.9);
  EXPECT_EQ(childrenOf<LogoItem>(*c.sceneLayer).size(), 1u);
  runTo(c, t, 16.1);
  EXPECT_TRUE(childrenOf<LogoItem>(*c.sceneLayer).empty());
  // Two seconds lie between the logo's end and the credits; the page is created only when it is
  // due, so the pointer stays null until then.
  EXPECT_EQ(c.scrollingPage, nullptr);
  runTo(c, t, 18.05);
  ASSERT_NE(c.scrollingPage, nullptr);
  EXPECT_EQ(static_cast<BasicLink*>(c.scrollingPage), c.pLastChild) << "drawn last, over the captions";
  // Just past the earliest time for the close, 28 s. The scene has to stay open because the page
  // still holds lines; the close waits for the page to run empty.
  runTo(c, t, 28.2);
  EXPECT_NE(c.scrollingPage->content->pFirstChild, nullptr);
  EXPECT_FALSE(c.bCloseRequested) << "lines are left";
  // The page runs on the engine's step, as a screen does.
  const double savedPrevious = qel->frameTimer.previousTime, savedCurrent = qel->frameTimer.currentTime;
  // tickContents passes its step to the scene, but the page reads the engine's frame timer. Both
  // are set to 0.1 s, so the page scrolls in time with the cutscene; the old values go back
  // afterwards because the engine is shared.
  qel->frameTimer.previousTime = 0.0;
  qel->frameTimer.currentTime = 0.1;
  // The limit of 600 s makes a page that never empties fail the check of the close instead of
  // hanging the test.
  while (!c.bCloseRequested && t < 600.0) {
    t += 0.1;
    c.tickContents(t, 0.1);
  }
  qel->frameTimer.previousTime = savedPrevious;
  qel->frameTimer.currentTime = savedCurrent;
  EXPECT_TRUE(c.bCloseRequested);
  EXPECT_EQ(c.scrollingPage->content->pFirstChild, nullptr);
  // Shows that the credits really held the scene open, well past the 28 s at which it could first
  // have closed.
  EXPECT_GT(t, 40.0);
}

// Stacks 12 and 13 hold the Earth done and win scenes in order; with the
// overview it comes last, in its final form for the won mission alone.
TEST_F(CutsceneTest, TheEarthDoneAndWinStacksEndOnTheOverviewWhenAsked) {
  const struct {
    int32_t id;
    std::array<const char*, 4> names;
  } cases[] = {{12, {"CutscenePlanetEarthDone1", "CutscenePlanetEarthDone2", "CutscenePlanetEarthDone3",
                     "CutscenePlanetEarthDone4"}},
               {13, {"CutsceneWin1", "CutsceneWin2", "CutsceneWin3", "CutsceneTheEnd"}}};
  for (const auto& k : cases)
    for (bool overview : {false, true}) {
      QelBase list;
      StorySequences::build(k.id, list, overview);
      std::vector<BasicLink*> shown;
      for (BasicLink* c = list.pFirstChild; c; c = c->pNext) shown.push_back(c);
      ASSERT_EQ(shown.size(), overview ? 5u : 4u) << k.id;
      for (size_t i = 0; i < 4; ++i) {
        const std::string name = typeid(*shown[i]).name();
        EXPECT_NE(name.find(k.names[i]), std::string::npos) << k.id << " " << name;
      }
      if (overview) {
        auto* last = dynamic_cast<MissionProgressOverlay*>(shown[4]);
        ASSERT_NE(last, nullptr);
        const std::vector<TextLabel*> texts = childrenOf<TextLabel>(*last);
        ASSERT_FALSE(texts.empty());
        // The overview's title tells its two forms apart: only stack 13, the won mission,
        // announces the mission as complete, and stack 12 shows the ordinary overview.
        EXPECT_EQ(texts[0]->text, UString(k.id == 13 ? u"Mission Complete!" : u"Mission Overview")) << k.id;
      }
      while (list.pLastChild) static_cast<QelBase*>(list.pLastChild)->release();
    }
  QelBase intro;
  StorySequences::build(1, intro, true);
  EXPECT_NE(dynamic_cast<MissionProgressOverlay*>(static_cast<QelBase*>(intro.pLastChild)), nullptr)
      << "every sequence ends on it";
  while (intro.pLastChild) static_cast<QelBase*>(intro.pLastChild)->release();
}

// The mission overview over fixtures of its records: the artifacts by the
// planet, counts and gains by their records, the colours, the left-out
// bonuses, the medals, the unlockables strip, the percentage and the prompt.
class MissionOverviewTest : public CutsceneTest {
 protected:
  using Sources = MissionProgressOverlay::Sources;
  static std::vector<TextLabel*> labels(MissionProgressOverlay& o) { return childrenOf<TextLabel>(o); }
  static TextLabel* labelAt(MissionProgressOverlay& o, float x, float y) {
    // Finds a label by its place: x has to match exactly, y to within half a unit. The first match
    // in child order is returned, or null, which the tests use to show that a gain or a mark is
    // absent.
    for (TextLabel* l : labels(o))
      if (l->getPosition().x == x && std::fabs(l->getPosition().y - y) < 0.5f) return l;
    return nullptr;
  }
  static TextLabel* labelOf(MissionProgressOverlay& o, const UString& text) {
    // Finds the first label with exactly this text, null if there is none; a name with a count
    // behind it does not match the bare name.
    for (TextLabel* l : labels(o))
      if (l->text == text) return l;
    return nullptr;
  }
  static UString lang(const char16_t* key) { return Cutscene::text(key); }
};

TEST_F(MissionOverviewTest, TheArtifactsFollowThePlanetNewOnceOwnedAfterAndLockedBefore) {
  // The first artifact turns up at planet 4. At 3 it is still hidden, at 4 it is new and marked,
  // and at 5 it is owned and the mark is gone. The other three rows stay hidden in all these
  // cases.
  const struct {
    int32_t planet;
    uint32_t colour;
    bool found;
    bool mark;
  } cases[] = {{3, MissionProgressOverlay::COLOUR_LOCKED, false, false},
               {4, MissionProgressOverlay::COLOUR_NEW, true, true},
               {5, MissionProgressOverlay::COLOUR_OWNED, true, false}};
  for (const auto& k : cases) {
    Sources s;
    s.planet = k.planet;
    MissionProgressOverlay o(false, s);
    // The artifacts' rows come first; the satellites' names start there too.
    std::vector<TextLabel*> rows;
    // The satellites' names share this column at x -73, so only the first four labels found there
    // are taken as the artifacts.
    for (TextLabel* l : labels(o))
      if (l->getPosition().x == -73.0f && rows.size() < 4) rows.push_back(l);
    ASSERT_EQ(rows.size(), 4u) << k.planet;
    EXPECT_EQ(rows[0]->text, k.found ? lang(u"ARTIFACT0") : UString(u"???")) << k.planet;
    EXPECT_EQ(rows[0]->color, k.colour) << k.planet;
    EXPECT_EQ(rows[0]->textFlags, 3);
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(rows[i]->text, UString(u"???")) << k.planet << " " << i;
      EXPECT_EQ(rows[i]->color, MissionProgressOverlay::COLOUR_LOCKED);
      EXPECT_LT(rows[i]->getPosition().y, rows[i - 1]->getPosition().y);
    }
    TextLabel* mark = labelAt(o, -81.0f, rows[0]->getPosition().y);
    EXPECT_EQ(mark != nullptr, k.mark) << k.planet;
    if (mark) {
      EXPECT_EQ(mark->text, UString(u"\u0001"));
      EXPECT_EQ(mark->color, MissionProgressOverlay::COLOUR_NEW);
    }
  }
}

TEST_F(MissionOverviewTest, CountRowsShowNameCountAndGainAndTheHypergunAlwaysCounts) {
  Sources s;
  // The records cover the cases of a row: weapon 2 grew from 2 to 3, weapon 4 stayed at 1,
  // satellite 1 is negative but rose by 3, and the bonuses all went from nothing to 5.
  s.now.weapons[2] = 3;
  s.before.weapons[2] = 2;
  s.now.weapons[4] = 1;
  s.before.weapons[4] = 1;
  s.now.satellites[1] = -2;
  s.before.satellites[1] = -5;
  for (int32_t& b : s.now.bonuses) b = 5;
  s.progress = 0.5f;
  const Sources kept = s;
  MissionProgressOverlay o(false, s);
  const UString name2 = Cutscene::text(u"WEAPONNAME2");
  TextLabel* row = labelOf(o, name2 + UString(u" \u000c3"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->color, MissionProgressOverlay::COLOUR_NEW);
  // The left column's centre: 10 - 400 + 122 = -268. The names start at -268 - 110 + 50 = -328 and
  // the gains stand at -336, 8 further left.
  const float xW = float((10 - 400) + 122);
  EXPECT_EQ(row->getPosition().x, xW - 110.0f + 50.0f);
  TextLabel* gain = labelAt(o, xW - 110.0f + 42.0f, row->getPosition().y);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->text, UString(u"+1"));
  EXPECT_EQ(gain->color, MissionProgressOverlay::COLOUR_NEW);
  EXPECT_EQ(gain->textFlags, 9);

  TextLabel* once = labelOf(o, Cutscene::text(u"WEAPONNAME4"));
  ASSERT_NE(once, nullptr) << "no count for one";
  EXPECT_EQ(once->color, MissionProgressOverlay::COLOUR_OWNED);
  EXPECT_EQ(labelAt(o, xW - 110.0f + 42.0f, once->getPosition().y), nullptr);

  TextLabel* hypergun = labelOf(o, Cutscene::text(u"WEAPONNAME10"));
  ASSERT_NE(hypergun, nullptr) << "counted as collected";
  EXPECT_EQ(hypergun->color, MissionProgressOverlay::COLOUR_NEW);
  ASSERT_NE(labelAt(o, xW - 110.0f + 42.0f, hypergun->getPosition().y), nullptr);
  EXPECT_EQ(labelAt(o, xW - 110.0f + 42.0f, hypergun->getPosition().y)->text, UString(u"+1"));
  EXPECT_EQ(kept.now.weapons[10], 0) << "the caller's record is not written";

  // Weapons never collected show the fixed placeholder, satellites the
  // language's; a negative count is locked, with no suffix.
  size_t weaponPlaceholders = 0;
  for (TextLabel* l : labels(o))
    if (l->getPosition().x == xW - 60.0f && l->text == UString(u"???")) ++weaponPlaceholders;
  // Of 13 weapons, three are shown by name: number 2, number 4 and the always counted number 10.
  // The other ten show the placeholder.
  EXPECT_EQ(weaponPlaceholders, 13u - 3u);
  size_t satelliteRows = 0, atNameColumn = 0;
  for (TextLabel* l : labels(o)) {
    // The counter moves only for labels in the name column, because the second half of the
    // condition is not evaluated for the others. The first four there are the artifacts and are
    // skipped.
    if (l->getPosition().x != -123.0f + 50.0f || ++atNameColumn <= 4) continue;
    ++satelliteRows;
    EXPECT_EQ(l->text, lang(u"MISSIONPROGRESSQUESTIONMARKS"));
    EXPECT_EQ(l->color, MissionProgressOverlay::COLOUR_LOCKED);
  }
  EXPECT_EQ(satelliteRows, 4u);
  EXPECT_EQ(labelOf(o, UString(u"+3")), nullptr) << "a negative count that grew shows no gain";

  // Twelve bonus rows, kinds 11 and 13 left out whatever their counts.
  const float xR = float((400 - 10) - 122);
  size_t bonusRows = 0;
  for (TextLabel* l : labels(o))
    if (l->getPosition().x == xR - 110.0f + 50.0f) ++bonusRows;
  EXPECT_EQ(bonusRows, 12u);
  EXPECT_EQ(labelOf(o, Cutscene::text(u"BONUSNAME11") + UString(u" \u000c5")), nullptr);
  EXPECT_EQ(labelOf(o, Cutscene::text(u"BONUSNAME13") + UString(u" \u000c5")), nullptr);
  EXPECT_NE(labelOf(o, Cutscene::text(u"BONUSNAME12") + UString(u" \u000c5")), nullptr);

  EXPECT_NE(labelOf(o, UString(u"50.00%")), nullptr);
  s.progress = 1.0f;
  MissionProgressOverlay full(true, s);
  EXPECT_NE(labelOf(full, UString(u"100.00%")), nullptr);
  ASSERT_FALSE(childrenOf<ProgressBar>(full).empty());
  EXPECT_EQ(childrenOf<ProgressBar>(full)[0]->value, 1.0f);
}

TEST_F(MissionOverviewTest, MedalsUnlockablesAndThePrompt) {
  Sources s;
  // Medal 0 was earned once and is shown without a number; medal 1 went from 1 to 2 and needs both
  // its count and a gain; the others were never earned.
  s.now.medals[0] = 1;
  s.now.medals[1] = 2;
  s.before.medals[1] = 1;
  s.difficulty = 2;
  s.owned[3] = true;
  s.owned[4] = true;
  s.enabled[4] = 1;
  s.bTouch = true;
  MissionProgressOverlay o(false, s);
  std::vector<Renderable*> medals;
  for (Renderable* r : childrenOf<Renderable>(o))
    if (r->scale.x == 0.25f) medals.push_back(r);
  ASSERT_EQ(medals.size(), 13u);
  const Texture* sheet = cutsceneSheet(u"medals");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(medals[12]->pSkin, sheet->skins[14]) << "the trophy of difficulty 2";
  EXPECT_EQ(medals[0]->color, 0xFFFFFFFFu) << "earned once: its own colours";
  EXPECT_EQ(medals[2]->color, 0x80000000u) << "never earned: a dark shape";
  TextLabel* count = labelOf(o, UString(u"\u000c2"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->color, MissionProgressOverlay::COLOUR_LOCKED);
  // The count stands at the medal's right edge: its centre plus half the drawn width, which is a
  // quarter of the skin's.
  EXPECT_EQ(count->getPosition().x, medals[1]->getPosition().x + 0.25f * medals[1]->pSkin->width / 2.0f);
  EXPECT_EQ(labelOf(o, UString(u"\u000c1")), nullptr) << "no count for one";
  TextLabel* gain = labelAt(o, medals[1]->getPosition().x, medals[1]->getPosition().y - 25.0f);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->text, UString(u"+1"));

  size_t glyphs = 0, owned = 0, marks = 0;
  const float yU = float(35 - 240);
  for (TextLabel* l : labels(o)) {
    // One character stands for a feature that is not owned and the other for one that is. Both are
    // counted on the strip's row at 35 - 240 = -205, which gives 31 features with 2 owned.
    if (l->getPosition().y == yU && (l->text == UString(u"\u000e") || l->text == UString(u"\u000f"))) {
      ++glyphs;
      if (l->text == UString(u"\u000f")) {
        ++owned;
        EXPECT_EQ(l->color, MissionProgressOverlay::COLOUR_OWNED);
      }
    }
    // The mark stands 15 below its glyph. Features 3 and 4 are both owned, but only 4 is enabled,
    // so a single mark is expected.
    if (l->getPosition().y == yU - 15.0f && l->text == UString(u"\u0001")) ++marks;
  }
  EXPECT_EQ(glyphs, 31u);
  EXPECT_EQ(owned, 2u);
  EXPECT_EQ(marks, 1u) << "a bought feature switched off has no mark";

  TextLabel* prompt = labelOf(o, UString(u"Tap to continue"));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(labelOf(o, UString(u"Click to continue")), nullptr);
  double t = 0.0;
  for (; t < 2.95; t += kStep) o.tickContents(t + kStep, kStep);
  EXPECT_GT(prompt->delay, 0.0) << "unseen for three seconds";
  // Continues on the same clock to about 3.55 s, roughly half a second into the fade, where the
  // alpha must lie strictly between 0 and 255.
  for (; t < 3.55; t += kStep) o.tickContents(t + kStep, kStep);
  EXPECT_LE(prompt->delay, 0.0);
  EXPECT_GT(prompt->color >> 24, 0u);
  EXPECT_LT(prompt->color >> 24, 255u) << "fading in over a second";
  s.bTouch = false;
  MissionProgressOverlay clicked(false, s);
  EXPECT_NE(labelOf(clicked, UString(u"Click to continue")), nullptr);
}

} // namespace

} // namespace CutsceneTest
