#pragma once
// The audio service: checks the audio layer's version, lists the output
// devices in the log, opens the first device that works (or the silent device
// when sound is off or none works), keeps the current music and pauses and
// resumes all output with the engine mode. Sounds and music reach it through
// the engine object.

#include <cstdint>

#include "base/ClassInfo.h"
#include "base/UString.h"
#include "object/QelMode.h"

class SoundStream;

class QelAudio {
  QEL_DECLARE_CLASS(QelAudio)

 public:
  // Reads the [QelAudio] settings and opens a device, logging every step.
  QelAudio();
  // Writes the output rate back to the settings and closes the output.
  virtual ~QelAudio();

  // Stores the sample rate for the next start in the user configuration.
  void writeSettings();
  QelAudio(const QelAudio&) = delete;
  QelAudio& operator=(const QelAudio&) = delete;

  // Pauses all output on the step from MODE_OK to MODE_PAUSED and starts it
  // again on the step back; samples and streams handle the other steps.
  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);

  // The mixing update of a ticking frame, for that many milliseconds ahead.
  void update(uint32_t milliseconds);
  // Stops the current music and starts the new one from the beginning, unless
  // it is the current one already. nullptr only stops.
  void setMusic(SoundStream* music);
  // Stops every channel, starts the output again and forgets the current
  // music, so that nothing playing outlives what started it.
  void stopAll();
  // Lists the output's capabilities in the log.
  void logDeviceInfo();

  // The name of an audio error code; a code without a name gives "unknown(%d)".
  static UString getBASSErrorString(int32_t code);

  // True while an audio service exists and sound is on.
  static bool isAudioOn();
  // The engine time that repeat intervals are measured in (0 without an engine).
  static double engineTime();
  // A slide time in seconds as whole milliseconds, truncated.
  static uint32_t slideMilliseconds(double seconds);
  // Sets the attribute at once for a slide time of 0 (or less), else slides it.
  static void setChannelAttribute(uint32_t channel, uint32_t attribute, float value, double slideTime);
  // Sets or slides the channel's volume, clamped to [0, 1]; a slide to 0 goes
  // just below it, so that the channel stops when the fade ends. Returns the
  // clamped volume.
  static float setChannelVolume(uint32_t channel, float volume, double slideTime);

  int32_t frequency = 22050;
  bool bNoAudio = false;
  SoundStream* pCurrentMusic = nullptr;
};
