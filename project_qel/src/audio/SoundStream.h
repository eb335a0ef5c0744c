#pragma once
// One named piece of music (or long looping sound), played as a decoding
// stream from its file held whole in memory. The stream is made on first use;
// a device loss frees it and notes how far an audible stream had played, and
// the stream resumes from there when the engine runs again.

#include <cstdint>

#include "base/UString.h"
#include "file/MemoryFile.h"
#include "object/QelBase.h"

// The bytes of the files of every existing stream.
extern int32_t residentStreamBytes;

class SoundStream : public QelBase {
 public:
  // Bit of flags: the stream loops.
  static constexpr uint32_t FLAG_LOOP = 1;

  // Only checks that the file exists (fatal when it does not) and notes where
  // the file manager takes files from now, for every later load.
  SoundStream(uint32_t flags, const UString& fileName);
  ~SoundStream() override;

  // Loads the file and makes the stream (nothing while sound is off). A file
  // the audio layer cannot decode is fatal: it comes from the program's own
  // archives.
  void recreateSoundStream();
  // Unless it plays already: from the start at full volume, then moved to that
  // fraction of its length (clamped to 1) when the fraction is above 0.
  void play(float startFraction);
  // Clamped to [0, 1]; at once for a slide time of 0, else slid. A fade to 0
  // ends the playback. A volume of 0 marks the stream silent.
  void setVolume(float volume, double slideTime);
  // Stops and frees the stream and releases the file's data.
  void freeStream();
  // The stream's handle, made first when there is none (0 while sound is off).
  uint32_t getStream();

  // The device loss (MODE_PAUSED to MODE_FROZEN) notes the position of an
  // audible stream and frees it; the step from MODE_PAUSED to MODE_OK plays it
  // again from there.
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override;
  // Frees a stream that is not playing.
  void purge() override;

  MemoryFile sourceData;
  bool bSilent = false;
  float resumeFraction = 0.0f;
  uint32_t pStream = 0;
  UString fileName;
  uint32_t flags = 0;
  // The file manager's bForceDisk at construction.
  bool bSavedForceDisk = false;
};
