#pragma once
// Audio output: devices, samples played through channels of their own,
// decoding streams, channel attributes with linear slides, global volumes.
//
// The mixer is the layer's own and runs on the output's thread behind one lock;
// every call here may be made from one engine thread. Handles are plain numbers,
// 0 is never a valid handle, and a failed call leaves its reason for
// audioErrorGetCode (the codes below keep their fixed numeric values).
//
// Devices: 0 is "No sound", a silent output that accepts any rate and never
// fails; -1 is the default output, the same as 1. In headless runs
// (ZK5_HEADLESS=1) device 1 is a null output as well, so nothing touches the
// sound system. A silent or null output does not run by itself: it mixes when
// audioUpdate asks for a length of time, or when a test pulls frames with
// audioNullMix, so that what it plays is the same on every run.
//
// Files are read from memory: WAV (PCM, 8 or 16 bits, mono or stereo) and Ogg
// Vorbis. The layer keeps its own copy of the data. Damaged data is refused with
// an error code; it never stops the mixer. Lengths and positions are counted in
// bytes of the decoded 16-bit data (frames x channels x 2).

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Error codes.
namespace AudioError {
constexpr int32_t Ok = 0;
constexpr int32_t Mem = 1;          // out of memory, or decoded data above the layer's limit
constexpr int32_t FileOpen = 2;
constexpr int32_t Driver = 3;       // the output could not be opened
constexpr int32_t BufLost = 4;
constexpr int32_t Handle = 5;       // not a live handle of that kind
constexpr int32_t Format = 6;       // an output rate or sample format that is not supported
constexpr int32_t Position = 7;     // a position beyond the length
constexpr int32_t Init = 8;         // not initialised
constexpr int32_t Start = 9;
constexpr int32_t Already = 14;     // initialised already
constexpr int32_t NoChan = 18;      // every playback of the sample is taken and it may not override
constexpr int32_t IllType = 19;     // an unknown attribute or configuration option
constexpr int32_t IllParam = 20;    // an argument out of its range
constexpr int32_t No3D = 21;
constexpr int32_t NoEax = 22;
constexpr int32_t Device = 23;      // no such device
constexpr int32_t NoPlay = 24;
constexpr int32_t Freq = 25;
constexpr int32_t NotFile = 27;
constexpr int32_t NoHw = 29;
constexpr int32_t Empty = 31;
constexpr int32_t NoNet = 32;
constexpr int32_t Create = 33;
constexpr int32_t NoFx = 34;
constexpr int32_t NotAvail = 37;    // the call needs the other kind of output
constexpr int32_t Decode = 38;
constexpr int32_t Dx = 39;
constexpr int32_t Timeout = 40;
constexpr int32_t FileForm = 41;    // data that is no supported file, or is damaged
constexpr int32_t Speaker = 42;
constexpr int32_t Version = 43;
constexpr int32_t Codec = 44;       // a WAV file in an encoding other than PCM
constexpr int32_t Ended = 45;
constexpr int32_t Busy = 46;
constexpr int32_t Unknown = -1;
} // namespace AudioError

// The error of the calling thread's last call (Ok after a call that succeeded).
int32_t audioErrorGetCode();

// The interface revision, in the 0xMMmmrrbb form.
uint32_t audioGetVersion();

// Configuration options (audioSetConfig). The global volumes run 0 to 10000
// (default 10000) and scale every sample channel, every stream, and music
// respectively; the layer plays no music of its own, so option 6 is kept only.
namespace AudioConfig {
constexpr uint32_t GlobalSampleVolume = 4;
constexpr uint32_t GlobalStreamVolume = 5;
constexpr uint32_t GlobalMusicVolume = 6;
constexpr uint32_t FollowDefaultDevice = 36;   // 0 or 1; the default output always follows
constexpr uint32_t Utf8DeviceTexts = 42;       // 0 or 1; device texts are always UTF-8
} // namespace AudioConfig

// False (IllType, IllParam) for an unknown option or a value out of its range.
bool audioSetConfig(uint32_t option, uint32_t value);
// The option's value; UINT32_MAX (IllType) for an unknown option.
uint32_t audioGetConfig(uint32_t option);

