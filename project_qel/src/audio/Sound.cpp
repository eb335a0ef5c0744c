/*
 * Loads a sound effect's sample when it is first needed and starts playbacks of it. Both forms of
 * play load the sample if necessary, test the repeat interval and then meet in startAt(), which
 * hands the start to a short-lived SoundChannel. That channel writes lastPlayTime back, which is
 * what the next interval test reads. Freeing sets pSample to 0, so the next play loads the sample
 * again.
 */
#include "audio/Sound.h"

#include "audio/QelAudio.h"
#include "audio/SoundChannel.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"

int32_t residentSoundBytes = 0;

QEL_REGISTER_CLASS(Sound, QelBase, QEL_NO_FACTORY);

Sound::Sound(uint32_t flags, uint32_t maxPlaybacks, const UString& fileName)
    : fileName(fileName), flags(flags), maxPlaybacks(maxPlaybacks) {
  FileManager* files = FileManager::current();
  QEL_ASSERT(files);
  bSavedForceDisk = files->bForceDisk;
  files->verifyFile(fileName);
}

Sound::~Sound() { freeSample(); }

void Sound::recreateSound() {
  // With sound off the sample stays 0, so isLoaded() remains false after this call.
  if (!QelAudio::isAudioOn()) return;
  // Named after it is made, so that it reads the file only once, from the saved source.
  MemoryFile f(UString(), 0);
  f.fileName = fileName;
  f.loadFromSource(bSavedForceDisk);

  const uint32_t bassFlags = (flags & FLAG_LOOP) ? plat::AudioSampleFlag::Loop : 0;
  pSample = plat::audioSampleLoad(f.block.data, f.block.size, maxPlaybacks,
                                  bassFlags | plat::AudioSampleFlag::OverPos | plat::AudioSampleFlag::Vam);
  if (!pSample) {
    ErrorManager::failedCheck(QelAudio::getBASSErrorString(plat::audioErrorGetCode()),
                             "pSample=BASS_SampleLoad( true, f.block.pData, 0, f.block.size, savedMaxPlaybacks, "
                             "bassFlags| BASS_SAMPLE_OVER_POS | BASS_SAMPLE_VAM )",
                             QEL_FUNCTION, __FILE__, __LINE__);
  }
  if (!plat::audioSampleGetInfo(pSample, info))
    ErrorManager::failedStatement("BASS_SampleGetInfo(pSample,&info)", QEL_FUNCTION, __FILE__, __LINE__);
  // freeSample() subtracts the same info.length, so info must not change while the sample is
  // loaded, or the total would drift.
  residentSoundBytes += int32_t(info.length);
}

void Sound::freeSample() {
  // Makes a repeated free harmless, for example when the destructor follows a device loss, and
  // keeps the bytes from being subtracted twice.
  if (!pSample) return;
  plat::audioSampleFree(pSample);
  residentSoundBytes -= int32_t(info.length);
  pSample = 0;
}

void Sound::play() {
  if (!isLoaded()) recreateSound();
  const float r = gameRandomFloat();
  // With pitchMin -0.1, pitchMax 0.1 and r 0.75 the factor is 1.05. The random number is drawn
  // before the interval test, so a refused play also advances the generator.
  const float factor = 1.0f + pitchMin + r * (pitchMax - pitchMin);
  const double time = QelAudio::engineTime();
  if (mayStartAt(time)) startAt(factor, time);
}

void Sound::playAtFrequency(float factor) {
  if (!isLoaded()) recreateSound();
  const double time = QelAudio::engineTime();
  if (mayStartAt(time)) startAt(factor, time);
}

// A play inside the repeat interval takes no channel at all: with every
// playback of the sample taken, taking one would cut off the oldest playback.
void Sound::startAt(float factor, double time) {
  // The channel object lives only for this call. startReleased() must be reached before it goes
  // out of scope, because the destructor stops a channel that was not released.
  SoundChannel channel(this);
  channel.setFrequencyScale(factor, 0.0);
  channel.startReleased(time);
}

void Sound::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN) freeSample();
}

void Sound::purge() {
  if (isLoaded() && plat::audioSampleGetChannels(pSample) == 0) freeSample();
}
