#pragma once
// A fixture that builds the audio service on a small engine state in a
// headless run, so that it opens the null output, with a clock the test moves
// by hand, sound files of its own on disk and helpers that measure the mix.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTestData.h"
#include "base/UString.h"
#include "object/QelBase.h"
#include "support/EngineTestSupport.h"
#include "support/file/TestCore.h"

class Sound;
class SoundStream;

namespace audiotest {

constexpr uint32_t kRate = 22050;
constexpr double kToneHz = 441.0;      // 50 frames a period at 22050 Hz
constexpr uint32_t kPeriods44 = 2200;  // frames of 44 whole periods
constexpr float kToneAmplitude = 0.8f;

// Amplitudes of the left and right channel over frames [from, to) of a mix.
struct StereoLevel {
  double left;
  double right;
};
StereoLevel levelOf(const std::vector<float>& mix, size_t from, size_t to);

class EngineAudio : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the state and the audio service (again); the sounds made so far are
  // deleted first.
  void startEngine();
  void stopEngine();

  // A file in the test's folder, named by its path.
  UString writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
  // A mono 16-bit WAV of the tone, that many frames long.
  UString toneFile(const std::string& name, uint32_t frames, double hz = kToneHz);

  // Made while the file manager reads from disk; deleted before the engine.
  Sound* makeSound(const UString& file, uint32_t flags = 0, uint32_t maxPlaybacks = 1);
  SoundStream* makeStream(const UString& file, uint32_t flags = 0);
  template <class T>
  T* keep(T* object) {
    owned_.emplace_back(object);
    return object;
  }

  // Moves the clocks on: the platform's and the engine's.
  void advance(double seconds) {
    FakeClock::advance(seconds);
    engine->time += seconds;
  }

  // Stops the service and the state and writes the configuration that the next
  // one reads.
  void writeUserConfig(const std::string& audioSection);
  std::vector<std::string> audioLog() const;

  ScopedEnv headless_{"ZK5_HEADLESS", "1"};
  TestDataFolder data_;
  FakeClock clock_{100.0};
  TempFolder files_;
  // The engine state the service reads: a small one of the test's own.
  std::unique_ptr<TestCore> engine;

 private:
  std::vector<std::unique_ptr<QelBase>> owned_;
};

} // namespace audiotest
