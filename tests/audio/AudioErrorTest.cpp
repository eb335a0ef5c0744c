// Error codes of the audio service, and damaged data thrown at its loaders.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

#include "audio/AudioTestData.h"
#include "plat/Audio.h"
#include "support/FuzzRun.h"

namespace AudioErrorTest {

using namespace plat;
using namespace audiotest;

namespace {

constexpr uint32_t kRate = 22050;

std::vector<uint8_t> toneWav() { return makeWav(kRate, 1, 16, 2000, sine(441.0, kRate, 0.5f)); }

TEST(AudioWithoutInit, CallsFailWithInitOrHandle) {
  ScopedEnv headless("ZK5_HEADLESS", "1");
  const std::vector<uint8_t> file = toneWav();
  AudioInfo info;
  EXPECT_EQ(audioSampleLoad(file.data(), file.size(), 1, 0), 0u);
  EXPECT_EQ(audioErrorGetCode(), AudioError::Init);
  EXPECT_EQ(audioStreamCreate(file.data(), file.size(), 0), 0u);
  EXPECT_EQ(audioErrorGetCode(), AudioError::Init);
  const struct {
    const char* call;
    std::function<bool()> run;
    int32_t code;
  } cases[] = {
      {"free", [] { return audioFree(); }, AudioError::Init},
      {"info", [&] { return audioGetInfo(info); }, AudioError::Init},
      {"pause", [] { return audioPause(); }, AudioError::Init},
      {"start", [] { return audioStart(); }, AudioError::Init},
      {"stop", [] { return audioStop(); }, AudioError::Init},
      {"update", [] { return audioUpdate(100); }, AudioError::Init},
      {"null mix", [] { return audioNullMix(nullptr, 0); }, AudioError::Init},
      {"play", [] { return audioChannelPlay(1, false); }, AudioError::Handle},
      {"set attribute", [] { return audioChannelSetAttribute(1, AudioAttrib::Volume, 1.0f); }, AudioError::Handle},
      {"channel count", [] { return audioSampleGetChannels(1) >= 0; }, AudioError::Handle},
      {"length", [] { return audioChannelGetLength(1) >= 0; }, AudioError::Handle},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.run()) << c.call;
    EXPECT_EQ(audioErrorGetCode(), c.code) << c.call;
  }
  // The configuration does not need the output.
  EXPECT_TRUE(audioSetConfig(AudioConfig::FollowDefaultDevice, 1));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Ok);
  EXPECT_FALSE(audioSetConfig(99, 1));
  EXPECT_EQ(audioErrorGetCode(), AudioError::IllType);
  EXPECT_FALSE(audioSetConfig(AudioConfig::GlobalSampleVolume, 10001));
  EXPECT_EQ(audioErrorGetCode(), AudioError::IllParam);
  EXPECT_EQ(audioGetConfig(99), UINT32_MAX);
  EXPECT_EQ(audioErrorGetCode(), AudioError::IllType);
}

TEST(AudioInit, DevicesRatesAndASecondInit) {
  ScopedEnv headless("ZK5_HEADLESS", "1");
  const struct {
    int32_t device;
    uint32_t rate;
    int32_t code;
    uint32_t opened;  // output rate when it opens
  } cases[] = {
      {-1, 22050, AudioError::Ok, 22050}, {1, 44100, AudioError::Ok, 44100}, {1, 11025, AudioError::Ok, 11025},
      {0, 22050, AudioError::Ok, 22050},  {0, 5, AudioError::Ok, 1000},      {0, 4000000, AudioError::Ok, 192000},
      {1, 500, AudioError::Format, 0},    {1, 200000, AudioError::Format, 0}, {2, 22050, AudioError::Device, 0},
      {-2, 22050, AudioError::Device, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << c.device << " at " << c.rate);
    const bool opened = audioInit(c.device, c.rate, 0);
    EXPECT_EQ(audioErrorGetCode(), c.code);
    EXPECT_EQ(opened, c.code == AudioError::Ok);
    if (!opened) continue;
    AudioInfo info;
    ASSERT_TRUE(audioGetInfo(info));
    EXPECT_EQ(info.freq, c.opened);
    EXPECT_FALSE(audioInit(0, 22050, 0));
    EXPECT_EQ(audioErrorGetCode(), AudioError::Already);
    EXPECT_TRUE(audioFree());
  }
}