namespace AudioDeviceFlag {
constexpr uint32_t Enabled = 1;
constexpr uint32_t Default = 2;
constexpr uint32_t Init = 4;        // the device that is initialised now
} // namespace AudioDeviceFlag

struct AudioDeviceInfo {
  std::string name;     // UTF-8
  std::string driver;   // UTF-8; empty when the device has none
  uint32_t flags = 0;   // AudioDeviceFlag bits
};

// Devices count from 0 without gaps; false (Device) past the last one and for -1.
bool audioGetDeviceInfo(int32_t device, AudioDeviceInfo& info);

// Tests may script the output devices that follow device 0. Each scripted
// device opens as a null output, or fails to open with its error code (any
// number: a test may give one that has no name). The default device (-1)
// fails with defaultInitError, or else is the same as device 1.
struct AudioScriptedDevice {
  AudioDeviceInfo info;                  // listed as device 1, 2, ...
  int32_t initError = AudioError::Ok;
};
struct AudioDeviceScript {
  std::vector<AudioScriptedDevice> devices;
  int32_t defaultInitError = AudioError::Ok;
};
// Replaces the devices after device 0 with a copy of the script from the next
// listing or opening on; nullptr brings back the real devices.
void audioSetDeviceScript(const AudioDeviceScript* script);

// Flag of audioInit; accepted and kept in the information record.
constexpr uint32_t kAudioInit3D = 4;

// Opens the device (-1 the default) for stereo output at that rate. Output
// devices take rates from 1000 to 192000 Hz (Format otherwise); device 0 takes
// any rate, clamped to that range. Fails with Already, Device or Driver.
bool audioInit(int32_t device, uint32_t frequency, uint32_t flags);
// Closes the output and frees every sample, channel and stream (Init when not initialised).
bool audioFree();

// The information record of the initialised output.
struct AudioInfo {
  uint32_t flags = 0;       // capability bits: 0x10 continuous rate, 0x20 software mixing,
                            // 0x100 mono, 0x200 stereo, 0x400 8-bit, 0x800 16-bit data
  uint32_t hwsize = 0;      // hardware mixing memory, channels, 3D channels: none
  uint32_t hwfree = 0;
  uint32_t freesam = 0;
  uint32_t free3d = 0;
  uint32_t minrate = 0;     // range of channel rates, Hz
  uint32_t maxrate = 0;
  bool eax = false;
  uint32_t minbuf = 0;      // length of the output's buffer, ms
  uint32_t dsver = 0;
  uint32_t latency = 0;     // ms
  uint32_t initflags = 0;   // the flags given to audioInit
  uint32_t speakers = 0;
  uint32_t freq = 0;        // output rate, Hz
};
bool audioGetInfo(AudioInfo& info);

// The mix of all channels: their plain sum while it stays within
// kAudioMixThreshold; louder passages are turned down as a whole, so that no
// sample of the output goes beyond kAudioMixCeiling, below full scale.
constexpr float kAudioMixThreshold = 0.9f;
constexpr float kAudioMixCeiling = 0.98f;

// Output control. Pause halts the mix (channels keep their state and
// positions); start resumes it; stop stops every channel and halts the mix
// until the next start.
bool audioPause();
bool audioStart();
bool audioStop();

// On a silent or null output mixes that many milliseconds of output (at most
// 1000) and drops them; the real output mixes on its own thread.
bool audioUpdate(uint32_t lengthMs);
// Processor load of the mixer: its time spent mixing in percent of the wall
// time, over the last quarter of a second or so.
float audioGetCPU();

// Null and silent outputs only (NotAvail otherwise): mixes that many frames
// into a caller's buffer of interleaved stereo floats in [-1, 1] (all zeros while
// paused, and then nothing moves on).
bool audioNullMix(float* stereoFrames, uint32_t frames);

// --- Samples ---

namespace AudioSampleFlag {
constexpr uint32_t Loop = 4;
constexpr uint32_t Vam = 0x40;          // accepted; every channel is mixed in software
constexpr uint32_t OverPos = 0x20000;   // a new channel takes over the one furthest along
} // namespace AudioSampleFlag

