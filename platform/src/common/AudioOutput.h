#pragma once
// Where the mixer's sound goes: a device that pulls the mix on a thread of its
// own (sdl/SdlAudioOutput), or the null output (null/NullAudioOutput), for
// which the caller mixes (audioUpdate, audioNullMix).

#include <cstdint>

namespace plat {

// Fills interleaved stereo floats in [-1, 1]; called on the output's thread.
using AudioRenderFn = void (*)(void* user, float* stereoFrames, uint32_t frames);

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling the mix at that rate; false when the device cannot be opened.
  virtual bool open(uint32_t rate, AudioRenderFn render, void* user) = 0;
  // Stops pulling; the render function has returned when this does.
  virtual void close() = 0;
  // True when nothing pulls the mix: the caller mixes.
  virtual bool mixedByCaller() const = 0;
  // Length of the device's buffer, ms (0 for the null output).
  virtual uint32_t bufferMs() const = 0;
};

} // namespace plat