class AudioErrors : public NullAudio {};

TEST_F(AudioErrors, BadHandlesAreRefusedWithHandle) {
  const std::vector<uint8_t> file = toneWav();
  const uint32_t sample = loadSample(file, 2, 0);
  const uint32_t stream = audioStreamCreate(file.data(), file.size(), 0);
  ASSERT_NE(stream, 0u);
  const uint32_t freed = audioSampleGetChannel(sample);
  ASSERT_TRUE(audioChannelStop(freed));
  const uint32_t freedSample = loadSample(file, 1, 0);
  const uint32_t orphan = audioSampleGetChannel(freedSample);
  ASSERT_TRUE(audioSampleFree(freedSample));

  float value = 0;
  AudioSampleInfo info;
  for (uint32_t bad : {0u, 0xDEADBEEFu, freed, orphan, sample}) {
    SCOPED_TRACE(bad);
    auto expectHandle = [](bool result) {
      EXPECT_FALSE(result);
      EXPECT_EQ(audioErrorGetCode(), AudioError::Handle);
    };
    expectHandle(audioChannelPlay(bad, true));
    expectHandle(audioChannelStop(bad));
    expectHandle(audioChannelSetPosition(bad, 0));
    expectHandle(audioChannelSetAttribute(bad, AudioAttrib::Freq, 0.0f));
    expectHandle(audioChannelGetAttribute(bad, AudioAttrib::Pan, value));
    expectHandle(audioChannelSlideAttribute(bad, AudioAttrib::Volume, 0.0f, 10));
    expectHandle(audioChannelIsSliding(bad, AudioAttrib::Volume));
    expectHandle(audioStreamFree(bad));
    EXPECT_EQ(audioChannelIsActive(bad), AudioActive::Stopped);
    EXPECT_EQ(audioChannelGetPosition(bad), -1);
    EXPECT_EQ(audioChannelGetLength(bad), -1);
    if (bad != sample) {
      expectHandle(audioSampleFree(bad));
      expectHandle(audioSampleGetInfo(bad, info));
      EXPECT_EQ(audioSampleGetChannel(bad), 0u);
      EXPECT_EQ(audioErrorGetCode(), AudioError::Handle);
    }
  }
  // A stream is no sample, and is freed only once.
  EXPECT_FALSE(audioSampleFree(stream));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Handle);
  EXPECT_TRUE(audioStreamFree(stream));
  EXPECT_FALSE(audioStreamFree(stream));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Handle);
  // Handles of an earlier initialisation stay dead in the next one.
  const uint32_t channel = audioSampleGetChannel(sample);
  ASSERT_TRUE(audioFree());
  ASSERT_TRUE(audioInit(-1, kRate, 0));
  const uint32_t next = loadSample(file, 1, 0);
  EXPECT_NE(next, sample);
  EXPECT_NE(next, channel);
  EXPECT_FALSE(audioChannelPlay(channel, false));
}

