// Reference pictures of the five intro cutscenes over the program's data, each
// played on the fixed step of 1/60 s from its start to a moment of its own:
// the first's pointer bubble on the solar system, the burger stand beside the
// ship's talk, the battleship's close-up under its caption, the fourth's
// feathers (drawn from a seeded game generator, so alike in two runs) and the
// dark Earth under the fifth's caption.
#include <gtest/gtest.h>

#include <string>

#include "base/GameRandom.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "engine/Qel.h"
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
};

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

} // namespace

}  // namespace CutscenePictureTest
