// The device list, the information record, and the real output on SDL's
// dummy audio driver (its thread runs the callback without a sound card).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/AudioTestData.h"
#include "plat/Audio.h"

namespace AudioDeviceTest {

using namespace plat;
using namespace audiotest;

namespace {

TEST(AudioDevices, AHeadlessRunListsTheSilentAndTheNullOutput) {
  ScopedEnv headless("ZK5_HEADLESS", "1");
  AudioDeviceInfo info;
  ASSERT_TRUE(audioGetDeviceInfo(0, info));
  EXPECT_EQ(info.name, "No sound");
  EXPECT_EQ(info.driver, "");
  EXPECT_EQ(info.flags, AudioDeviceFlag::Enabled);
  ASSERT_TRUE(audioGetDeviceInfo(1, info));
  EXPECT_EQ(info.flags, AudioDeviceFlag::Enabled | AudioDeviceFlag::Default);
  EXPECT_FALSE(audioGetDeviceInfo(2, info));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Device);
  EXPECT_FALSE(audioGetDeviceInfo(-1, info));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Device);

  // The default device is device 1; the record shows what was asked for.
  ASSERT_TRUE(audioInit(-1, 44100, kAudioInit3D));
  ASSERT_TRUE(audioGetDeviceInfo(1, info));
  EXPECT_EQ(info.flags, AudioDeviceFlag::Enabled | AudioDeviceFlag::Default | AudioDeviceFlag::Init);
  ASSERT_TRUE(audioGetDeviceInfo(0, info));
  EXPECT_EQ(info.flags, AudioDeviceFlag::Enabled);
  AudioInfo record;
  ASSERT_TRUE(audioGetInfo(record));
  EXPECT_EQ(record.freq, 44100u);
  EXPECT_EQ(record.initflags, kAudioInit3D);
  EXPECT_EQ(record.flags, 0x10u | 0x20u | 0x100u | 0x200u | 0x400u | 0x800u);
  EXPECT_EQ(record.speakers, 2u);
  EXPECT_LE(record.minrate, 11025u);
  EXPECT_GE(record.maxrate, 44100u);
  EXPECT_FALSE(record.eax);
  ASSERT_TRUE(audioFree());
  ASSERT_TRUE(audioGetDeviceInfo(1, info));
  EXPECT_EQ(info.flags & AudioDeviceFlag::Init, 0u);
  EXPECT_GE(audioGetVersion(), 0x02040A08u);
}

TEST(AudioDevices, TheSilentDeviceMixesLikeTheNullOutput) {
  ScopedEnv headless("ZK5_HEADLESS", nullptr);
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(audioInit(0, 22050, 0));
  AudioDeviceInfo info;
  ASSERT_TRUE(audioGetDeviceInfo(0, info));
  EXPECT_EQ(info.flags, AudioDeviceFlag::Enabled | AudioDeviceFlag::Init);
  const uint32_t channel =
      audioSampleGetChannel(loadSample(makeWav(22050, 1, 16, 22050, sine(441.0, 22050, 0.5f)), 1, 0));
  ASSERT_TRUE(audioChannelPlay(channel, false));
  const std::vector<float> mix = mixFrames(2200);
  EXPECT_NEAR(sineAmplitude(channelOf(mix, 1, 0, 2200)), 0.5, 0.002);
  ASSERT_TRUE(audioFree());
}

int64_t positionAfterWaiting(uint32_t channel, int64_t above) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int64_t position = audioChannelGetPosition(channel);
  while (position <= above && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    position = audioChannelGetPosition(channel);
  }
  return position;
}

TEST(AudioDevices, TheRealOutputMixesOnItsOwnThread) {
  ScopedEnv headless("ZK5_HEADLESS", nullptr);
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDeviceInfo info;
  ASSERT_TRUE(audioGetDeviceInfo(1, info)) << "SDL's dummy audio driver did not start";
  EXPECT_EQ(info.name, "Default");
  EXPECT_EQ(info.driver, "dummy");
  EXPECT_EQ(info.flags, AudioDeviceFlag::Enabled | AudioDeviceFlag::Default);

  ASSERT_TRUE(audioInit(-1, 22050, 0)) << audioErrorGetCode();
  AudioInfo record;
  ASSERT_TRUE(audioGetInfo(record));
  EXPECT_GT(record.latency, 0u);
  float buffer[2];
  EXPECT_FALSE(audioNullMix(buffer, 1));
  EXPECT_EQ(audioErrorGetCode(), AudioError::NotAvail);
  EXPECT_TRUE(audioUpdate(100)) << "nothing to do: the output's thread mixes";

  const uint32_t sample =
      loadSample(makeWav(22050, 1, 16, 22050, sine(441.0, 22050, 0.5f)), 1, AudioSampleFlag::Loop);
  const uint32_t channel = audioSampleGetChannel(sample);
  ASSERT_TRUE(audioChannelPlay(channel, false));
  const int64_t moved = positionAfterWaiting(channel, 0);
  EXPECT_GT(moved, 0) << "the output's thread never mixed";

  // Paused, the position holds still; started again it moves on.
  ASSERT_TRUE(audioPause());
  const int64_t held = audioChannelGetPosition(channel);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(audioChannelGetPosition(channel), held);
  ASSERT_TRUE(audioStart());
  EXPECT_NE(positionAfterWaiting(channel, held), held);
  ASSERT_TRUE(audioFree());
}

} // namespace

}  // namespace AudioDeviceTest
