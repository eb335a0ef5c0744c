// Samples and their channels on the null output: what the mix holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioTestData.h"
#include "plat/Audio.h"

namespace AudioMixTest {

using namespace plat;
using namespace audiotest;

namespace {

constexpr uint32_t kRate = 22050;
constexpr double kToneHz = 441.0;     // 50 frames a period at 22050 Hz
constexpr uint32_t kPeriods44 = 2200; // frames of 44 whole periods

class SampleMix : public NullAudio {
 protected:
  // A looping mono sine sample of 0.8, one second long.
  uint32_t loopingSine(uint32_t maxPlaybacks = 1, uint32_t flags = 0) {
    return loadSample(makeWav(kRate, 1, 16, kRate, sine(kToneHz, kRate, 0.8f)), maxPlaybacks,
                      flags | AudioSampleFlag::Loop);
  }
  uint32_t playing(uint32_t sample) {
    const uint32_t channel = audioSampleGetChannel(sample);
    EXPECT_NE(channel, 0u);
    EXPECT_TRUE(audioChannelPlay(channel, false));
    return channel;
  }
};

struct VolumePanCase {
  float volume;
  float pan;
  double left;   // expected amplitude per output channel
  double right;
};

TEST_F(SampleMix, ASineAppearsAtItsFrequencyWithTheSetVolumeAndPan) {
  const VolumePanCase cases[] = {
      {1.0f, 0.0f, 0.8, 0.8},  {0.5f, 0.0f, 0.4, 0.4},  {0.5f, -0.5f, 0.4, 0.2},
      {1.0f, 1.0f, 0.0, 0.8},  {1.0f, -1.0f, 0.8, 0.0}, {0.25f, 0.75f, 0.05, 0.2},
      {0.0f, 0.0f, 0.0, 0.0},
  };
  const uint32_t sample = loopingSine(1, AudioSampleFlag::OverPos);
  for (const VolumePanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    const uint32_t channel = audioSampleGetChannel(sample);  // takes over the one before
    ASSERT_NE(channel, 0u);
    ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Volume, c.volume));
    ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Pan, c.pan));
    ASSERT_TRUE(audioChannelPlay(channel, false));
    const std::vector<float> mix = mixFrames(kPeriods44);
    const std::vector<float> left = channelOf(mix, 0, 0, kPeriods44);
    const std::vector<float> right = channelOf(mix, 1, 0, kPeriods44);
    EXPECT_NEAR(sineAmplitude(left), c.left, 0.002);
    EXPECT_NEAR(sineAmplitude(right), c.right, 0.002);
    if (c.left > 0.0) {
      EXPECT_NEAR(crossingFrequency(left, kRate), kToneHz, 1.0);
    }
    if (c.right > 0.0) {
      EXPECT_NEAR(crossingFrequency(right, kRate), kToneHz, 1.0);
    }
  }
}

TEST_F(SampleMix, TheMixIsTheSameOnEveryRun) {
  auto run = [this] {
    const uint32_t sample = loopingSine();
    const uint32_t channel = playing(sample);
    audioChannelSetAttribute(channel, AudioAttrib::Freq, 30000.0f);
    audioChannelSlideAttribute(channel, AudioAttrib::Pan, 0.7f, 40);
    std::vector<float> mix = mixFrames(3000);
    audioSampleFree(sample);
    return mix;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(SampleMix, TheFrequencyAttributeChangesThePitch) {
  const uint32_t channel = playing(loopingSine());
  const struct {
    float freq;
    double heard;  // Hz of the tone in the mix
    float reported;
  } cases[] = {{44100.0f, 882.0, 44100.0f}, {11025.0f, 220.5, 11025.0f}, {33075.0f, 661.5, 33075.0f},
               {0.0f, 441.0, 22050.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freq);
    ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Freq, c.freq));
    float reported = 0;
    ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Freq, reported));
    EXPECT_EQ(reported, c.reported);
    const std::vector<float> mix = mixFrames(4400);
    EXPECT_NEAR(crossingFrequency(channelOf(mix, 0, 0, 4400), kRate), c.heard, c.heard * 0.01);
    EXPECT_NEAR(sineAmplitude(channelOf(mix, 0, 0, 4400)), 0.8, 0.02);
  }
}

class SampleMixAt44100 : public SampleMix {
 protected:
  SampleMixAt44100() : SampleMix() { rate_ = 44100; }
};

TEST_F(SampleMixAt44100, ASampleKeepsItsPitchAtAnotherOutputRate) {
  playing(loopingSine());
  const std::vector<float> mix = mixFrames(8800);
  const std::vector<float> left = channelOf(mix, 0, 0, 8800);
  EXPECT_NEAR(crossingFrequency(left, 44100), kToneHz, 1.0);
  EXPECT_NEAR(sineAmplitude(left), 0.8, 0.01);
}

