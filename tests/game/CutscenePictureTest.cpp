// Reference pictures of the five intro cutscenes over the program's data, each
// played on the fixed step of 1/60 s from its start to a moment of its own:
// the first's pointer bubble on the solar system, the burger stand beside the
// ship's talk, the battleship's close-up under its caption, the fourth's
// feathers (drawn from a seeded game generator, so alike in two runs) and the
// dark Earth under the fifth's caption. And whether every speech bubble and
// caption of the intros stays on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "base/GameRandom.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutscenePlanetEarthDone2.h"
#include "cutscenes/CutscenePlanetEarthDone3.h"
#include "cutscenes/CutscenePlanetEarthDone4.h"
#include "cutscenes/CutscenePlanetWaterArrive.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneWin1.h"
#include "cutscenes/CutsceneWin2.h"
#include "cutscenes/CutsceneWin3.h"
#include "overlays/MissionProgressOverlay.h"
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "engine/Qel.h"
#include "fonts/EffectGroup.h"
#include "fonts/TextLine.h"
#include "gfx/BlendCamera.h"
#include "gfx/FrameSkin.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "overlays/SpeechBubble.h"
#include "ProgramDataFixture.h"
#include "session/Loader.h"
#include "support/GoldenImage.h"

namespace CutscenePictureTest {

namespace {

constexpr double kPictureStep = 1.0 / 60.0;

class CutscenePicture : public programdata::ProgramDataTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
    while (loader->currentStep < Loader::STEP_COUNT - 1) loader->loadStuff(false);
  }

  // The cutscene made current and played to `seconds` as the stack plays it,
  // a frame of the engine's step at a time, then drawn over black.
  TgaImage playedTo(Cutscene& c, double seconds) {
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = kPictureStep;
    c.onActivate(true);
    for (int frame = 0; frame < int(seconds / kPictureStep + 0.5); ++frame) c.doTick(0.0, 0.0);
    TgaImage shot = picture(c, 0xFF000000u);
    c.onDeactivate(true);
    return shot;
  }
  static std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

  static void startPlaying(Cutscene& c) {
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = kPictureStep;
    c.onActivate(true);
  }
};

// How far the visible scene reaches to each side of the camera (the camera
// stands at half the logical width), less the bubbles' margin.
constexpr float kBubbleReach = 400.0f - 5.0f;

// A bubble's left and right edges in the scene: mirrored ones reach left.
std::pair<float, float> edgesOf(SpeechBubble& b) {
  const float x = b.getPosition().x, w = b.getFrame()->width;
  return b.scale.x < 0.0f ? std::pair{x - w, x} : std::pair{x, x + w};
}

