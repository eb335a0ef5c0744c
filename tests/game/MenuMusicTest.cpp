// The loading steps over the data that the build writes beside the program,
// heard through the null output: the menu music plays from step 4 on and
// loops; a jingle plays once; an overlay stack that goes fades the music out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "overlays/OverlayStack.h"
#include "plat/Audio.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/NullMixPeak.h"
#include "support/ScopedEnv.h"

namespace MenuMusicTest {

namespace {

class MenuMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Qel>();
    root = std::make_unique<MyGlobal>();
    root->initPreLoader();
    loader = static_cast<Loader*>(root->contextManager->pFirstChild);
  }
  void TearDown() override {
    root.reset();
    engine.reset();
  }
  void stepTo(int32_t last) {
    while (loader->currentStep < last) loader->loadStuff(false);
  }
  double peakOf(double seconds) { return nullMixPeak(seconds); }

  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  TestDataFolder data;
  std::unique_ptr<Qel> engine;
  std::unique_ptr<MyGlobal> root;
  Loader* loader = nullptr;
};

TEST_F(MenuMusicTest, TheMenuMusicPlaysFromStep4OnAndLoopsAJinglePlaysOnce) {
  stepTo(3);
  EXPECT_EQ(peakOf(0.5), 0.0) << "nothing plays before step 4";
  stepTo(4);
  auto* menu = dynamic_cast<SoundStream*>(qel->pResourceManager->find(false, u"musicMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, menu);
  EXPECT_GT(peakOf(0.5), 0.01);
  // A tune lasts at most 16 seconds: after that the loop is still heard.
  peakOf(16.0);
  EXPECT_GT(peakOf(1.0), 0.01) << "the menu music loops";

  stepTo(15);
  auto* gameOver = dynamic_cast<SoundStream*>(qel->pResourceManager->find(false, u"soundGameOver"));
  ASSERT_NE(gameOver, nullptr);
  qel->pQelAudio->setMusic(gameOver);
  EXPECT_GT(peakOf(0.5), 0.01);
  // A jingle lasts at most 5 seconds.
  peakOf(5.0);
  EXPECT_EQ(peakOf(1.0), 0.0) << "the jingle played once";
}

// The story overlays end with the music sliding out.
TEST_F(MenuMusicTest, TheMusicFadesOutOverOneSecondWhenAnOverlayStackGoes) {
  stepTo(4);
  QelAudio& audio = *qel->pQelAudio;
  ASSERT_NE(audio.pCurrentMusic, nullptr);
  const double full = peakOf(0.25);
  ASSERT_GT(full, 0.0);
  OverlayStack stack;
  stack.onDeactivate(true);
  EXPECT_EQ(audio.pCurrentMusic, nullptr);
  // Quieter through the second, silent from its end on.
  const double firstHalf = peakOf(0.45);
  const double secondHalf = peakOf(0.45);
  EXPECT_GT(secondHalf, 0.0);
  EXPECT_LT(secondHalf, firstHalf);
  peakOf(0.1);
  EXPECT_EQ(peakOf(0.5), 0.0);
}

} // namespace

}  // namespace MenuMusicTest