TEST_F(AudioErrors, BadAttributesAndArguments) {
  const std::vector<uint8_t> file = toneWav();
  const uint32_t channel = audioSampleGetChannel(loadSample(file, 1, 0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::function<bool()> run;
    int32_t code;
  } cases[] = {
      {"unknown attribute", [&] { return audioChannelSetAttribute(channel, 7, 1.0f); }, AudioError::IllType},
      {"attribute 0", [&] { return audioChannelSlideAttribute(channel, 0, 1.0f, 10); }, AudioError::IllType},
      {"not a number", [&] { return audioChannelSetAttribute(channel, AudioAttrib::Volume, nan); },
       AudioError::IllParam},
      {"sliding to not a number", [&] { return audioChannelSlideAttribute(channel, AudioAttrib::Pan, nan, 5); },
       AudioError::IllParam},
      {"negative rate", [&] { return audioChannelSetAttribute(channel, AudioAttrib::Freq, -5.0f); },
       AudioError::IllParam},
      {"sliding to a negative rate", [&] { return audioChannelSlideAttribute(channel, AudioAttrib::Freq, -1.0f, 5); },
       AudioError::IllParam},
      {"null mix buffer", [] { return audioNullMix(nullptr, 10); }, AudioError::IllParam},
      {"no playbacks", [&] { return audioSampleLoad(file.data(), file.size(), 0, 0) != 0; }, AudioError::IllParam},
      {"too many playbacks", [&] { return audioSampleLoad(file.data(), file.size(), 65536, 0) != 0; },
       AudioError::IllParam},
      {"no data", [] { return audioSampleLoad(nullptr, 100, 1, 0) != 0; }, AudioError::IllParam},
      {"empty data", [&] { return audioStreamCreate(file.data(), 0, 0) != 0; }, AudioError::FileForm},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.run()) << c.what;
    EXPECT_EQ(audioErrorGetCode(), c.code) << c.what;
  }
  // Out-of-range values are clamped, and the rate to its range.
  float value = 0;
  ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Volume, 1.7f));
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Volume, value));
  EXPECT_EQ(value, 1.0f);
  ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Pan, -3.0f));
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Pan, value));
  EXPECT_EQ(value, -1.0f);
  ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Freq, 20.0f));
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Freq, value));
  EXPECT_EQ(value, 100.0f);
  ASSERT_TRUE(audioChannelSetAttribute(channel, AudioAttrib::Freq, 5e7f));
  ASSERT_TRUE(audioChannelGetAttribute(channel, AudioAttrib::Freq, value));
  EXPECT_EQ(value, 1000000.0f);
}

// WAV files with one field changed.
std::vector<uint8_t> wavWith(size_t offset, std::initializer_list<uint8_t> bytes) {
  std::vector<uint8_t> file = toneWav();
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<ptrdiff_t>(offset));
  return file;
}

TEST_F(AudioErrors, DataThatIsNoPlayableFileIsRefusedWithItsCode) {
  const std::vector<uint8_t> ogg = makeOgg(kRate, 1, 3000, sine(441.0, kRate, 0.5f));
  std::vector<uint8_t> oggBody = ogg;
  for (size_t i = 200; i < oggBody.size(); ++i) oggBody[i] = 0;  // headers damaged after the first page
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    int32_t code;
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, AudioError::FileForm},
      {"a RIFF without WAVE", wavWith(8, {'A', 'V', 'I', ' '}), AudioError::FileForm},
      {"no format chunk", wavWith(12, {'j', 'u', 'n', 'k'}), AudioError::FileForm},
      {"no data chunk", wavWith(36, {'l', 'i', 's', 't'}), AudioError::FileForm},
      {"float samples", wavWith(20, {3, 0}), AudioError::Codec},
      {"ADPCM", wavWith(20, {2, 0}), AudioError::Codec},
      {"three channels", wavWith(22, {3, 0}), AudioError::Format},
      {"24 bits", wavWith(34, {24, 0}), AudioError::Format},
      {"rate 0", wavWith(24, {0, 0, 0, 0}), AudioError::Format},
      {"format chunk past the end", wavWith(16, {0xFF, 0xFF, 0xFF, 0x7F}), AudioError::FileForm},
      {"Ogg page without Vorbis", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0}, AudioError::FileForm},
      {"Ogg with damaged headers", oggBody, AudioError::FileForm},
      {"Ogg cut in its headers", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 100), AudioError::FileForm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(audioSampleLoad(c.file.data(), c.file.size(), 1, 0), 0u);
    EXPECT_EQ(audioErrorGetCode(), c.code);
    EXPECT_EQ(audioStreamCreate(c.file.data(), c.file.size(), 0), 0u);
    EXPECT_EQ(audioErrorGetCode(), c.code);
  }
  // A data chunk cut short keeps the whole frames that are there.
  std::vector<uint8_t> cut = toneWav();
  cut.resize(cut.size() - 1001);
  const uint32_t sample = loadSample(cut, 1, 0);
  AudioSampleInfo info;
  ASSERT_TRUE(audioSampleGetInfo(sample, info));
  EXPECT_EQ(info.length, 4000u - 1002u);
}

