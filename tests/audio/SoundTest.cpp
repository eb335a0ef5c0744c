// Sounds and their channels: pitch, repeat limits, volume and frequency, and
// the sample's life across device losses and purges.

#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "base/GameRandom.h"
#include "file/FileManager.h"
#include "plat/Audio.h"

namespace SoundTest {

using namespace audiotest;

namespace {

class Sounds : public EngineAudio {
 protected:
  // A one-second tone.
  Sound* tone(uint32_t maxPlaybacks = 1, uint32_t flags = 0) {
    return makeSound(toneFile("tone" + std::to_string(++files) + ".wav", kRate), flags, maxPlaybacks);
  }
  // The frequency heard over the next 44 periods (of the plain tone).
  static double heardFrequency() { return crossingFrequency(channelOf(mixFrames(kPeriods44), 0, 0, kPeriods44), kRate); }
  int files = 0;
};

// The game random generator's next draw from that seed, as the play draws it.
float drawFrom(uint32_t seed) { return float((seed * 214013u + 2531011u) >> 16) / 65536.0f; }

TEST_F(Sounds, PlayDrawsItsPitchFromTheGameRandomGenerator) {
  struct Case {
    float pitchMin, pitchMax;
    uint32_t seed;
  } const cases[] = {{0.0f, 0.0f, 1}, {-0.2f, 0.4f, 7}, {-0.2f, 0.4f, 40000}, {0.5f, 0.5f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitchMin << ".." << c.pitchMax << " seed " << c.seed);
    Sound* sound = tone();
    sound->pitchMin = c.pitchMin;
    sound->pitchMax = c.pitchMax;
    gameRandomSeed = c.seed;
    sound->play();
    EXPECT_EQ(gameRandomSeed, c.seed * 214013u + 2531011u) << "one step of the generator";
    const double factor = 1.0 + c.pitchMin + drawFrom(c.seed) * (c.pitchMax - c.pitchMin);
    EXPECT_NEAR(heardFrequency(), kToneHz * factor, 1.5);
    plat::audioSampleFree(sound->pSample);  // silence it for the next case
  }
}

TEST_F(Sounds, PlayAtFrequencyTakesAFactorOrAboveOneHundredAFrequency) {
  struct Case {
    float factor;
    double hz;  // of the 441 Hz tone recorded at 22050 Hz
  } const cases[] = {{22050.0f, 441.0}, {44100.0f, 882.0}, {0.5f, 220.5}, {1.5f, 661.5}, {-1.0f, 441.0}};
  Sound* sound = tone(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    sound->playAtFrequency(c.factor);  // takes over the one before
    EXPECT_NEAR(heardFrequency(), c.hz, 1.0);
  }
}

TEST_F(Sounds, ASoundStartsAgainOnlyAfterItsRepeatInterval) {
  Sound* sound = tone(5);
  sound->minRepeatInterval = 0.1;
  sound->play();
  const double first = sound->lastPlayTime;
  EXPECT_DOUBLE_EQ(first, engine->getTime());
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 1);
  advance(0.05);
  sound->play();
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 1);
  EXPECT_DOUBLE_EQ(sound->lastPlayTime, first);
  advance(0.07);
  sound->play();
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 2);
  EXPECT_NEAR(sound->lastPlayTime - first, 0.12, 1e-9);
}

TEST_F(Sounds, AFifthPlayOfALoopWithFourPlaybacksTakesOverTheOldest) {
  Sound* sound = tone(4, Sound::FLAG_LOOP);
  for (int k = 0; k < 4; ++k) {
    sound->play();
    mixFrames(100);
    advance(0.01);
  }
  ASSERT_EQ(plat::audioSampleGetChannels(sound->pSample), 4);
  plat::AudioSampleInfo info;
  ASSERT_TRUE(plat::audioSampleGetInfo(sound->pSample, info));
  EXPECT_NE(info.flags & plat::AudioSampleFlag::OverPos, 0u) << "a new playback takes over the one furthest along";
  sound->play();
  EXPECT_DOUBLE_EQ(sound->lastPlayTime, engine->getTime()) << "not refused";
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 4);
}

TEST_F(Sounds, ADroppedPlayLeavesTheSoundThatPlaysAlone) {
  // Every playback of the sample is taken: a play that is dropped must not
  // take one over.
  Sound* sound = tone(1);
  sound->minRepeatInterval = 0.5;
  sound->play();
  mixFrames(kPeriods44);
  advance(0.1);
  sound->play();
  sound->playAtFrequency(2.0f);
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 1);
  const std::vector<float> mix = mixFrames(kPeriods44);
  EXPECT_NEAR(levelOf(mix, 0, kPeriods44).left, kToneAmplitude, 0.002);
  EXPECT_NEAR(crossingFrequency(channelOf(mix, 0, 0, kPeriods44), kRate), kToneHz, 1.0);
}

