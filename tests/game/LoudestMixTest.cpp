// The loudest scene the game can make, heard through the null output: every
// sound effect of the data on every channel it may have, all at full volume in
// the middle, over the music, with both volume settings at their top. The mix
// is turned down near full scale and never reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "plat/Audio.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedEnv.h"

namespace LoudestMixTest {

namespace {

TEST(LoudestMix, EveryEffectOnEveryChannelOverTheMusicStaysBelowFullScale) {
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  TestDataFolder data;
  auto engine = std::make_unique<Qel>();
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
  while (loader->currentStep < Loader::STEP_COUNT) loader->loadStuff(false);

  GameConfiguration& c = theGlobal->gameConfiguration;
  c.bMuteAudio = false;
  c.soundVolume = 24;
  c.musicVolume = 24;
  theGlobal->applySoundSettings(-1, -1);
  ASSERT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalSampleVolume), 10000u);
  ASSERT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalStreamVolume), 10000u);
  auto* music = dynamic_cast<SoundStream*>(qel->pResourceManager->find(true, u"musicMenu"));
  ASSERT_NE(music, nullptr);
  qel->pQelAudio->setMusic(music);

  int sounds = 0, channels = 0;
  for (BasicLink* child = theGlobal->resourceHolder->pFirstChild; child; child = child->pNext) {
    auto* sound = dynamic_cast<Sound*>(static_cast<QelBase*>(child));
    if (!sound) continue;
    sound->recreateSound();
    ASSERT_TRUE(sound->isLoaded());
    ++sounds;
    for (uint32_t k = 0; k < sound->maxPlaybacks; ++k) {
      const uint32_t channel = plat::audioSampleGetChannel(sound->pSample);
      ASSERT_NE(channel, 0u);
      ASSERT_TRUE(plat::audioChannelSetAttribute(channel, plat::AudioAttrib::Volume, 1.0f));
      ASSERT_TRUE(plat::audioChannelSetAttribute(channel, plat::AudioAttrib::Pan, 0.0f));
      ASSERT_TRUE(plat::audioChannelPlay(channel, false));
      ++channels;
    }
  }
  EXPECT_GT(sounds, 20);
  EXPECT_GT(channels, sounds);

  // The first second, when every effect sounds at once.
  const uint32_t frames = uint32_t(qel->pQelAudio->frequency);
  std::vector<float> mix(2 * size_t(frames));
  ASSERT_TRUE(plat::audioNullMix(mix.data(), frames));
  float peak = 0.0f;
  size_t turnedDown = 0;
  for (float v : mix) {
    peak = std::max(peak, std::fabs(v));
    if (std::fabs(v) > plat::kAudioMixThreshold) ++turnedDown;
  }
  EXPECT_LE(peak, plat::kAudioMixCeiling);
  // Not one sample at full scale, at the output's 16 bits either.
  EXPECT_LT(std::lrint(peak * 32767.0f), 32767);
  // The scene is loud indeed: the limiter works near its ceiling.
  EXPECT_GT(peak, 0.95f);
  EXPECT_GT(turnedDown, size_t(100));

  root.reset();
  engine.reset();
}

} // namespace

}  // namespace LoudestMixTest