TEST_F(SampleMix, AVolumeSlideToANegativeTargetEndsTheChannelAtTheSlidesEnd) {
  const uint32_t sample = loopingSine();
  const uint32_t channel = playing(sample);
  ASSERT_TRUE(audioChannelSlideAttribute(channel, AudioAttrib::Volume, -0.001f, 100));  // 2205 frames
  EXPECT_TRUE(audioChannelIsSliding(channel, AudioAttrib::Volume));
  const std::vector<float> mix = mixFrames(2204);
  EXPECT_EQ(audioChannelIsActive(channel), AudioActive::Playing);
  // The volume falls linearly: full at the start, half in the middle, nearly none at the end.
  EXPECT_NEAR(sineAmplitude(channelOf(mix, 0, 0, 50)), 0.8 * (1 - 25.0 / 2205), 0.01);
  EXPECT_NEAR(sineAmplitude(channelOf(mix, 0, 1078, 1128)), 0.4, 0.01);
  EXPECT_LT(sineAmplitude(channelOf(mix, 0, 2154, 2204)), 0.02);
  EXPECT_GT(sineAmplitude(channelOf(mix, 0, 2154, 2204)), 0.0);

  mixFrames(1);
  EXPECT_EQ(audioChannelIsActive(channel), AudioActive::Stopped);
  EXPECT_EQ(audioErrorGetCode(), AudioError::Handle) << "a stopped sample channel is freed";
  EXPECT_EQ(audioSampleGetChannels(sample), 0);
  const std::vector<float> after = mixFrames(200);
  EXPECT_EQ(after, std::vector<float>(400, 0.0f));
}

TEST_F(SampleMix, SlidesWithoutAStopAndSlidesOfAChannelThatIsNotPlaying) {
  const uint32_t sample = loopingSine(2);
  const uint32_t channel = playing(sample);
  ASSERT_TRUE(audioChannelSlideAttribute(channel, AudioAttrib::Volume, 0.0f, 10));
  ASSERT_TRUE(audioChannelSlideAttribute(channel, AudioAttrib::Freq, 44100.0f, 10));
  mixFrames(219);  // 10 ms are 220 frames
  float value = -1;
  EXPECT_TRUE(audioChannelIsSliding(channel, AudioAttrib::Volume));
  mixFrames(1);
  EXPECT_FALSE(audioChannelIsSliding(channel, AudioAttrib::Volume));
  EXPECT_FALSE(audioChannelIsSliding(channel, AudioAttrib::Freq));
  EXPECT_EQ(audioChannelIsActive(channel), AudioActive::Playing) << "a slide to 0 does not stop";
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Volume, value));
  EXPECT_EQ(value, 0.0f);
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Freq, value));
  EXPECT_EQ(value, 44100.0f);

  // A channel that never started slides on the output's time too, and a fade
  // to silence frees it.
  const uint32_t waiting = audioSampleGetChannel(sample);
  ASSERT_TRUE(audioChannelSlideAttribute(waiting, AudioAttrib::Volume, -0.001f, 10));
  mixFrames(219);
  EXPECT_EQ(audioChannelIsActive(waiting), AudioActive::Paused);
  mixFrames(1);
  EXPECT_EQ(audioChannelIsActive(waiting), AudioActive::Stopped);

  // A slide of no time acts at once; setting the attribute ends a slide.
  ASSERT_TRUE(audioChannelSlideAttribute(channel, AudioAttrib::Pan, 2.0f, 0));
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Pan, value));
  EXPECT_EQ(value, 1.0f);
  ASSERT_TRUE(audioChannelSlideAttribute(channel, AudioAttrib::Pan, -1.0f, 1000));
  ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Pan, 0.25f));
  EXPECT_FALSE(audioChannelIsSliding(channel, AudioAttrib::Pan));
  mixFrames(100);
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Pan, value));
  EXPECT_EQ(value, 0.25f);
  ASSERT_TRUE(audioChannelSlideAttribute(channel, AudioAttrib::Volume, -0.001f, 0));
  EXPECT_EQ(audioChannelIsActive(channel), AudioActive::Stopped);
}