// Plays the cutscene through to its close (at most `seconds`): each bubble as
// it appears must lie inside the visible scene and hold its text, and each
// caption, 1 s after its letters last changed (they fly in and out), must lie
// on the screen. What was seen, for the counts.
struct FitCount {
  int bubbles = 0, captions = 0;
};
FitCount expectEverythingFits(Cutscene& c, double seconds, const char* name) {
  FitCount seen;
  std::set<SpeechBubble*> shown;
  int letters = 0;
  int steadyFrames = 0;
  for (int frame = 0; frame < int(seconds / kPictureStep) && !c.bCloseRequested; ++frame) {
    c.doTick(0.0, 0.0);
    const double t = (frame + 1) * kPictureStep;
    const float cx = c.blendCamera()->target.x;
    std::set<SpeechBubble*> now;
    for (BasicLink* l = c.sceneLayer->pFirstChild; l; l = l->pNext) {
      auto* b = dynamic_cast<SpeechBubble*>(l);
      if (!b || b->timeLeft <= 0.0) continue;
      now.insert(b);
      if (shown.count(b)) continue;
      ++seen.bubbles;
      const auto [left, right] = edgesOf(*b);
      EXPECT_GE(left, cx - kBubbleReach) << name << " at " << t << " s";
      EXPECT_LE(right, cx + kBubbleReach) << name << " at " << t << " s";
      EXPECT_LE(b->textBlock->width * b->textScale + 20.0f, b->getFrame()->width + 1.0f) << name << " at " << t;
    }
    shown = now;
    int count = 0;
    float lowest = 1e9f, highest = -1e9f, leftmost = 1e9f, rightmost = -1e9f;
    for (BasicLink* l = c.caption->pFirstChild; l; l = l->pNext) {
      auto* letter = dynamic_cast<Renderable*>(l);
      if (!letter) continue;
      ++count;
      const float half = letter->pSkin ? 0.5f * letter->pSkin->width * std::fabs(letter->scale.x) : 0.0f;
      const float halfHeight = letter->pSkin ? 0.5f * letter->pSkin->height * std::fabs(letter->scale.y) : 0.0f;
      leftmost = std::min(leftmost, letter->getPosition().x - half);
      rightmost = std::max(rightmost, letter->getPosition().x + half);
      lowest = std::min(lowest, letter->getPosition().y - halfHeight);
      highest = std::max(highest, letter->getPosition().y + halfHeight);
    }
    steadyFrames = count == letters ? steadyFrames + 1 : 0;
    letters = count;
    if (count > 0 && steadyFrames == int(1.0 / kPictureStep)) {
      ++seen.captions;
      EXPECT_GE(leftmost, -400.0f) << name << " at " << t << " s";
      EXPECT_LE(rightmost, 400.0f) << name << " at " << t << " s";
      EXPECT_GE(lowest, -240.0f) << name << " at " << t << " s";
      EXPECT_LE(highest, 240.0f) << name << " at " << t << " s";
    }
  }
  EXPECT_TRUE(c.bCloseRequested) << name << " closes";
  c.onDeactivate(true);
  return seen;
}

TEST_F(CutscenePicture, TheIntrosAtTheirMoments) {
  gameRandomSeed = 4711;
  {
    CutsceneIntro1 c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "intro1_pointer", playedTo(c, 10.0)));
  }
  {
    CutsceneIntro2 c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "intro2_burger", playedTo(c, 27.0)));
  }
  {
    CutsceneIntro3 c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "intro3_closeup", playedTo(c, 12.0)));
  }
  {
    CutsceneIntro5 c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "intro5_dark_earth", playedTo(c, 22.0)));
  }
}

// The journey's scenes: the star map of leg 1 mid-trip, the oracle's first
// words, the water planet's first caption and the Earth swarm (seeded).
TEST_F(CutscenePicture, TheJourneysScenesAtTheirMoments) {
  {
    CutsceneStarMap c(1, nullptr);
    EXPECT_TRUE(matchesGolden(goldenFolder(), "starmap_leg1", playedTo(c, 10.0)));
  }
  {
    CutsceneFortuneTellerArrive c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "fortune_teller_arrive", playedTo(c, 12.0)));
  }
  {
    CutscenePlanetWaterArrive c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "water_arrive", playedTo(c, 20.0)));
  }
  gameRandomSeed = 2024;
  CutscenePlanetEarthArrive c;
  EXPECT_TRUE(matchesGolden(goldenFolder(), "earth_arrive_swarm", playedTo(c, 34.0)));
}

TEST_F(CutscenePicture, TheFourthIntrosFeathersFromTheSameSeedAreTheSamePicture) {
  TgaImage shots[2];
  for (TgaImage& shot : shots) {
    gameRandomSeed = 12345;
    CutsceneIntro4 c;
    shot = playedTo(c, 14.0);
  }
  EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "intro4_feathers", shots[0]));
}

