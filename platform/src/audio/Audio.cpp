/*
 * Carries the plat audio calls: it keeps one process-wide state with the open output, the mixer
 * and the settings, and turns each call into a check, a mixer operation and a recorded error code.
 * audioInit builds the mixer and opens an output, whose callback then pulls stereo frames through
 * renderFromOutput; silent and scripted devices have no such pull, so their caller drives the mix
 * with audioUpdate or audioNullMix. Samples and streams are copied and decoded before the lock is
 * taken, then added to the mixer under it. Failures return false, 0 or another marker value, and
 * audioErrorGetCode tells the reason.
 */
#include "plat/Audio.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>

#include "audio/Mixer.h"
#include "audio/PcmDecoder.h"
#include "common/AudioOutput.h"
#include "common/Backends.h"
#include "null/NullAudioOutput.h"

namespace plat {

namespace {

constexpr uint32_t kVersion = 0x02041100;
constexpr uint32_t kMinOutputRate = 1000;
constexpr uint32_t kMaxOutputRate = 192000;
constexpr uint32_t kMaxVolume = 10000;
constexpr uint32_t kMaxPlaybacks = 65535;
// Caps one audioUpdate, and with it the scratch buffer: at 192000 Hz that is at most 192000
// frames, or 384000 floats.
constexpr uint32_t kMaxUpdateMs = 1000;
constexpr uint32_t kCapabilities = 0x10 | 0x20 | 0x100 | 0x200 | 0x400 | 0x800;

// Lives outside the mixer, so settings may be made before audioInit and outlast audioFree;
// audioInit hands the sample and stream volumes to each new mixer.
struct Config {
  uint32_t sampleVolume = kMaxVolume;
  uint32_t streamVolume = kMaxVolume;
  uint32_t musicVolume = kMaxVolume;
  uint32_t followDefault = 0;
  uint32_t utf8Texts = 0;
};

// Engine-thread state, and the mixer that the output's thread shares behind the lock.
struct AudioState {
  Config config;
  // The open output; none while the layer is not initialised.
  std::unique_ptr<AudioOutput> output;
  // Index of the open device in listDevices, where 0 is the silent one; -1 while none is open.
  int32_t device = -1;
  uint32_t initFlags = 0;
  uint32_t rate = 0;
  // Fetched from the mixer in audioFree and given to the next one in audioInit, so that the handle
  // count carries over from one session to the next.
  uint32_t lastHandle = 0;
  std::optional<AudioDeviceScript> script;

