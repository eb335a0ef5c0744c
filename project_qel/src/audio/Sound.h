#pragma once
// One named sound effect: an audio sample made from a whole file, played fire
// and forget at a random pitch and at most once per repeat interval. The
// sample is loaded on first use, freed when the display device is lost or the
// sound is purged while silent, and loaded again on the next use.

#include <cstdint>

#include "base/UString.h"
#include "object/QelBase.h"
#include "plat/Audio.h"

// The bytes of every loaded sample.
extern int32_t residentSoundBytes;

class Sound : public QelBase {
  QEL_DECLARE_CLASS(Sound)

 public:
  // Bit of flags: the sample loops.
  static constexpr uint32_t FLAG_LOOP = 1;

  // Only checks that the file exists (fatal when it does not) and notes where
  // the file manager takes files from now, for every later load.
  Sound(uint32_t flags, uint32_t maxPlaybacks, const UString& fileName);
  ~Sound() override;

  // Loads the sample (nothing while sound is off). A file the audio layer
  // cannot load is fatal: it comes from the program's own archives.
  void recreateSound();
  // Plays once at 1.0 + a random offset in [pitchMin, pitchMax) of the sample's frequency.
  void play();
  // Plays once at that frequency factor (above 100: a frequency in Hz).
  void playAtFrequency(float factor);

  // The device loss (MODE_PAUSED to MODE_FROZEN) frees the sample.
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override;
  // Frees the sample when none of its channels exists.
  void purge() override;

  bool isLoaded() const { return pSample != 0; }
  // True when the repeat interval since the last start has passed at that time.
  bool mayStartAt(double time) const { return time >= lastPlayTime + minRepeatInterval; }

  double lastPlayTime = 0.0;
  double minRepeatInterval = 0.0;
  float pitchMin = 0.0f;
  float pitchMax = 0.0f;
  uint32_t pSample = 0;
  plat::AudioSampleInfo info;
  UString fileName;
  uint32_t flags = 0;
  uint32_t maxPlaybacks = 1;
  // The file manager's bForceDisk at construction.
  bool bSavedForceDisk = false;

 private:
  void freeSample();
  // The play of both forms, once the repeat interval is known to have passed.
  void startAt(float factor, double time);
};