TEST_F(CutscenePicture, EveryBubbleAndCaptionOfTheIntrosStaysOnTheScreen) {
  gameRandomSeed = 99;
  {
    CutsceneIntro1 c;
    startPlaying(c);
    const FitCount n = expectEverythingFits(c, 30.0, "intro 1");
    EXPECT_GE(n.bubbles, 1);
    EXPECT_GE(n.captions, 2);
  }
  {
    CutsceneIntro2 c;
    startPlaying(c);
    const FitCount n = expectEverythingFits(c, 90.0, "intro 2");
    EXPECT_GE(n.bubbles, 7);
    EXPECT_GE(n.captions, 8);
  }
  {
    CutsceneIntro3 c;
    startPlaying(c);
    EXPECT_EQ(expectEverythingFits(c, 25.0, "intro 3").captions, 4);
  }
  {
    CutsceneIntro4 c;
    startPlaying(c);
    EXPECT_GE(expectEverythingFits(c, 60.0, "intro 4").captions, 1);
  }
  {
    CutsceneIntro5 c;
    startPlaying(c);
    const FitCount n = expectEverythingFits(c, 35.0, "intro 5");
    EXPECT_GE(n.bubbles, 1);
    EXPECT_GE(n.captions, 3);
  }
}

// Near the right edge a bubble takes the room left, (camera x + 395) - its x;
// a word wider than that room draws smaller instead of pushing the bubble
// past the edge.
TEST_F(CutscenePicture, ABubbleNearTheRightEdgeKeepsInsideEvenWithAWordWiderThanItsRoom) {
  for (const char16_t* text : {u"Hello", u"Hello there, pilot", u"Unbelievable!"}) {
    CutsceneIntro5 c;
    startPlaying(c);
    c.speaker->setPositionNow(V3(250.0f, 0.0f, 0.0f));
    c.say(false, text, 5.0);
    c.doTick(0.0, 0.0);
    SpeechBubble* bubble = nullptr;
    for (BasicLink* l = c.sceneLayer->pFirstChild; l; l = l->pNext)
      if (auto* b = dynamic_cast<SpeechBubble*>(l)) bubble = b;
    ASSERT_NE(bubble, nullptr);
    const auto [left, right] = edgesOf(*bubble);
    EXPECT_EQ(left, 270.0f) << "the ship's x and the offset";
    EXPECT_LE(right, kBubbleReach) << "room 125";
    EXPECT_LE(bubble->textBlock->width * bubble->textScale, 105.0f + 0.01f);
    c.onDeactivate(true);
  }
}

// The ending's scenes: the fan at full speed with its overlay over Earth
// under the darkened sun, the villain's explosion 0.4 s in (seeded), the
// credits rising under the logo's last light, and the overview of a mission
// half done at planet 4 with a few counts gained in the chapter.
TEST_F(CutscenePicture, TheEndingsScenesAtTheirMoments) {
  gameRandomSeed = 31;
  {
    CutscenePlanetEarthDone1 c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "earth_done1_fan", playedTo(c, 35.0)));
  }
  gameRandomSeed = 8;
  {
    CutsceneWin1 c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "win1_explosion", playedTo(c, 3.5)));
  }
  {
    CutsceneTheEnd c;
    EXPECT_TRUE(matchesGolden(goldenFolder(), "the_end", playedTo(c, 20.0)));
  }
  MissionProgressOverlay::Sources s;
  s.planet = 4;
  s.progress = 0.5f;
  s.now.weapons[0] = 3;
  s.before.weapons[0] = 2;
  s.now.satellites[1] = 1;
  s.now.bonuses[2] = 4;
  s.before.bonuses[2] = 4;
  s.now.medals[0] = 2;
  s.before.medals[0] = 1;
  s.now.medals[3] = 1;
  s.before.medals[3] = 1;
  s.owned[0] = s.owned[5] = true;
  s.enabled[5] = 1;
  MissionProgressOverlay o(false, s);
  qel->frameTimer.previousTime = 0.0;
  qel->frameTimer.currentTime = kPictureStep;
  for (int frame = 0; frame < int(5.0 / kPictureStep); ++frame) o.doTick(0.0, 0.0);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "mission_progress", picture(o, 0xFF000000u)));
}