TEST_F(Sounds, ChannelVolumesAreClampedAndAFadeToSilenceEndsThePlayback) {
  Sound* sound = tone(3);
  SoundChannel loud(sound);
  loud.setVolume(1.7f, 0.0);
  float volume = 0.0f;
  ASSERT_TRUE(plat::audioChannelGetAttribute(loud.pChannel, plat::AudioAttrib::Volume, volume));
  EXPECT_EQ(volume, 1.0f);

  // A slide of under a millisecond is none: the volume is there at once.
  SoundChannel quick(sound);
  quick.setVolume(0.3f, 0.0009);
  ASSERT_TRUE(plat::audioChannelGetAttribute(quick.pChannel, plat::AudioAttrib::Volume, volume));
  EXPECT_FLOAT_EQ(volume, 0.3f);

  SoundChannel fading(sound);
  ASSERT_TRUE(plat::audioChannelPlay(fading.pChannel, false));
  fading.setVolume(0.0f, 0.25);
  EXPECT_TRUE(plat::audioChannelIsSliding(fading.pChannel, plat::AudioAttrib::Volume));
  mixFrames(kRate / 8);  // half of the 250 ms
  ASSERT_TRUE(plat::audioChannelGetAttribute(fading.pChannel, plat::AudioAttrib::Volume, volume));
  EXPECT_NEAR(volume, 0.5f, 0.01f);
  mixFrames(kRate / 8 + 10);
  EXPECT_EQ(plat::audioChannelIsActive(fading.pChannel), plat::AudioActive::Stopped);

  // A channel that was not released stops when it goes.
  const uint32_t handle = loud.pChannel;
  ASSERT_TRUE(plat::audioChannelPlay(handle, false));
  { SoundChannel gone(sound); ASSERT_TRUE(plat::audioChannelPlay(gone.pChannel, false)); }
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 2);  // loud and quick
}

TEST_F(Sounds, AFrequencySlideReachesItsTargetOverTheSlideTime) {
  Sound* sound = tone(1, Sound::FLAG_LOOP);
  SoundChannel channel(sound);
  channel.setFrequencyScale(1.0f, 0.0);
  channel.setFrequencyScale(2.0f, 1.0);
  mixFrames(kRate);
  float hz = 0.0f;
  ASSERT_TRUE(plat::audioChannelGetAttribute(channel.pChannel, plat::AudioAttrib::Freq, hz));
  EXPECT_FLOAT_EQ(hz, 2.0f * kRate);
  EXPECT_FALSE(plat::audioChannelIsSliding(channel.pChannel, plat::AudioAttrib::Freq));
}

TEST_F(Sounds, ADeviceLossFreesTheSampleAndTheNextPlayLoadsItAgain) {
  const int32_t before = residentSoundBytes;
  Sound* sound = tone(2, Sound::FLAG_LOOP);
  EXPECT_FALSE(sound->isLoaded());
  sound->play();
  ASSERT_TRUE(sound->isLoaded());
  EXPECT_EQ(sound->info.length, 2 * kRate);
  EXPECT_EQ(sound->info.flags, plat::AudioSampleFlag::Loop | plat::AudioSampleFlag::OverPos |
                                   plat::AudioSampleFlag::Vam);
  EXPECT_EQ(sound->info.maxPlaybacks, 2u);
  EXPECT_EQ(residentSoundBytes, before + int32_t(2 * kRate));

  engine->changeQELmode(MODE_FROZEN);
  EXPECT_FALSE(sound->isLoaded());
  EXPECT_EQ(residentSoundBytes, before);
  engine->changeQELmode(MODE_OK);

  sound->play();
  ASSERT_TRUE(sound->isLoaded());
  EXPECT_NEAR(levelOf(mixFrames(kPeriods44), 0, kPeriods44).left, kToneAmplitude, 0.002);
}

TEST_F(Sounds, APurgeFreesOnlyASampleWithNoChannel) {
  Sound* sound = tone(1);
  sound->play();
  sound->purge();
  EXPECT_TRUE(sound->isLoaded()) << "it still plays";
  mixFrames(kRate + 100);  // past its end
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 0);
  sound->purge();
  EXPECT_FALSE(sound->isLoaded());
}

TEST_F(Sounds, ASoundKeepsTheFileSourceItWasMadeWith) {
  // Made while files came from disk; by the time it loads, they come from the
  // (empty) archives.
  Sound* sound = tone();
  EXPECT_TRUE(sound->bSavedForceDisk);
  EXPECT_FALSE(engine->pFileManager->bForceDisk);
  sound->recreateSound();
  EXPECT_TRUE(sound->isLoaded());
  EXPECT_FALSE(engine->pFileManager->bForceDisk);
}

} // namespace

}  // namespace SoundTest