  // Not recursive: code that holds it must not call a function here that takes it again.
  std::mutex lock;
  std::unique_ptr<audio::Mixer> mixer;  // under the lock
  bool paused = false;                   // under the lock
  std::vector<float> updateBuffer;       // under the lock
  uint64_t loadNs = 0;                   // under the lock: mixing time since loadSince
  std::chrono::steady_clock::time_point loadSince{};  // start of the load's window; none yet
  // Percent of wall time spent mixing; written and read under the lock too.
  float cpu = 0.0f;
};

// Never destroyed: the output's thread may still call in while the process exits.
AudioState& state() {
  static AudioState* s = new AudioState;
  return *s;
}

// One code per thread: a caller reads the result of its own last call, whatever other threads did
// since.
thread_local int32_t t_error = AudioError::Ok;

// Returns false so that a check can record its code and leave in one statement; callers that
// return a handle discard it and return 0.
bool fail(int32_t code) {
  t_error = code;
  return false;
}
bool succeed() {
  t_error = AudioError::Ok;
  return true;
}
// Rests on the output alone, which audioInit stores only after it has opened.
bool initialised() { return state().output != nullptr; }

// Mixes into out under the lock held by the caller; silence while paused.
void renderLocked(AudioState& s, float* out, uint32_t frames) {
  // While paused the mixer is not called at all, so nothing in it moves on. A frame is two floats,
  // left and right, hence twice the count.
  if (!s.mixer || s.paused) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  // The first mix after audioInit starts the window, so idle time before it does not dilute the
  // load.
  if (s.loadSince == std::chrono::steady_clock::time_point{}) s.loadSince = start;
  s.mixer->mix(out, frames);
  const auto end = std::chrono::steady_clock::now();
  s.loadNs += static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
  // The time spent mixing over the wall time of the last quarter of a second
  // or so: an output mixed by its caller may mix much more than it plays.
  const auto wallNs = std::chrono::duration_cast<std::chrono::nanoseconds>(end - s.loadSince).count();
  // Checked only after a mix, so a window can be longer than 250 ms, and a pause inside it counts
  // as wall time. 5 ms of mixing in 250 ms gives 5000000 * 100 / 250000000 = 2 percent. Until a
  // window closes the previous figure stands.
  if (wallNs >= 250000000) {
    s.cpu = static_cast<float>(static_cast<double>(s.loadNs) * 100.0 / static_cast<double>(wallNs));
    s.loadNs = 0;
    s.loadSince = end;
  }
}

// Runs on the output's own thread. The user pointer goes unused because the state is global, and
// no error code is set here.
void renderFromOutput(void*, float* out, uint32_t frames) {
  AudioState& s = state();
  std::lock_guard guard(s.lock);
  renderLocked(s, out, frames);
}

std::vector<AudioDeviceInfo> listDevices() {
  std::vector<AudioDeviceInfo> devices;
  // Has to stay first: device number 0 means silence throughout, and real or scripted devices
  // count from 1.
  devices.push_back({"No sound", "", AudioDeviceFlag::Enabled});
  if (state().script) {
    for (const AudioScriptedDevice& d : state().script->devices) devices.push_back(d.info);
  } else {
    runBackends().listAudioOutputs(devices);
  }
  const AudioState& s = state();
  // The list is built anew on each call and may have become shorter since the device was opened,
  // so the index is checked again.
  if (s.output && s.device >= 0 && static_cast<size_t>(s.device) < devices.size()) {
    devices[static_cast<size_t>(s.device)].flags |= AudioDeviceFlag::Init;
  }
  return devices;
}

// Runs fn(mixer) under the lock and records its error code.
template <typename Fn>
bool withMixer(Fn fn) {
  AudioState& s = state();
  std::lock_guard guard(s.lock);
  // Without a mixer no handle can be valid, so calls on samples and channels before audioInit
  // report Handle, not Init.
  if (!s.mixer) return fail(AudioError::Handle);
  const int32_t code = fn(*s.mixer);
  return code == AudioError::Ok ? succeed() : fail(code);
}

// A copy of the caller's file data; false (IllParam, FileForm, Mem) when there is none to take.
bool copyFile(const void* data, uint64_t size, std::vector<uint8_t>& file) {
  // Tested before the arguments, so an uninitialised layer reports Init even for bad data.
  if (!initialised()) return fail(AudioError::Init);
  if (!data && size > 0) return fail(AudioError::IllParam);
  if (size == 0) return fail(AudioError::FileForm);
  // The size is 64 bits wide even where size_t is not; refusing huge values here keeps the pointer
  // arithmetic and the vector's size in range.
  if (size > SIZE_MAX / 2) return fail(AudioError::Mem);
  const auto* bytes = static_cast<const uint8_t*>(data);
  file.assign(bytes, bytes + size);
  return true;
}

// Copies the caller's file, decodes it with open outside the lock and hands
// the result to add under it. The new handle, or 0.
template <typename Open, typename Add>
uint32_t loadFromMemory(const void* data, uint64_t size, Open open, Add add) {
  // Covers the copy, the decoding and the adding. If memory runs out inside add, unwinding
  // releases the lock before the handler records Mem.
  try {
    std::vector<uint8_t> file;
    if (!copyFile(data, size, file)) return 0;
    int32_t error = AudioError::Ok;
    // Decoding may take long; done under the lock it would hold up the output's callback. The
    // decoder receives the copy, so it does not depend on the caller's buffer.
    auto decoded = open(std::move(file), error);
    if (!decoded) {
      fail(error);
      return 0;
    }
    uint32_t handle = 0;
    if (!withMixer([&](audio::Mixer& m) { return add(m, std::move(decoded), handle); })) return 0;
    return handle;
  } catch (const std::bad_alloc&) {
    fail(AudioError::Mem);
    return 0;
  }
}

} // namespace

int32_t audioErrorGetCode() { return t_error; }

uint32_t audioGetVersion() { return kVersion; }

bool audioSetConfig(uint32_t option, uint32_t value) {
  AudioState& s = state();
  Config& c = s.config;
  switch (option) {
    case AudioConfig::GlobalSampleVolume:
    case AudioConfig::GlobalStreamVolume:
    case AudioConfig::GlobalMusicVolume:
      // Refused before anything is stored, so a bad value leaves the old setting in force.
      if (value > kMaxVolume) return fail(AudioError::IllParam);
      (option == AudioConfig::GlobalSampleVolume   ? c.sampleVolume
       : option == AudioConfig::GlobalStreamVolume ? c.streamVolume
                                                   : c.musicVolume) = value;
      break;
    case AudioConfig::FollowDefaultDevice:
    case AudioConfig::Utf8DeviceTexts:
      if (value > 1) return fail(AudioError::IllParam);
      (option == AudioConfig::FollowDefaultDevice ? c.followDefault : c.utf8Texts) = value;
      break;
    default:
      return fail(AudioError::IllType);
  }
  // The output's thread may be mixing at this moment, so a live mixer gets its new volumes only
  // under the lock.
  std::lock_guard guard(s.lock);
  if (s.mixer) s.mixer->setGlobalVolumes(c.sampleVolume, c.streamVolume);
  return succeed();
}

uint32_t audioGetConfig(uint32_t option) {
  const Config& c = state().config;
  // Set first for all the known options; the default branch overwrites it.
  succeed();
  switch (option) {
    case AudioConfig::GlobalSampleVolume: return c.sampleVolume;
    case AudioConfig::GlobalStreamVolume: return c.streamVolume;
    case AudioConfig::GlobalMusicVolume: return c.musicVolume;
    case AudioConfig::FollowDefaultDevice: return c.followDefault;
    case AudioConfig::Utf8DeviceTexts: return c.utf8Texts;
    default:
      fail(AudioError::IllType);
      // Cannot be mistaken for a setting, since audioSetConfig admits nothing above 10000.
      return UINT32_MAX;
  }
}

bool audioGetDeviceInfo(int32_t device, AudioDeviceInfo& info) {
  if (device < 0) return fail(AudioError::Device);
  // Builds the whole list for a single entry. A caller can count up from 0 until Device is
  // reported.
  const std::vector<AudioDeviceInfo> devices = listDevices();
  if (static_cast<size_t>(device) >= devices.size()) return fail(AudioError::Device);
  info = devices[static_cast<size_t>(device)];
  return succeed();
}

void audioSetDeviceScript(const AudioDeviceScript* script) {
  // Keeps a copy, so the caller's script may go away afterwards. Null brings back the system's
  // devices.
  if (script) state().script = *script;
  else state().script.reset();
}

bool audioInit(int32_t device, uint32_t frequency, uint32_t flags) {
  AudioState& s = state();
  if (initialised()) return fail(AudioError::Already);
  if (device < -1) return fail(AudioError::Device);
  if (device == -1 && s.script && s.script->defaultInitError != AudioError::Ok) {
    return fail(s.script->defaultInitError);
  }
  // The default is the first entry after the silent one. With no such entry the list has size 1,
  // and the bounds check below reports Device.
  const int32_t chosen = device == -1 ? 1 : device;
  // The silent device and a test's scripted devices are mixed by the caller.
  std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
  uint32_t rate = frequency;
  if (chosen == 0) {
    // The silent device bends the rate into range where others refuse it: 500 becomes 1000 here
    // but gives Format on device 1.
    rate = frequency < kMinOutputRate ? kMinOutputRate : (frequency > kMaxOutputRate ? kMaxOutputRate : frequency);
  } else {
    const std::vector<AudioDeviceInfo> devices = listDevices();
    if (static_cast<size_t>(chosen) >= devices.size()) return fail(AudioError::Device);
    if (frequency < kMinOutputRate || frequency > kMaxOutputRate) return fail(AudioError::Format);
    if (s.script) {
      // Entry 0 of the list is the silent device and has no script record, so device 2 reads
      // devices[1]. The bounds check above covers this index as well.
      const int32_t error = s.script->devices[static_cast<size_t>(chosen - 1)].initError;
      if (error != AudioError::Ok) return fail(error);
    } else {
      output = runBackends().createAudioOutput(chosen, devices[static_cast<size_t>(chosen)]);
    }
  }
  {
    std::lock_guard guard(s.lock);
    // Must exist before the output opens, because the callback may ask for frames before open
    // returns.
    s.mixer = std::make_unique<audio::Mixer>(rate, s.lastHandle);
    s.mixer->setGlobalVolumes(s.config.sampleVolume, s.config.streamVolume);
    s.paused = false;
    s.rate = rate;
    s.loadNs = 0;
    s.loadSince = {};
    s.cpu = 0.0f;
  }
  if (!output->open(rate, &renderFromOutput, nullptr)) {
    std::lock_guard guard(s.lock);
    // The output never opened, so the layer stays uninitialised and a later audioInit can try
    // again.
    s.mixer.reset();
    return fail(AudioError::Driver);
  }
  // From here on initialised() is true; the steps that can fail all lie before it.
  s.output = std::move(output);
  s.device = chosen;
  s.initFlags = flags;
  return succeed();
}

bool audioFree() {
  AudioState& s = state();
  if (!initialised()) return fail(AudioError::Init);
  // The callback takes the lock: close the output without holding it.
  s.output->close();
  {
    std::lock_guard guard(s.lock);
    // Has to be read before the mixer is destroyed in the next statement.
    s.lastHandle = s.mixer->lastHandle();
    s.mixer.reset();
    s.paused = false;
  }
  s.output.reset();
  s.device = -1;
  return succeed();
}

bool audioGetInfo(AudioInfo& info) {
  const AudioState& s = state();
  if (!initialised()) return fail(AudioError::Init);
  // Clears the caller's record, so fields not set below hold their defaults.
  info = AudioInfo{};
  info.flags = kCapabilities;
  // Fixed figures, wider than the 1000 to 192000 that audioInit accepts as an output rate.
  info.minrate = 100;
  info.maxrate = 1000000;
  info.minbuf = s.output->bufferMs();
  info.latency = info.minbuf;
  info.initflags = s.initFlags;
  info.speakers = 2;
  // The rate in use, which on the silent device may differ from the one asked for.
  info.freq = s.rate;
  return succeed();
}

namespace {

// Halts or resumes the mix; stopping also ends every channel.
bool setMixRunning(bool running, bool stopChannels) {
  AudioState& s = state();
  if (!initialised()) return fail(AudioError::Init);
  std::lock_guard guard(s.lock);
  // Ending the channels and pausing happen under one lock, so no block is mixed between them.
  // After audioStop the output stays silent until audioStart.
  if (stopChannels) s.mixer->stopAll();
  s.paused = !running;
  return succeed();
}

} // namespace

bool audioPause() { return setMixRunning(false, false); }
bool audioStart() { return setMixRunning(true, false); }
bool audioStop() { return setMixRunning(false, true); }

bool audioUpdate(uint32_t lengthMs) {
  AudioState& s = state();
  if (!initialised()) return fail(AudioError::Init);
  // An output that pulls its own frames needs no help, and the call then merely succeeds.
  if (s.output->mixedByCaller()) {
    const uint64_t ms = lengthMs < kMaxUpdateMs ? lengthMs : kMaxUpdateMs;
    // The fraction of a frame is dropped: 10 ms at 22050 Hz is 220.5, so 220 frames are mixed. A
    // request of 5000 ms counts as 1000.
    const auto frames = static_cast<uint32_t>(ms * s.rate / 1000);
    std::lock_guard guard(s.lock);
    s.updateBuffer.resize(2 * static_cast<size_t>(frames));
    // The sound itself is thrown away; what matters is that the mixer moves on by that much time.
    renderLocked(s, s.updateBuffer.data(), frames);
  }
  return succeed();
}

float audioGetCPU() {
  AudioState& s = state();
  std::lock_guard guard(s.lock);
  // Succeeds without an open device too. After audioFree the last figure remains until the next
  // audioInit clears it.
  succeed();
  return s.cpu;
}

bool audioNullMix(float* stereoFrames, uint32_t frames) {
  AudioState& s = state();
  if (!initialised()) return fail(AudioError::Init);
  // Mixing here as well would take frames away from an output that pulls them itself.
  if (!s.output->mixedByCaller()) return fail(AudioError::NotAvail);
  if (!stereoFrames && frames > 0) return fail(AudioError::IllParam);
  std::lock_guard guard(s.lock);
  // The buffer must hold 2 * frames floats; a null one passes only with 0 frames.
  renderLocked(s, stereoFrames, frames);
  return succeed();
}

// --- Samples ---

uint32_t audioSampleLoad(const void* data, uint64_t size, uint32_t maxPlaybacks, uint32_t flags) {
  // Judged only once initialised, so that otherwise loadFromMemory reports Init first.
  if (initialised() && (maxPlaybacks == 0 || maxPlaybacks > kMaxPlaybacks)) {
    fail(AudioError::IllParam);
    return 0;
  }
  return loadFromMemory(data, size, audio::decodeSample, [&](audio::Mixer& m, auto sample, uint32_t& handle) {
    return m.addSample(std::move(sample), maxPlaybacks, flags, handle);
  });
}

bool audioSampleFree(uint32_t sample) {
  return withMixer([&](audio::Mixer& m) { return m.freeSample(sample); });
}

bool audioSampleGetInfo(uint32_t sample, AudioSampleInfo& info) {
  return withMixer([&](audio::Mixer& m) { return m.sampleInfo(sample, info); });
}

uint32_t audioSampleGetChannel(uint32_t sample) {
  uint32_t channel = 0;
  if (!withMixer([&](audio::Mixer& m) { return m.sampleGetChannel(sample, channel); })) return 0;
  return channel;
}

int32_t audioSampleGetChannels(uint32_t sample) {
  // Sets failure apart from a sample with no channels, which counts 0.
  int32_t count = -1;
  if (!withMixer([&](audio::Mixer& m) { return m.sampleChannelCount(sample, count); })) return -1;
  return count;
}

bool audioDecodeFile(const void* data, uint64_t size, AudioDecodedFile& out) {
  // Emptied before any check, so a failed call leaves no result of an earlier one. Neither the
  // mixer nor the lock is involved, so this works without audioInit.
  out = AudioDecodedFile{};
  if (!data && size > 0) return fail(AudioError::IllParam);
  if (size == 0) return fail(AudioError::FileForm);
  try {
    const auto* bytes = static_cast<const uint8_t*>(data);
    int32_t error = AudioError::Ok;
    std::shared_ptr<const audio::SampleData> sample = audio::decodeSample(std::vector<uint8_t>(bytes, bytes + size), error);
    if (!sample) return fail(error);
    out.rate = sample->rate;
    out.channels = sample->channels;
    out.pcm = sample->pcm;
    return succeed();
  } catch (const std::bad_alloc&) {
    // Memory may run out while the sound is copied, after rate and channels were set; this removes
    // the half-filled result.
    out = AudioDecodedFile{};
    return fail(AudioError::Mem);
  }
}

// --- Streams ---

uint32_t audioStreamCreate(const void* data, uint64_t size, uint32_t flags) {
  // Opens a decoder rather than decoding to a finished sample; the mixer takes it over.
  return loadFromMemory(data, size, audio::openPcmDecoder, [&](audio::Mixer& m, auto decoder, uint32_t& handle) {
    return m.addStream(std::move(decoder), flags, handle);
  });
}

bool audioStreamFree(uint32_t stream) {
  return withMixer([&](audio::Mixer& m) { return m.freeStream(stream); });
}

// --- Channels ---

bool audioChannelPlay(uint32_t channel, bool restart) {
  return withMixer([&](audio::Mixer& m) { return m.play(channel, restart); });
}

bool audioChannelStop(uint32_t channel) {
  return withMixer([&](audio::Mixer& m) { return m.stop(channel); });
}

uint32_t audioChannelIsActive(uint32_t channel) {
  uint32_t active = AudioActive::Stopped;
  // Stopped also stands for a failed call; audioErrorGetCode tells the two apart.
  if (!withMixer([&](audio::Mixer& m) { return m.isActive(channel, active); })) return AudioActive::Stopped;
  return active;
}

int64_t audioChannelGetLength(uint32_t channel) {
  int64_t bytes = -1;
  if (!withMixer([&](audio::Mixer& m) { return m.length(channel, bytes); })) return -1;
  return bytes;
}

int64_t audioChannelGetPosition(uint32_t channel) {
  int64_t bytes = -1;
  if (!withMixer([&](audio::Mixer& m) { return m.position(channel, bytes); })) return -1;
  return bytes;
}

bool audioChannelSetPosition(uint32_t channel, int64_t bytes) {
  return withMixer([&](audio::Mixer& m) { return m.setPosition(channel, bytes); });
}

bool audioChannelSetAttribute(uint32_t channel, uint32_t attribute, float value) {
  return withMixer([&](audio::Mixer& m) { return m.setAttribute(channel, attribute, value); });
}

bool audioChannelGetAttribute(uint32_t channel, uint32_t attribute, float& value) {
  return withMixer([&](audio::Mixer& m) { return m.getAttribute(channel, attribute, value); });
}

bool audioChannelSlideAttribute(uint32_t channel, uint32_t attribute, float value, uint32_t timeMs) {
  return withMixer([&](audio::Mixer& m) { return m.slideAttribute(channel, attribute, value, timeMs); });
}

bool audioChannelIsSliding(uint32_t channel, uint32_t attribute) {
  bool sliding = false;
  // False means either no slide or a failure, which only the error code distinguishes.
  if (!withMixer([&](audio::Mixer& m) { return m.isSliding(channel, attribute, sliding); })) return false;
  return sliding;
}

} // namespace plat