TEST_F(SampleMix, AThirdPlayOfASampleWithTwoPlaybacksOverridesTheOldest) {
  const uint32_t sample = loopingSine(2, AudioSampleFlag::OverPos);
  const uint32_t first = playing(sample);
  mixFrames(100);
  const uint32_t second = playing(sample);
  mixFrames(100);
  const uint32_t third = playing(sample);
  EXPECT_EQ(audioChannelIsActive(first), AudioActive::Stopped);
  EXPECT_EQ(audioErrorGetCode(), AudioError::Handle);
  EXPECT_EQ(audioChannelIsActive(second), AudioActive::Playing);
  EXPECT_EQ(audioChannelIsActive(third), AudioActive::Playing);
  EXPECT_EQ(audioSampleGetChannels(sample), 2);
  // The one furthest along goes next, even before a newer one that has not started.
  const uint32_t waiting = audioSampleGetChannel(sample);
  EXPECT_EQ(audioChannelIsActive(second), AudioActive::Stopped);
  EXPECT_EQ(audioChannelIsActive(waiting), AudioActive::Paused);
  EXPECT_EQ(audioChannelIsActive(third), AudioActive::Playing);

  // Without the flag the sample refuses a third channel.
  const uint32_t plain = loopingSine(2);
  playing(plain);
  playing(plain);
  EXPECT_EQ(audioSampleGetChannel(plain), 0u);
  EXPECT_EQ(audioErrorGetCode(), AudioError::NoChan);
}

TEST_F(SampleMix, ASamplePlaysOnceToItsEndAndItsChannelIsFreed) {
  // 1000 frames of a constant, 8-bit stereo.
  const uint32_t sample = loadSample(makeWav(kRate, 2, 8, 1000, [](uint32_t, uint32_t c) { return c ? -0.5f : 0.5f; }),
                                     1, 0);
  AudioSampleInfo info;
  ASSERT_TRUE(audioSampleGetInfo(sample, info));
  EXPECT_EQ(info.freq, kRate);
  EXPECT_EQ(info.length, 4000u);
  EXPECT_EQ(info.channels, 2u);
  EXPECT_EQ(info.originalBits, 8u);
  EXPECT_EQ(info.maxPlaybacks, 1u);

  const uint32_t channel = playing(sample);
  EXPECT_EQ(audioChannelGetLength(channel), 4000);
  mixFrames(300);
  EXPECT_EQ(audioChannelGetPosition(channel), 1200);
  const std::vector<float> mix = mixFrames(800);
  EXPECT_NEAR(mix[2 * 699], 0.5f, 0.01f);
  EXPECT_NEAR(mix[2 * 699 + 1], -0.5f, 0.01f);
  EXPECT_EQ(mix[2 * 700], 0.0f);
  EXPECT_EQ(audioChannelIsActive(channel), AudioActive::Stopped);
  EXPECT_EQ(audioSampleGetChannels(sample), 0);

  // Restart and position on a new channel.
  const uint32_t again = playing(sample);
  ASSERT_TRUE(audioChannelSetPosition(again, 3999));  // rounds down to frame 999
  EXPECT_EQ(audioChannelGetPosition(again), 3996);
  EXPECT_FALSE(audioChannelSetPosition(again, 4004));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Position);
  ASSERT_TRUE(audioChannelPlay(again, true));
  EXPECT_EQ(audioChannelGetPosition(again), 0);
}

TEST_F(SampleMix, GlobalVolumesScaleSamplesAndStreamsApart) {
  playing(loopingSine());
  const std::vector<uint8_t> file = makeWav(kRate, 1, 16, kRate, sine(kToneHz * 2, kRate, 0.15f));  // the sum stays unclipped
  const uint32_t stream = audioStreamCreate(file.data(), file.size(), AudioStreamFlag::Loop);
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(audioChannelPlay(stream, true));
  auto levels = [] {
    const std::vector<float> mix = mixFrames(kPeriods44);
    // Over whole periods the two tones do not mix in the energy: the measure is sqrt(a^2 + b^2).
    return sineAmplitude(channelOf(mix, 0, 0, kPeriods44));
  };
  const double both = levels();
  EXPECT_NEAR(both, std::sqrt(0.8 * 0.8 + 0.15 * 0.15), 0.005);
  ASSERT_TRUE(audioSetConfig(AudioConfig::GlobalSampleVolume, 5000));
  EXPECT_NEAR(levels(), std::sqrt(0.4 * 0.4 + 0.15 * 0.15), 0.005);
  ASSERT_TRUE(audioSetConfig(AudioConfig::GlobalStreamVolume, 0));
  EXPECT_NEAR(levels(), 0.4, 0.005);
  ASSERT_TRUE(audioSetConfig(AudioConfig::GlobalSampleVolume, 0));
  EXPECT_EQ(levels(), 0.0);
  EXPECT_EQ(audioGetConfig(AudioConfig::GlobalStreamVolume), 0u);
  ASSERT_TRUE(audioSetConfig(AudioConfig::GlobalMusicVolume, 6250));
  EXPECT_EQ(audioGetConfig(AudioConfig::GlobalMusicVolume), 6250u);
}