// The last win scene's free bubble, 46.1 s in, where the camera's pan has
// ended: it lies inside the view, its frame holds its text's lines at their
// drawn size, and on the screen the text's letters lie inside the frame.
TEST_F(CutscenePicture, TheLastWinScenesFreeBubbleFitsItsTextInTheView) {
  CutsceneWin3 c;
  startPlaying(c);
  SpeechBubble* free = nullptr;
  for (int frame = 0; frame < int(47.0 / kPictureStep) && !free; ++frame) {
    c.doTick(0.0, 0.0);
    for (BasicLink* l = c.sceneLayer->pFirstChild; l; l = l->pNext)
      if (auto* b = dynamic_cast<SpeechBubble*>(l); b && b->timeLeft > 0.0 && b->getPosition().x > 2.5f * 400.0f)
        free = b;
  }
  ASSERT_NE(free, nullptr) << "no bubble past the ship's place";
  ASSERT_GT(free->textBlock->width, 0.0f) << "a text shown";
  const float cx = c.blendCamera()->target.x;
  const auto [left, right] = edgesOf(*free);
  EXPECT_GE(left, cx - kBubbleReach);
  EXPECT_LE(right, cx + kBubbleReach);
  const FrameSkin* frame = free->getFrame();
  EXPECT_LE(free->textBlock->width * free->textScale + 20.0f, frame->width + 1.0f);
  EXPECT_LE(free->textBlock->height * free->textScale + 20.0f, frame->height + 1.0f);
  EXPECT_GE(free->getPosition().y, -240.0f);
  EXPECT_LE(free->getPosition().y + frame->height, 240.0f);
  // On the screen: every pixel of the text's blue lies inside the frame.
  const TgaImage shot = picture(c, 0xFF000000u);
  const float frameLeft = left - (cx - 400.0f), frameTop = 240.0f - (free->getPosition().y + frame->height);
  const float frameRight = frameLeft + frame->width, frameBottom = frameTop + frame->height;
  int textPixels = 0, outside = 0;
  for (uint32_t y = 0; y < shot.height; ++y)
    for (uint32_t x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.pixels[size_t(y) * shot.width + x];
      const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      if (!(b > 160 && r < 40 && g > 90 && g < 200)) continue;
      ++textPixels;
      if (float(x) < frameLeft || float(x) > frameRight || float(y) < frameTop || float(y) > frameBottom) ++outside;
    }
  EXPECT_GT(textPixels, 500) << "the text is drawn";
  EXPECT_EQ(outside, 0) << "frame " << frameLeft << ", " << frameTop << " to " << frameRight << ", " << frameBottom;
  c.onDeactivate(true);
}

// The last win scene is left out: from 36.1 s its camera pans away from the
// ship while it still talks, and leaves its bubbles behind by design.
TEST_F(CutscenePicture, EveryBubbleAndCaptionOfTheEndingStaysOnTheScreen) {
  gameRandomSeed = 17;
  const struct {
    std::unique_ptr<Cutscene> c;
    double seconds;
    const char* name;
    int bubbles, captions;
  } cases[] = {{std::make_unique<CutscenePlanetEarthDone1>(), 45.0, "earth done 1", 2, 2},
               {std::make_unique<CutscenePlanetEarthDone2>(), 15.0, "earth done 2", 0, 1},
               {std::make_unique<CutscenePlanetEarthDone3>(), 70.0, "earth done 3", 7, 5},
               {std::make_unique<CutscenePlanetEarthDone4>(), 15.0, "earth done 4", 0, 1},
               {std::make_unique<CutsceneWin2>(), 70.0, "win 2", 4, 7}};
  for (const auto& k : cases) {
    startPlaying(*k.c);
    const FitCount n = expectEverythingFits(*k.c, k.seconds, k.name);
    EXPECT_GE(n.bubbles, k.bubbles) << k.name;
    EXPECT_GE(n.captions, k.captions) << k.name;
  }
}

} // namespace

}  // namespace CutscenePictureTest
