/*
 * Mixes sample channels and streams into one stereo float buffer. Both kinds of sound live as
 * voices in one table keyed by handle: a sample voice shares fully decoded 16-bit data, a stream
 * voice decodes chunks as it plays. Control calls change voice state that the next mix() reads,
 * and must refresh the cached step and gains with it. mix() has render() add each playing voice,
 * stepping a fixed-point position through frameAt(), then trims stream windows, removes finished
 * sample voices and limits the sum. A sample voice disappears when it ends or is stopped, while a
 * stream stays as Stopped until it is freed.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <new>

#include "audio/PcmDecoder.h"

namespace plat::audio {

namespace {

constexpr float kMinSetRate = 100.0f;
constexpr float kMaxSetRate = 1000000.0f;
// Decoded sample data above this many 16-bit values (128 MB) is refused.
constexpr uint64_t kMaxSampleValues = uint64_t{64} << 20;
constexpr size_t kDecodeChunkFrames = 1024;
// Consumed stream frames kept at the front of the buffer before it is compacted.
constexpr size_t kCompactFrames = 8192;
constexpr double kFracScale = 4294967296.0;  // 2^32: the fixed-point position's fraction

// Scales by 32768 and clamps, because full scale does not fit on the positive side: 1.0 gives
// 32768 and is stored as 32767, while -1.0 gives exactly -32768.
int16_t toPcm16(float v) {
  const long s = std::lrint(v * 32768.0f);
  return static_cast<int16_t>(s < -32768 ? -32768 : (s > 32767 ? 32767 : s));
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

// Decodes the whole file in chunks and returns null with error set when the data is too large or
// holds no frames. A returned sample has at least one frame, which the modulo by the frame count
// in looped playback relies on.
std::shared_ptr<const SampleData> decodeSample(std::vector<uint8_t> file, int32_t& error) {
  std::unique_ptr<PcmDecoder> decoder = openPcmDecoder(std::move(file), error);
  if (!decoder) return nullptr;
  auto sample = std::make_shared<SampleData>();
  sample->channels = decoder->channels();
  sample->rate = decoder->rate();
  sample->originalBits = decoder->originalBits();
  const uint64_t declared = decoder->totalFrames() * sample->channels;
  // The declared length is only a hint for the reservation and is capped, so a huge claim cannot
  // reserve more than the limit. The loop below counts what is really decoded.
  sample->pcm.reserve(static_cast<size_t>(std::min(declared, kMaxSampleValues)));
  std::vector<float> chunk(kDecodeChunkFrames * sample->channels);
  for (;;) {
    const size_t got = decoder->read(chunk.data(), kDecodeChunkFrames);
    if (got == 0) break;
    const size_t values = got * sample->channels;
    if (sample->pcm.size() + values > kMaxSampleValues) {
      error = AudioError::Mem;
      return nullptr;
    }
    for (size_t i = 0; i < values; ++i) sample->pcm.push_back(toPcm16(chunk[i]));
  }
  sample->frames = sample->pcm.size() / sample->channels;
  if (sample->frames == 0) {
    error = AudioError::FileForm;
    return nullptr;
  }
  error = AudioError::Ok;
  return sample;
}

// A stream's decoded frames: a window that starts at the voice's position and
// grows as the mix needs frames beyond it.
struct Mixer::StreamState {
  std::unique_ptr<PcmDecoder> decoder;
  std::vector<float> buffer;     // interleaved frames; the window begins at windowStart
  size_t windowStart = 0;        // frames
  size_t windowFrames = 0;
  uint64_t headAbs = 0;          // frames appended since the last reset, up to the window's first
  uint64_t appendedAbs = 0;      // ... up to the next frame appended
  uint64_t baseAbs = 0;          // the window's first frame is file frame baseFile + headAbs - baseAbs
  uint64_t baseFile = 0;
  std::deque<uint64_t> loopStarts;  // appended indices where a loop started again at file frame 0
  bool ended = false;            // nothing more will be decoded
  bool atFileEnd = false;        // the next read is to behave as at the end of the file
  bool restartedEmpty = false;   // the last start-over gave no frame yet
};

// One playing sound. Exactly one of data and stream is set, and isStream() tells the kinds apart
// by the stream pointer.
struct Mixer::Voice {
  uint32_t handle = 0;
  uint32_t sample = 0;           // owning sample; 0 for a stream
  std::shared_ptr<const SampleData> data;
  std::unique_ptr<StreamState> stream;
  uint32_t channels = 1;
  bool loop = false;
  uint32_t state = AudioActive::Paused;
  uint64_t sequence = 0;
  uint64_t pos = 0;              // whole frames: into the sample, or into a stream's window
  uint32_t frac = 0;
  // Derived from freq by updateStep(), so it has to be recomputed whenever freq changes.
  uint64_t step = 0;             // 32.32 fixed point, source frames per output frame
  uint64_t progress = 0;         // source frames played since the start (for taking over)
  float freq = 0.0f;
  float volume = 1.0f;
  float pan = 0.0f;
  // Derived by updateGains() from volume, pan and the global gain for the voice's kind. render()
  // reads only these two.
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  Slide slides[3];               // by attribute - 1

  bool isStream() const { return stream != nullptr; }
  bool sliding() const { return slides[0].active || slides[1].active || slides[2].active; }
};

Mixer::Mixer(uint32_t outputRate, uint32_t firstHandle)
    : outputRate_(outputRate), nextHandle_(firstHandle), limiter_(outputRate) {}
Mixer::~Mixer() = default;

// Volumes run to 10000 for full gain, so 5000 gives 0.5. Existing voices hold the global gain
// inside their cached gains and are therefore updated here as well.
void Mixer::setGlobalVolumes(uint32_t sampleVolume, uint32_t streamVolume) {
  sampleGain_ = static_cast<float>(sampleVolume) / 10000.0f;
  streamGain_ = static_cast<float>(streamVolume) / 10000.0f;
  for (auto& entry : voices_) updateGains(*entry.second);
}

// Samples and voices draw from one number space, so a handle never names both. After wrapping
// around, zero is skipped because it marks a voice without an owning sample, and handles still in
// use are skipped too.
uint32_t Mixer::newHandle() {
  do {
    ++nextHandle_;
  } while (nextHandle_ == 0 || samples_.count(nextHandle_) || voices_.count(nextHandle_));
  return nextHandle_;
}

Mixer::Voice* Mixer::findVoice(uint32_t channel) {
  auto it = voices_.find(channel);
  return it == voices_.end() ? nullptr : it->second.get();
}

const Mixer::Voice* Mixer::findVoice(uint32_t channel) const {
  auto it = voices_.find(channel);
  return it == voices_.end() ? nullptr : it->second.get();
}

// Removes the voice and also its entry in the owning sample's channel list, which is what counts
// against maxPlaybacks. It erases from voices_, so it must not be called while iterating over that
// table or over a sample's channel list.
void Mixer::freeVoice(uint32_t channel) {
  auto it = voices_.find(channel);
  if (it == voices_.end()) return;
  if (it->second->sample) {
    auto owner = samples_.find(it->second->sample);
    if (owner != samples_.end()) std::erase(owner->second.channels, channel);
  }
  voices_.erase(it);
}

uint32_t Mixer::ownRate(const Voice& v) const {
  return v.isStream() ? v.stream->decoder->rate() : v.data->rate;
}

// Turns the rate ratio into 32.32 fixed point: 22050 Hz on a 44100 Hz output gives 0.5 * 2^32 =
// 2147483648, half a source frame per output frame.
void Mixer::updateStep(Voice& v) {
  v.step = static_cast<uint64_t>(std::llround(static_cast<double>(v.freq) / outputRate_ * kFracScale));
}

// Pan only lowers the opposite side and leaves the near side at full gain. With gain 1.0 and pan
// 0.5, left becomes 0.5 and right stays 1.0.
void Mixer::updateGains(Voice& v) {
  const float gain = clampf(v.volume, 0.0f, 1.0f) * (v.isStream() ? streamGain_ : sampleGain_);
  const float pan = clampf(v.pan, -1.0f, 1.0f);
  v.gainLeft = pan > 0.0f ? gain * (1.0f - pan) : gain;
  v.gainRight = pan < 0.0f ? gain * (1.0f + pan) : gain;
}

// --- Samples ---

int32_t Mixer::addSample(std::shared_ptr<const SampleData> data, uint32_t maxPlaybacks, uint32_t flags,
                         uint32_t& handle) {
  handle = newHandle();
  Sample& s = samples_[handle];
  s.data = std::move(data);
  s.maxPlaybacks = maxPlaybacks;
  s.flags = flags;
  return AudioError::Ok;
}

int32_t Mixer::freeSample(uint32_t sample) {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return AudioError::Handle;
  // Erases the voices directly because freeVoice() would remove entries from the very list this
  // loop walks.
  for (uint32_t channel : it->second.channels) voices_.erase(channel);
  samples_.erase(it);
  return AudioError::Ok;
}

int32_t Mixer::sampleInfo(uint32_t sample, AudioSampleInfo& info) const {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return AudioError::Handle;
  const SampleData& d = *it->second.data;
  info = AudioSampleInfo{};
  info.freq = d.rate;
  info.flags = it->second.flags;
  // The length is in bytes of decoded 16-bit data, not the size of the source file.
  info.length = static_cast<uint32_t>(d.pcm.size() * 2);
  info.maxPlaybacks = it->second.maxPlaybacks;
  info.originalBits = d.originalBits;
  info.channels = d.channels;
  return AudioError::Ok;
}

// Creates a paused voice on the sample. When maxPlaybacks voices exist already, the call fails
// with NoChan unless the sample has the OverPos flag, in which case one existing voice is freed to
// make room and its handle stops working.
int32_t Mixer::sampleGetChannel(uint32_t sample, uint32_t& channel) {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return AudioError::Handle;
  Sample& s = it->second;
  if (s.channels.size() >= s.maxPlaybacks) {
    if (!(s.flags & AudioSampleFlag::OverPos)) return AudioError::NoChan;
    // Take over the channel that has played furthest; the oldest among equals.
    const Voice* victim = nullptr;
    for (uint32_t h : s.channels) {
      const Voice* v = findVoice(h);
      // Compares progress rather than pos, since pos wraps in a loop while progress keeps growing.
      // The fraction refines equal whole frames, and the lower sequence number marks the older
      // voice.
      if (!victim || v->progress > victim->progress ||
          (v->progress == victim->progress &&
           (v->frac > victim->frac || (v->frac == victim->frac && v->sequence < victim->sequence)))) {
        victim = v;
      }
    }
    freeVoice(victim->handle);
  }
  auto voice = std::make_unique<Voice>();
  Voice& v = *voice;
  v.handle = newHandle();
  v.sample = sample;
  v.data = s.data;
  v.channels = s.data->channels;
  v.loop = (s.flags & AudioSampleFlag::Loop) != 0;
  v.state = AudioActive::Paused;
  v.sequence = nextSequence_++;
  v.freq = static_cast<float>(s.data->rate);
  updateStep(v);
  updateGains(v);
  channel = v.handle;
  s.channels.push_back(channel);
  voices_[channel] = std::move(voice);
  return AudioError::Ok;
}

int32_t Mixer::sampleChannelCount(uint32_t sample, int32_t& count) const {
  auto it = samples_.find(sample);
  if (it == samples_.end()) return AudioError::Handle;
  count = static_cast<int32_t>(it->second.channels.size());
  return AudioError::Ok;
}

// --- Streams ---

int32_t Mixer::addStream(std::unique_ptr<PcmDecoder> decoder, uint32_t flags, uint32_t& handle) {
  auto voice = std::make_unique<Voice>();
  Voice& v = *voice;
  v.handle = newHandle();
  v.stream = std::make_unique<StreamState>();
  v.channels = decoder->channels();
  v.freq = static_cast<float>(decoder->rate());
  // Moved only after channels and rate were read from it. The stream must be in place before
  // updateGains(), which picks the stream or the sample gain by it.
  v.stream->decoder = std::move(decoder);
  v.loop = (flags & AudioStreamFlag::Loop) != 0;
  v.state = AudioActive::Stopped;
  v.sequence = nextSequence_++;
  updateStep(v);
  updateGains(v);
  handle = v.handle;
  voices_[handle] = std::move(voice);
  return AudioError::Ok;
}

int32_t Mixer::freeStream(uint32_t stream) {
  Voice* v = findVoice(stream);
  if (!v || !v->isStream()) return AudioError::Handle;
  voices_.erase(stream);
  return AudioError::Ok;
}

// Throws away the window and its bookkeeping, then seeks, so that the next frame appended is the
// given file frame. Appended indices count from zero again, with baseFile holding the file frame
// that index zero stands for.
void Mixer::restartStream(Voice& v, uint64_t frame) {
  StreamState& s = *v.stream;
  s.buffer.clear();
  s.windowStart = 0;
  s.windowFrames = 0;
  s.headAbs = 0;
  s.appendedAbs = 0;
  s.baseAbs = 0;
  s.baseFile = frame;
  s.loopStarts.clear();
  s.ended = false;
  s.atFileEnd = false;
  s.restartedEmpty = false;
  v.pos = 0;
  v.frac = 0;
  if (!s.decoder->seek(frame)) {
    // The end itself need not be a seek target; anything else is damage.
    if (frame == s.decoder->totalFrames()) s.atFileEnd = true;
    else s.ended = true;
  }
}

// --- Channels ---

int32_t Mixer::play(uint32_t channel, bool restart) {
  Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  if (restart) {
    if (v->isStream()) {
      restartStream(*v, 0);
    } else {
      v->pos = 0;
      v->frac = 0;
    }
    v->progress = 0;
  }
  v->state = AudioActive::Playing;
  return AudioError::Ok;
}

// Finishes a voice from within mix(). A sample voice is only queued in ended_, because erasing it
// at once would break mix()'s loop over voices_.
void Mixer::endVoice(Voice& v) {
  if (v.isStream()) {
    v.state = AudioActive::Stopped;
  } else {
    ended_.push_back(v.handle);
  }
}

int32_t Mixer::stop(uint32_t channel) {
  Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  if (v->isStream()) v->state = AudioActive::Stopped;
  else freeVoice(channel);
  return AudioError::Ok;
}

void Mixer::stopAll() {
  // Sample handles are collected first, since freeVoice() erases from voices_ and would invalidate
  // the running iteration.
  std::vector<uint32_t> channels;
  for (auto& entry : voices_) {
    if (entry.second->isStream()) entry.second->state = AudioActive::Stopped;
    else channels.push_back(entry.first);
  }
  for (uint32_t h : channels) freeVoice(h);
}

int32_t Mixer::isActive(uint32_t channel, uint32_t& state) const {
  const Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  state = v->state;
  return AudioError::Ok;
}

// Counts bytes as 16-bit samples at the voice's channel count, whatever the source format.
// position() and setPosition() use the same unit.
int32_t Mixer::length(uint32_t channel, int64_t& bytes) const {
  const Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  const uint64_t frames = v->isStream() ? v->stream->decoder->totalFrames() : v->data->frames;
  bytes = static_cast<int64_t>(frames * v->channels * 2);
  return AudioError::Ok;
}

int32_t Mixer::position(uint32_t channel, int64_t& bytes) const {
  const Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  uint64_t frame;
  if (v->isStream()) {
    const StreamState& s = *v->stream;
    // Maps the window's first frame back to the file and adds the offset into the window. In a
    // looping 1000-frame file started at 0, the loop start is recorded at 1000; once headAbs is
    // 1200, baseAbs is 1000 and baseFile 0, giving frame 200. The offset is capped because a large
    // step can carry pos beyond the window.
    frame = s.baseFile + (s.headAbs - s.baseAbs) + std::min<uint64_t>(v->pos, s.windowFrames);
    frame = std::min(frame, s.decoder->totalFrames());
  } else {
    frame = v->pos;
  }
  bytes = static_cast<int64_t>(frame * v->channels * 2);
  return AudioError::Ok;
}

int32_t Mixer::setPosition(uint32_t channel, int64_t bytes) {
  Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  if (bytes < 0) return AudioError::Position;
  // Rounds down to a whole frame: in stereo a frame has 4 bytes, so byte 10 selects frame 2. The
  // end itself is accepted as a position.
  const uint64_t frame = static_cast<uint64_t>(bytes) / (v->channels * 2);
  const uint64_t total = v->isStream() ? v->stream->decoder->totalFrames() : v->data->frames;
  if (frame > total) return AudioError::Position;
  if (v->isStream()) {
    restartStream(*v, frame);
  } else {
    v->pos = frame;
    v->frac = 0;
  }
  return AudioError::Ok;
}

int32_t Mixer::setAttribute(uint32_t channel, uint32_t attribute, float value) {
  Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  if (attribute < AudioAttrib::Freq || attribute > AudioAttrib::Pan) return AudioError::IllType;
  // NaN has to be refused here because it passes through clampf() unchanged, both of its
  // comparisons being false.
  if (std::isnan(value) || (attribute == AudioAttrib::Freq && value < 0.0f)) return AudioError::IllParam;
  // A running slide on this attribute is cancelled, or its next advance would overwrite the value
  // set here.
  v->slides[attribute - 1].active = false;
  switch (attribute) {
    case AudioAttrib::Freq:
      // Zero selects the sound's own rate; other values are limited to 100 through 1000000 Hz.
      v->freq = value == 0.0f ? static_cast<float>(ownRate(*v)) : clampf(value, kMinSetRate, kMaxSetRate);
      updateStep(*v);
      break;
    case AudioAttrib::Volume:
      v->volume = clampf(value, 0.0f, 1.0f);
      updateGains(*v);
      break;
    default:
      v->pan = clampf(value, -1.0f, 1.0f);
      updateGains(*v);
      break;
  }
  return AudioError::Ok;
}

int32_t Mixer::getAttribute(uint32_t channel, uint32_t attribute, float& value) const {
  const Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  switch (attribute) {
    case AudioAttrib::Freq: value = v->freq; break;
    case AudioAttrib::Volume: value = clampf(v->volume, 0.0f, 1.0f); break;
    case AudioAttrib::Pan: value = v->pan; break;
    default: return AudioError::IllType;
  }
  return AudioError::Ok;
}

// Starts a slide from the current value, replacing an earlier one on the same attribute. Progress
// is measured in output frames, so the slide's length does not depend on the voice's own rate.
int32_t Mixer::slideAttribute(uint32_t channel, uint32_t attribute, float value, uint32_t timeMs) {
  Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  if (attribute < AudioAttrib::Freq || attribute > AudioAttrib::Pan) return AudioError::IllType;
  if (std::isnan(value)) return AudioError::IllParam;
  float start;
  float target;
  switch (attribute) {
    case AudioAttrib::Freq:
      if (value < 0.0f) return AudioError::IllParam;
      start = v->freq;
      target = value == 0.0f ? static_cast<float>(ownRate(*v)) : clampf(value, kMinSetRate, kMaxSetRate);
      break;
    case AudioAttrib::Volume:
      start = clampf(v->volume, 0.0f, 1.0f);
      target = value > 1.0f ? 1.0f : value;   // a negative target stays: it stops the channel
      break;
    default:
      start = v->pan;
      target = clampf(value, -1.0f, 1.0f);
      break;
  }
  Slide& slide = v->slides[attribute - 1];
  slide.active = true;
  slide.start = start;
  slide.target = target;
  // Widened to 64 bits before multiplying, so long times do not overflow. At 44100 Hz, 500 ms
  // becomes 22050 output frames.
  slide.duration = static_cast<uint64_t>(timeMs) * outputRate_ / 1000;
  slide.elapsed = 0;
  // Advancing by zero completes a slide of zero duration at once and leaves longer ones at their
  // present value. A negative volume target can thus end the voice here, after which v must not be
  // used for a sample channel.
  if (advanceSlides(*v, 0)) {
    if (v->isStream()) v->state = AudioActive::Stopped;
    else freeVoice(channel);
  }
  return AudioError::Ok;
}

int32_t Mixer::isSliding(uint32_t channel, uint32_t attribute, bool& sliding) const {
  const Voice* v = findVoice(channel);
  if (!v) return AudioError::Handle;
  if (attribute < AudioAttrib::Freq || attribute > AudioAttrib::Pan) return AudioError::IllType;
  sliding = v->slides[attribute - 1].active;
  return AudioError::Ok;
}

// Moves active slides on by n output frames and refreshes what depends on them. Returns true when
// a volume slide with a negative target has finished, leaving it to the caller to end the voice.
bool Mixer::advanceSlides(Voice& v, uint64_t n) {
  bool stop = false;
  for (uint32_t i = 0; i < 3; ++i) {
    Slide& slide = v.slides[i];
    if (!slide.active) continue;
    slide.elapsed += n;
    float value;
    // The target is taken exactly at the end, which also keeps a zero duration away from the
    // division below.
    if (slide.elapsed >= slide.duration) {
      value = slide.target;
      slide.active = false;
      if (i == AudioAttrib::Volume - 1 && slide.target < 0.0f) stop = true;
    } else {
      const double t = static_cast<double>(slide.elapsed) / static_cast<double>(slide.duration);
      value = slide.start + (slide.target - slide.start) * static_cast<float>(t);
    }
    switch (i + 1) {
      case AudioAttrib::Freq:
        v.freq = value;
        updateStep(v);
        break;
      case AudioAttrib::Volume:
        // A slide below zero is inaudible for its last part: from 1.0 to -1.0 the volume reaches 0
        // halfway, yet the voice ends only when the full time is over.
        v.volume = clampf(value, 0.0f, 1.0f);
        break;
      default:
        v.pan = value;
        break;
    }
  }
  updateGains(v);
  return stop;
}

// --- Mixing ---

bool Mixer::frameAt(Voice& v, uint64_t ahead, float& left, float& right) {
  const float* frame;
  if (!v.isStream()) {
    const SampleData& d = *v.data;
    uint64_t index = v.pos + ahead;
    if (index >= d.frames) {
      if (!v.loop) return false;
      // Wraps the look-ahead so interpolation runs across the loop seam: with 1000 frames,
      // position 999 plus 1 reads frame 0.
      index %= d.frames;
    }
    const int16_t* p = d.pcm.data() + index * d.channels;
    left = p[0] / 32768.0f;
    right = d.channels == 2 ? p[1] / 32768.0f : left;
    return true;
  }
  StreamState& s = *v.stream;
  const uint64_t index = v.pos + ahead;
  while (s.windowFrames <= index && !s.ended) {
    // Decode the next chunk after the window.
    const size_t end = (s.windowStart + s.windowFrames) * v.channels;
    // Makes room for a full chunk, then shrinks to what was read, so new data directly follows the
    // window. Resizing may move the buffer, which is why the frame pointer is taken only after
    // this loop.
    s.buffer.resize(end + kDecodeChunkFrames * v.channels);
    const size_t got = s.atFileEnd ? 0 : s.decoder->read(s.buffer.data() + end, kDecodeChunkFrames);
    s.buffer.resize(end + got * v.channels);
    s.atFileEnd = false;
    if (got > 0) {
      s.windowFrames += got;
      s.appendedAbs += got;
      s.restartedEmpty = false;
    } else if (v.loop && !s.restartedEmpty && s.decoder->seek(0)) {
      s.loopStarts.push_back(s.appendedAbs);
      s.restartedEmpty = true;
    } else {
      s.ended = true;
    }
  }
  if (s.windowFrames <= index) return false;
  frame = s.buffer.data() + (s.windowStart + index) * v.channels;
  left = frame[0];
  right = v.channels == 2 ? frame[1] : left;
  return true;
}

// Adds the voice to out with linear interpolation. Returns false if the voice is finished, with
// rendered telling how many output frames it filled and stopBySlide whether a volume slide caused
// it.
bool Mixer::render(Voice& v, float* out, uint32_t frames, uint32_t& rendered, bool& stopBySlide) {
  for (uint32_t i = 0; i < frames; ++i) {
    float l0, r0, l1, r1;
    if (!frameAt(v, 0, l0, r0)) {
      rendered = i;
      return false;
    }
    // At the end of an unlooped sound there is no following frame, so the last one is held.
    if (!frameAt(v, 1, l1, r1)) {
      l1 = l0;
      r1 = r0;
    }
    const float t = static_cast<float>(v.frac) * (1.0f / 4294967296.0f);
    out[2 * i] += (l0 + (l1 - l0) * t) * v.gainLeft;
    out[2 * i + 1] += (r0 + (r1 - r0) * t) * v.gainRight;

    // Adds the fractions in 64 bits so the carry survives. With a step of 1.5 and a fraction of
    // 0.5, the fractions sum to 2^32: the carry makes the advance 2 whole frames and the fraction
    // returns to 0.
    const uint64_t sum = static_cast<uint64_t>(v.frac) + (v.step & 0xFFFFFFFFu);
    const uint64_t whole = (v.step >> 32) + (sum >> 32);
    v.frac = static_cast<uint32_t>(sum);
    v.pos += whole;
    v.progress += whole;
    if (!v.isStream() && v.loop && v.pos >= v.data->frames) v.pos %= v.data->frames;

    // Slides advance once per output frame, after that frame was written, hence the i + 1 below.
    if (v.sliding() && advanceSlides(v, 1)) {
      stopBySlide = true;
      rendered = i + 1;
      return false;
    }
  }
  rendered = frames;
  return true;
}

void Mixer::mix(float* out, uint32_t frames) {
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  ended_.clear();
  for (auto& entry : voices_) {
    Voice& v = *entry.second;
    if (v.state != AudioActive::Playing) {
      // Slides keep time in paused and stopped voices too, and a negative volume target can end a
      // paused channel.
      if (v.sliding() && advanceSlides(v, frames)) endVoice(v);
      continue;
    }
    uint32_t rendered = 0;
    bool stopBySlide = false;
    const bool going = render(v, out, frames, rendered, stopBySlide);
    if (v.isStream()) {
      // Drop the frames the position has passed.
      StreamState& s = *v.stream;
      const uint64_t passed = std::min<uint64_t>(v.pos, s.windowFrames);
      s.windowStart += static_cast<size_t>(passed);
      s.windowFrames -= static_cast<size_t>(passed);
      s.headAbs += passed;
      v.pos -= passed;
      // Loop starts at or before the new head become the base for position(). They are recorded on
      // decoding but applied only now, because decoding runs ahead of playback.
      while (!s.loopStarts.empty() && s.loopStarts.front() <= s.headAbs) {
        s.baseAbs = s.loopStarts.front();
        s.baseFile = 0;
        s.loopStarts.pop_front();
      }
      // Erasing from the front moves all remaining data, so it waits until enough consumed frames
      // have gathered.
      if (s.windowStart >= kCompactFrames) {
        s.buffer.erase(s.buffer.begin(), s.buffer.begin() + static_cast<ptrdiff_t>(s.windowStart * v.channels));
        s.windowStart = 0;
      }
    }
    if (!going) {
      endVoice(v);
      if (v.isStream()) {
        // A large step may have left pos beyond the last decoded frame, and that remainder is
        // dropped now that the stream has stopped.
        v.pos = 0;
        // The stream ended partway through the block, so its slides are advanced by the output
        // frames that render() did not reach.
        if (!stopBySlide && v.sliding()) advanceSlides(v, frames - rendered);
      }
    }
  }
  for (uint32_t h : ended_) freeVoice(h);
  ended_.clear();
  // Runs once on the finished sum, after the voices have been added.
  limiter_.process(out, frames);
}

} // namespace plat::audio