// Loads a whole file from memory into a sample of which at most maxPlaybacks
// (1 to 65535) channels exist at once. 0 on failure (Init, IllParam, FileForm,
// Format, Codec, Mem).
uint32_t audioSampleLoad(const void* data, uint64_t size, uint32_t maxPlaybacks, uint32_t flags);
// Frees the sample and its channels.
bool audioSampleFree(uint32_t sample);

struct AudioSampleInfo {
  uint32_t freq = 0;            // default rate, Hz
  float volume = 1.0f;          // default volume and pan of its channels
  float pan = 0.0f;
  uint32_t flags = 0;           // AudioSampleFlag bits given at load
  uint32_t length = 0;          // bytes of decoded 16-bit data
  uint32_t maxPlaybacks = 0;
  uint32_t originalBits = 0;    // bits of the file's samples; 0 for compressed data
  uint32_t channels = 0;        // 1 or 2
};
bool audioSampleGetInfo(uint32_t sample, AudioSampleInfo& info);

// A new channel of the sample, not playing yet. When every playback is taken,
// a sample with OverPos frees the channel furthest along (the oldest when they
// tie) to make room; one without fails with NoChan. 0 on failure.
uint32_t audioSampleGetChannel(uint32_t sample);
// The number of the sample's channels (playing or not yet started); -1 on failure.
int32_t audioSampleGetChannels(uint32_t sample);

// The whole file decoded as audioSampleLoad decodes it, without an output:
// its rate, its channels (1 or 2) and its 16-bit values, interleaved. For
// checks of sound files outside the mixer. False (IllParam, FileForm, Format,
// Codec, Mem) when the data cannot be played; out is then empty.
struct AudioDecodedFile {
  uint32_t rate = 0;
  uint32_t channels = 0;
  std::vector<int16_t> pcm;
};
bool audioDecodeFile(const void* data, uint64_t size, AudioDecodedFile& out);

// --- Streams ---

namespace AudioStreamFlag {
constexpr uint32_t Loop = 4;
} // namespace AudioStreamFlag

// A stream decoded from memory while it plays; a looping one starts again at
// the end with no gap. 0 on failure (Init, IllParam, FileForm, Format, Codec).
uint32_t audioStreamCreate(const void* data, uint64_t size, uint32_t flags);
bool audioStreamFree(uint32_t stream);

// --- Channels (sample channels and streams) ---
//
// A sample channel is freed when it is stopped, when it plays to its end and
// when it is taken over; its handle is dead afterwards. A stream stays until
// audioStreamFree; stopping or ending it keeps its position.

namespace AudioActive {
constexpr uint32_t Stopped = 0;
constexpr uint32_t Playing = 1;
constexpr uint32_t Paused = 3;      // a channel that has not started yet
} // namespace AudioActive

// Starts the channel; with restart from the beginning, else from where it is.
bool audioChannelPlay(uint32_t channel, bool restart);
bool audioChannelStop(uint32_t channel);
// The channel's state; Stopped (and Handle) for a dead handle.
uint32_t audioChannelIsActive(uint32_t channel);
// Length and position in bytes; -1 on failure.
int64_t audioChannelGetLength(uint32_t channel);
int64_t audioChannelGetPosition(uint32_t channel);
// Rounds down to a whole frame; Position past the length.
bool audioChannelSetPosition(uint32_t channel, int64_t bytes);

namespace AudioAttrib {
constexpr uint32_t Freq = 1;        // Hz; 0 sets the channel's own rate
constexpr uint32_t Volume = 2;      // 0 to 1
constexpr uint32_t Pan = 3;         // -1 left to +1 right
} // namespace AudioAttrib

// Sets an attribute at once and ends its slide. Volume and pan are clamped to
// their ranges; the rate to 100 .. 1000000 Hz; negative or not-a-number
// values fail with IllParam.
bool audioChannelSetAttribute(uint32_t channel, uint32_t attribute, float value);
bool audioChannelGetAttribute(uint32_t channel, uint32_t attribute, float& value);
// Slides an attribute linearly from its value now to the target over that
// many milliseconds of output (0: at once). A volume slide to a negative
// target stops the channel when it ends (the volume is 0 by then).
bool audioChannelSlideAttribute(uint32_t channel, uint32_t attribute, float value, uint32_t timeMs);
// True while that attribute is sliding.
bool audioChannelIsSliding(uint32_t channel, uint32_t attribute);

} // namespace plat
