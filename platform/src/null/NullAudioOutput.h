#pragma once
// The null audio output: nothing pulls the mix, the caller mixes for it
// (audioUpdate, audioNullMix). The silent device and the devices of a headless
// run or of a test's device script play through it.

#include "common/AudioOutput.h"

namespace plat {

class NullAudioOutput final : public AudioOutput {
 public:
  bool open(uint32_t, AudioRenderFn, void*) override { return true; }
  void close() override {}
  bool mixedByCaller() const override { return true; }
  uint32_t bufferMs() const override { return 0; }
};

} // namespace plat
