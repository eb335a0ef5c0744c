// Reference pictures of waves 12, 96, 22, 28 and 60 as a solo game's client
// draws them over the program's data: the curtains' groups fanning out to
// both sides, in variant 0's morblings and Morblets and the later variant's
// egg layers and zappers at the wider zoom; a swimmer bent along its zigzag;
// five columns standing on the middle line over the danger strip; and the
// U's twelve columns on its two arms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/GameRandom.h"
#include "engine/ContextBlender.h"
#include "game/ProgramDataFixture.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace MarchAndCurtainGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

class MarchAndCurtainGolden : public programdata::ProgramDataTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

// The seconds of play before the picture.
double secondsInto(int32_t wave) {
  switch (wave) {
    case 22: return 7.0;
    case 28: return 4.0;
    default: return 5.0;
  }
}

TEST_P(MarchAndCurtainGolden, TheWaveInPlay) {
  const int32_t wave = GetParam();
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  gameRandomSeed = 20261230u;
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  h->asServer([&] { h->serverRoot()->getGameController()->setWave(wave); });
  ASSERT_TRUE(h->runUntil([&] { return client->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 30 * 60));
  // The ship kept low, holding its fire.
  WavePilot pilot(*h);
  pilot.bFire = false;
  pilot.flyUntil([] { return false; }, int(secondsInto(wave) / kStep));
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "wave" + std::to_string(wave) + "_march", img));
}

INSTANTIATE_TEST_SUITE_P(Waves, MarchAndCurtainGolden, ::testing::Values(12, 96, 22, 28, 60),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace MarchAndCurtainGoldenTest
