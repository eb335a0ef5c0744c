/*
 * Keeps a music file in memory and plays a stream made from it on demand. play and setVolume go
 * through getStream, which loads the file and creates the stream when there is none; freeStream
 * undoes both, so a later play starts over from the file. residentStreamBytes rises with the load
 * and falls with the free. When the engine goes from paused to frozen, the position is kept as a
 * fraction for play to resume from.
 */
#include "audio/SoundStream.h"

#include <algorithm>

#include "audio/QelAudio.h"
#include "base/ErrorManager.h"
#include "file/FileManager.h"
#include "object/QelCore.h"
#include "plat/Audio.h"

int32_t residentStreamBytes = 0;

// The memory file starts without a name, so that it holds nothing until the
// stream is made.
SoundStream::SoundStream(uint32_t flags, const UString& fileName)
    : sourceData(UString(), 0), fileName(fileName), flags(flags) {
  sourceData.fileName = fileName;
  FileManager* files = FileManager::current();
  QEL_ASSERT(files);
  bSavedForceDisk = files->bForceDisk;
  files->verifyFile(fileName);
}

SoundStream::~SoundStream() {
  // The audio service must not keep a stream that is gone as its music.
  if (qelCore && qelCore->pQelAudio && qelCore->pQelAudio->pCurrentMusic == this) qelCore->pQelAudio->pCurrentMusic = nullptr;
  freeStream();
}

void SoundStream::recreateSoundStream() {
  // With sound off pStream stays 0, and getStream tries again at its next call.
  if (!QelAudio::isAudioOn()) return;
  sourceData.loadFromSource(bSavedForceDisk);
  // Counted before the stream exists, while freeStream subtracts only for a live stream; the two
  // still match because a failed creation ends the program.
  residentStreamBytes += int32_t(sourceData.block.size);

  const uint32_t bassFlags = (flags & FLAG_LOOP) ? plat::AudioStreamFlag::Loop : 0;
  pStream = plat::audioStreamCreate(sourceData.block.data, sourceData.block.size, bassFlags);
  if (!pStream) {
    ErrorManager::failedCheck(
        QelAudio::getBASSErrorString(plat::audioErrorGetCode()),
        "pStream=BASS_StreamCreateFile( true, sourceData.block.pData, 0, sourceData.block.size, bassFlags)",
        QEL_FUNCTION, __FILE__, __LINE__);
  }
}

uint32_t SoundStream::getStream() {
  if (!pStream) recreateSoundStream();
  return pStream;
}

void SoundStream::play(float startFraction) {
  const uint32_t stream = getStream();
  if (plat::audioChannelIsActive(stream) == plat::AudioActive::Playing) return;
  setVolume(1.0f, 0.0);
  bSilent = false;
  plat::audioChannelPlay(stream, true);
  const int64_t length = plat::audioChannelGetLength(stream);
  if (startFraction > 0.0f && length > 0) {
    const float fraction = std::min(startFraction, 1.0f);
    plat::audioChannelSetPosition(stream, int64_t(double(length) * double(fraction)));
  }
}

void SoundStream::setVolume(float volume, double slideTime) {
  bSilent = QelAudio::setChannelVolume(getStream(), volume, slideTime) == 0.0f;
}

void SoundStream::freeStream() {
  if (pStream) {
    // The size must be read before freeData releases the block, and the stream must go before the
    // data it decodes from.
    residentStreamBytes -= int32_t(sourceData.block.size);
    plat::audioChannelStop(pStream);
    plat::audioStreamFree(pStream);
    pStream = 0;
  }
  sourceData.freeData();
}

void SoundStream::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN && pStream) {
    const int64_t length = plat::audioChannelGetLength(pStream);
    // Tested against Stopped rather than for Playing, so that a paused stream is resumed too.
    if (plat::audioChannelIsActive(pStream) != plat::AudioActive::Stopped && !bSilent && length > 0) {
      // Position 30 in a length of 120 gives 0.25.
      const double fraction = double(plat::audioChannelGetPosition(pStream)) / double(length);
      resumeFraction = float(std::clamp(fraction, 0.0, 1.0));
    }
    freeStream();
  } else if (oldMode == MODE_PAUSED && newMode == MODE_OK && resumeFraction > 0.0f) {
    play(resumeFraction);
    resumeFraction = 0.0f;
  }
}

void SoundStream::purge() {
  if (pStream && plat::audioChannelIsActive(pStream) != plat::AudioActive::Playing) freeStream();
}
