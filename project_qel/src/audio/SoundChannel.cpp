/*
 * Takes one playback channel from a sound's sample, adjusts it and either stops it on destruction
 * or lets it go. The constructor loads the sample first if needed, since the channel comes from
 * it; the Sound is borrowed and must outlive this object.
 */
#include "audio/SoundChannel.h"

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "plat/Audio.h"

QEL_REGISTER_CLASS(SoundChannel, QelBase, QEL_NO_FACTORY);

SoundChannel::SoundChannel(Sound* pSound) : pSound(pSound) {
  if (!pSound) ErrorManager::failedStatement("pSound!=NULL", QEL_FUNCTION, __FILE__, __LINE__);
  if (!pSound->isLoaded()) pSound->recreateSound();
  pChannel = plat::audioSampleGetChannel(pSound->pSample);
}

SoundChannel::~SoundChannel() {
  if (!bReleased) plat::audioChannelStop(pChannel);
}

void SoundChannel::setFrequencyScale(float factor, double slideTime) {
  float value = factor;
  if (factor <= 100.0f) {
    if (factor < 0.0f) factor = 0.0f;
    if (!pSound->isLoaded()) pSound->recreateSound();
    // At a sample frequency of 22050 Hz, a factor of 1.5 gives 33075 Hz, while a factor of 8000
    // skips this branch and is taken as 8000 Hz.
    value = factor * float(pSound->info.freq);
  }
  QelAudio::setChannelAttribute(pChannel, plat::AudioAttrib::Freq, value, slideTime);
}

void SoundChannel::setVolume(float volume, double slideTime) {
  QelAudio::setChannelVolume(pChannel, volume, slideTime);
}

void SoundChannel::startReleased(double time) {
  plat::audioChannelPlay(pChannel, false);
  pSound->lastPlayTime = time;
  bReleased = true;
}
