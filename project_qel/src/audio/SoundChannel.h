#pragma once
// One playback of a Sound with its own frequency, volume and pan. Until it is
// released (started and left to play to its end) deleting it stops it.

#include <cstdint>

#include "object/QelBase.h"

class Sound;

class SoundChannel : public QelBase {
  QEL_DECLARE_CLASS(SoundChannel)

 public:
  // The sound is required; its sample is loaded when it is not.
  explicit SoundChannel(Sound* pSound);
  ~SoundChannel() override;

  // A factor of the sample's own frequency (negative counts as 0), or above
  // 100 a frequency in Hz; slid over slideTime seconds, or set at once for 0.
  void setFrequencyScale(float factor, double slideTime);
  // Clamped to [0, 1]; a fade to 0 ends the playback.
  void setVolume(float volume, double slideTime);
  // Starts the channel, marks the sound as started at that time and releases
  // the channel to play to its end.
  void startReleased(double time);

  Sound* pSound = nullptr;
  bool bReleased = false;
  uint32_t pChannel = 0;
};
