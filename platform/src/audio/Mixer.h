#pragma once
// The software mixer: samples with their channels, decoding streams, the
// channels' attributes and slides, and the mix into stereo floats. Not
// thread-aware: its owner serialises every call behind one lock.
//
// Channels are mixed in the order of their handles, and every step is in
// fixed-point position and plain float arithmetic, so that the same calls give
// the same output bit for bit.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "audio/PeakLimiter.h"
#include "plat/Audio.h"

namespace plat::audio {

class PcmDecoder;

// A decoded sample: 16-bit frames, interleaved.
struct SampleData {
  std::vector<int16_t> pcm;
  uint32_t channels = 1;
  uint32_t rate = 0;
  uint64_t frames = 0;
  uint32_t originalBits = 0;
};

// Decodes a whole file into a sample; nullptr with an AudioError code.
std::shared_ptr<const SampleData> decodeSample(std::vector<uint8_t> file, int32_t& error);

class Mixer {
 public:
  // Handles count on from firstHandle, so that a new mixer never hands out
  // the handles of the one before it.
  Mixer(uint32_t outputRate, uint32_t firstHandle);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  uint32_t outputRate() const { return outputRate_; }
  uint32_t lastHandle() const { return nextHandle_; }
  // Global volumes of sample channels and of streams, 0 to 10000.
  void setGlobalVolumes(uint32_t sampleVolume, uint32_t streamVolume);

  // The calls below return an AudioError code.
  int32_t addSample(std::shared_ptr<const SampleData> data, uint32_t maxPlaybacks, uint32_t flags,
                    uint32_t& handle);
  int32_t freeSample(uint32_t sample);
  int32_t sampleInfo(uint32_t sample, AudioSampleInfo& info) const;
  int32_t sampleGetChannel(uint32_t sample, uint32_t& channel);
  int32_t sampleChannelCount(uint32_t sample, int32_t& count) const;

  int32_t addStream(std::unique_ptr<PcmDecoder> decoder, uint32_t flags, uint32_t& handle);
  int32_t freeStream(uint32_t stream);

  int32_t play(uint32_t channel, bool restart);
  int32_t stop(uint32_t channel);
  int32_t isActive(uint32_t channel, uint32_t& state) const;
  int32_t length(uint32_t channel, int64_t& bytes) const;
  int32_t position(uint32_t channel, int64_t& bytes) const;
  int32_t setPosition(uint32_t channel, int64_t bytes);
  int32_t setAttribute(uint32_t channel, uint32_t attribute, float value);
  int32_t getAttribute(uint32_t channel, uint32_t attribute, float& value) const;
  int32_t slideAttribute(uint32_t channel, uint32_t attribute, float value, uint32_t timeMs);
  int32_t isSliding(uint32_t channel, uint32_t attribute, bool& sliding) const;

  // Stops every channel: sample channels are freed, streams keep their position.
  void stopAll();
  // Mixes that many frames into out (interleaved stereo), overwriting it; the
  // sum goes through the peak limiter, so that it stays below full scale.
  void mix(float* out, uint32_t frames);

 private:
  struct Slide {
    bool active = false;
    float start = 0.0f;
    float target = 0.0f;
    uint64_t duration = 0;  // output frames
    uint64_t elapsed = 0;
  };
  struct StreamState;
  struct Voice;
  struct Sample {
    std::shared_ptr<const SampleData> data;
    uint32_t maxPlaybacks = 1;
    uint32_t flags = 0;
    std::vector<uint32_t> channels;
  };

  uint32_t newHandle();
  Voice* findVoice(uint32_t channel);
  const Voice* findVoice(uint32_t channel) const;
  void freeVoice(uint32_t channel);
  uint32_t ownRate(const Voice& v) const;
  void updateStep(Voice& v);
  void updateGains(Voice& v);
  // Advances every slide of the voice by n frames; true when a volume slide
  // to a negative target ended (the voice is to stop).
  bool advanceSlides(Voice& v, uint64_t n);
  // Renders the playing voice into out; false when it ended.
  bool render(Voice& v, float* out, uint32_t frames, uint32_t& rendered, bool& stopBySlide);
  // The frame at that index past the voice's position; false past the end.
  bool frameAt(Voice& v, uint64_t ahead, float& left, float& right);
  void restartStream(Voice& v, uint64_t frame);
  void endVoice(Voice& v);

  uint32_t outputRate_;
  float sampleGain_ = 1.0f;
  float streamGain_ = 1.0f;
  uint32_t nextHandle_ = 0;
  uint64_t nextSequence_ = 0;
  std::map<uint32_t, Sample> samples_;
  std::map<uint32_t, std::unique_ptr<Voice>> voices_;
  std::vector<uint32_t> ended_;
  PeakLimiter limiter_;
};

} // namespace plat::audio