using AudioErrorsFuzz = AudioErrors;

// Random, cut and corrupted bytes at both loaders; whatever loads is played.
TEST_F(AudioErrorsFuzz, DamagedDataNeverHarmsTheLoadersOrTheMixer) {
  const FuzzRun fuzz(20240611, 150);
  std::mt19937 random(fuzz.seed());
  const std::vector<uint8_t> wav = makeWav(kRate, 2, 16, 3000, sine(441.0, kRate, 0.5f));
  const std::vector<uint8_t> ogg = makeOgg(kRate, 2, 6000, sine(441.0, kRate, 0.5f));
  std::vector<std::vector<uint8_t>> inputs;
  for (int i = 0; i < fuzz.scaled(40); ++i) {
    std::vector<uint8_t> bytes(random() % 2000);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    if (i % 2 == 0 && bytes.size() >= 4) std::copy_n(i % 4 == 0 ? "OggS" : "RIFF", 4, bytes.begin());
    inputs.push_back(std::move(bytes));
  }
  for (const std::vector<uint8_t>* file : {&wav, &ogg}) {
    for (size_t cut = 0; cut < file->size(); cut += 1 + file->size() / 60) {
      inputs.emplace_back(file->begin(), file->begin() + static_cast<ptrdiff_t>(cut));
    }
    // Half of the changes fall into the headers, where the decoders take their sizes from.
    for (int i = 0; i < fuzz.rounds(); ++i) {
      std::vector<uint8_t> bytes = *file;
      const size_t span = i % 2 ? bytes.size() : std::min<size_t>(bytes.size(), 128);
      const int flips = 1 + static_cast<int>(random() % 8);
      for (int f = 0; f < flips; ++f) bytes[random() % span] = static_cast<uint8_t>(random());
      inputs.push_back(std::move(bytes));
    }
  }

  int loaded = 0;
  for (const std::vector<uint8_t>& input : inputs) {
    const uint32_t sample = audioSampleLoad(input.data(), input.size(), 2, AudioSampleFlag::Loop);
    const int32_t sampleCode = audioErrorGetCode();
    const uint32_t stream = audioStreamCreate(input.data(), input.size(), AudioStreamFlag::Loop);
    const int32_t streamCode = audioErrorGetCode();
    for (int32_t code : {sample ? AudioError::Ok : sampleCode, stream ? AudioError::Ok : streamCode}) {
      EXPECT_TRUE(code == AudioError::Ok || code == AudioError::FileForm || code == AudioError::Format ||
                  code == AudioError::Codec)
          << "code " << code;
    }
    if (sample) {
      ++loaded;
      const uint32_t channel = audioSampleGetChannel(sample);
      audioChannelSetAttribute(channel, AudioAttrib::Freq, 1000000.0f);
      audioChannelPlay(channel, true);
    }
    if (stream) {
      ++loaded;
      audioChannelPlay(stream, true);
      audioChannelSetAttribute(stream, AudioAttrib::Freq, 90000.0f);
      const int64_t length = audioChannelGetLength(stream);
      EXPECT_GT(length, 0);
      audioChannelSetPosition(stream, length / 2);
    }
    const std::vector<float> mix = mixFrames(2048);
    for (float v : mix) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
    if (sample) audioSampleFree(sample);
    if (stream) audioStreamFree(stream);
  }
  EXPECT_GT(loaded, 20) << "the cut and corrupted files should partly load";
}

} // namespace

}  // namespace AudioErrorTest