TEST_F(SampleMix, PauseHaltsTheMixAndStartResumesIt) {
  const uint32_t channel = playing(loopingSine());
  mixFrames(100);
  const int64_t at = audioChannelGetPosition(channel);
  ASSERT_TRUE(audioPause());
  EXPECT_EQ(mixFrames(500), std::vector<float>(1000, 0.0f));
  EXPECT_EQ(audioChannelGetPosition(channel), at);
  EXPECT_EQ(audioChannelIsActive(channel), AudioActive::Playing);
  ASSERT_TRUE(audioStart());
  const std::vector<float> mix = mixFrames(kPeriods44);
  EXPECT_NEAR(sineAmplitude(channelOf(mix, 0, 0, kPeriods44)), 0.8, 0.002);
  EXPECT_EQ(audioChannelGetPosition(channel), at + 2 * kPeriods44);
}

TEST_F(SampleMix, StopEndsEveryChannelUntilTheNextStart) {
  const uint32_t sample = loopingSine(3);
  const uint32_t a = playing(sample);
  const uint32_t b = playing(sample);
  const std::vector<uint8_t> file = makeWav(kRate, 1, 16, kRate, sine(kToneHz, kRate, 0.5f));
  const uint32_t stream = audioStreamCreate(file.data(), file.size(), AudioStreamFlag::Loop);
  ASSERT_TRUE(audioChannelPlay(stream, true));
  mixFrames(100);
  ASSERT_TRUE(audioStop());
  EXPECT_EQ(audioChannelIsActive(a), AudioActive::Stopped);
  EXPECT_EQ(audioChannelIsActive(b), AudioActive::Stopped);
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);
  EXPECT_EQ(audioChannelGetPosition(stream), 200) << "a stopped stream keeps its position";
  ASSERT_TRUE(audioStart());
  EXPECT_EQ(mixFrames(300), std::vector<float>(600, 0.0f));
  // A stream played on without restart goes on where it stopped.
  ASSERT_TRUE(audioChannelPlay(stream, false));
  mixFrames(10);
  EXPECT_EQ(audioChannelGetPosition(stream), 220);
}

TEST_F(SampleMix, SeventeenFullScaleTonesAreTurnedDownBelowFullScaleAndAQuietToneAfterThemIsUnchanged) {
  // A tone of 0.8 alone, below the limiter's threshold.
  const uint32_t quietSample = loopingSine(1);
  const uint32_t quiet = playing(quietSample);
  const std::vector<float> before = mixFrames(kPeriods44);
  EXPECT_NEAR(sineAmplitude(channelOf(before, 0, 0, kPeriods44)), 0.8, 0.002);
  ASSERT_TRUE(audioChannelStop(quiet));

  // Sixteen channels and a stream of one full-scale tone, in phase: a sum of 17.
  const std::vector<uint8_t> full = makeWav(kRate, 1, 16, kRate, sine(kToneHz, kRate, 1.0f));
  const uint32_t loud = loadSample(full, 16, AudioSampleFlag::Loop);
  std::vector<uint32_t> channels;
  for (int k = 0; k < 16; ++k) channels.push_back(audioSampleGetChannel(loud));
  const uint32_t stream = audioStreamCreate(full.data(), full.size(), AudioStreamFlag::Loop);
  ASSERT_NE(stream, 0u);
  channels.push_back(stream);
  for (uint32_t channel : channels) ASSERT_TRUE(audioChannelPlay(channel, false));
  const std::vector<float> mix = mixFrames(kRate);
  float peak = 0.0f;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, kAudioMixCeiling);
  EXPECT_GT(peak, 0.95f);
  // Turned down as a whole, not cut into a square wave (whose measure here
  // would be 1.35 and more): the same tone at the ceiling.
  const std::vector<float> left = channelOf(mix, 0, kRate / 2, kRate / 2 + kPeriods44);
  EXPECT_NEAR(sineAmplitude(left), 0.98, 0.01);
  EXPECT_NEAR(crossingFrequency(left, kRate), kToneHz, 1.0);

  // Half a second after they stop the quiet tone sounds as it did before them.
  for (uint32_t channel : channels) ASSERT_TRUE(audioChannelStop(channel));
  mixFrames(kRate / 2);
  const uint32_t again = playing(quietSample);
  ASSERT_TRUE(audioChannelPlay(again, true));
  EXPECT_EQ(mixFrames(kPeriods44), before);
}

TEST_F(SampleMix, AnUpdateMixesItsLengthOnTheNullOutput) {
  const uint32_t channel = playing(loopingSine());
  ASSERT_TRUE(audioUpdate(100));
  EXPECT_EQ(audioChannelGetPosition(channel), 2 * 2205);
  ASSERT_TRUE(audioUpdate(5000));  // counts as one second
  EXPECT_EQ(audioChannelGetPosition(channel), 2 * 2205);  // a whole loop later
  const float cpu = audioGetCPU();
  EXPECT_GE(cpu, 0.0f);
  EXPECT_LT(cpu, 100.0f);
}

} // namespace

}  // namespace AudioMixTest
