#include "audio/SoundSlot.h"

#include <algorithm>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "base/LogicalScreen.h"
#include "plat/Audio.h"

namespace {
constexpr double kReplaceFadeTime = 0.25;
} // namespace

SoundSlot::SilentSideTest SoundSlot::isSilentSide = nullptr;
SoundSlot::CameraViewSource SoundSlot::cameraView = nullptr;

SoundSlot::~SoundSlot() { stop(kReplaceFadeTime); }

int32_t SoundSlot::halfScreenWidth() { return kLogicalScreenWidth / 2; }

float SoundSlot::panAt(float x) {
  const float h = float(halfScreenWidth());
  if (!(h > 0.0f)) return 0.0f;
  const float u = std::clamp((x + h) / (2.0f * h), 0.0f, 1.0f);
  return std::clamp(2.0f * u - 1.0f, -1.0f, 1.0f);
}

void SoundSlot::setPan(float screenX) {
  plat::audioChannelSetAttribute(pChannel->pChannel, plat::AudioAttrib::Pan, panAt(screenX));
}

void SoundSlot::play(Sound* sound, const V3& position, float volume, double fadeInTime, float frequencyFactor) {
  const float x = position.x;
  if (isSilentSide && isSilentSide()) return;
  stop(kReplaceFadeTime);
  // A play inside the sound's repeat interval leaves the slot empty: taking a
  // channel for it could cut off the sample's oldest playback.
  if (!sound->isLoaded()) sound->recreateSound();
  const double time = QelAudio::engineTime();
  if (!sound->mayStartAt(time)) return;

  pChannel = new SoundChannel(sound);
  pChannel->setFrequencyScale(frequencyFactor, 0.0);
  setPan(x);
  if (fadeInTime > 0.0) {
    pChannel->setVolume(0.0f, 0.0);
    pChannel->setVolume(volume, fadeInTime);
  } else {
    pChannel->setVolume(volume, 0.0);
  }
  pChannel->startReleased(time);
}

void SoundSlot::stop(double fadeOutTime) {
  if (!pChannel) return;
  // A released channel is never stopped by its deletion: without a fade it is
  // stopped here, so that a looping sound does not go on unheard.
  if (fadeOutTime > 0.0) pChannel->setVolume(0.0f, fadeOutTime);
  else plat::audioChannelStop(pChannel->pChannel);
  delete pChannel;
  pChannel = nullptr;
}

void SoundSlot::letGo() {
  // The channel was started released, so deleting it leaves it playing.
  delete pChannel;
  pChannel = nullptr;
}

void SoundSlot::updatePan(const V3& position) {
  if (!pChannel) return;
  float screenX = position.x;
  if (cameraView) {
    const CameraView view = cameraView();
    if (view.depth != 0.0f) screenX = position.x * float(-halfScreenWidth()) * view.viewScale / view.depth;
  }
  setPan(screenX);
}
