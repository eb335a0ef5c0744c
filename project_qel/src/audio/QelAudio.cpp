/*
 * Opens an audio output at construction and offers the helpers through which sounds and music set
 * channel values. The constructor reads the settings, lists the devices, tries them in turn and
 * falls back to the silent device, so bNoAudio afterwards tells whether sound can be heard.
 * isAudioOn() reports that flag to the loaders, which skip their work while it is set. One music
 * stream at a time is remembered by pointer, and setMusic() and stopAll() keep that pointer in
 * step with what plays.
 */
#include "audio/QelAudio.h"

#include <algorithm>

#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/MemoryIniFile.h"
#include "object/QelCore.h"
#include "plat/Audio.h"
#include "plat/ResultNames.h"

namespace {

constexpr uint32_t kMinimumVersion = 0x02040A08;
// A fade to silence ends just below 0, which stops the channel.
constexpr float kFadeOutTarget = -0.001f;

struct CapabilityName {
  uint32_t bit;
  const char16_t* name;
};

constexpr CapabilityName kCapabilities[] = {
    {0x10, u" DSCAPS_CONTINUOUSRATE"},  {0x20, u" DSCAPS_EMULDRIVER"},      {0x40, u" DSCAPS_CERTIFIED"},
    {0x100, u" DSCAPS_SECONDARYMONO"},  {0x200, u" DSCAPS_SECONDARYSTEREO"}, {0x400, u" DSCAPS_SECONDARY8BIT"},
    {0x800, u" DSCAPS_SECONDARY16BIT"},
};

// A device text from the layer, "none" when it has none.
UString deviceText(const std::string& utf8) { return utf8.empty() ? UString(u"none") : fromUtf8(utf8); }

} // namespace

QEL_REGISTER_CLASS(QelAudio, QelAudio, QEL_NO_FACTORY);

QelAudio::QelAudio() {
  QEL_LOG(u"Starting...");
  // The engine object and its user configuration must exist before the audio service is made,
  // since the next line dereferences both.
  QEL_ASSERT(qelCore && qelCore->pUserConfig);
  MemoryIniFile& config = *qelCore->pUserConfig;
  const UString section = getClass()->getName();
  bNoAudio = config.readBool(section, u"bNoAudio", false);
  frequency = config.readInt(section, u"frequency", 22050);
  config.readInt(section, u"channels", 32);

  const uint32_t version = plat::audioGetVersion();
  QEL_LOG(u"Using BASS version %08x", version);
  if (version < kMinimumVersion)
    ErrorManager::failedStatement("BASS_GetVersion()>=0x02040a08", QEL_FUNCTION, __FILE__, __LINE__);
  plat::audioSetConfig(plat::AudioConfig::FollowDefaultDevice, 1);
  // Has to come before the device listing, because deviceText() converts the names and drivers
  // from UTF-8.
  plat::audioSetConfig(plat::AudioConfig::Utf8DeviceTexts, 1);

  QEL_LOG(u"Available audio devices: ");
  QEL_LOG(u"-1.  (default device)");
  int32_t deviceCount = 0;
  // The loop ends at the first index for which the layer has no device, which leaves deviceCount
  // as the number of devices found. The search for a working device uses it as its bound.
  for (plat::AudioDeviceInfo info; plat::audioGetDeviceInfo(deviceCount, info); ++deviceCount) {
    QEL_LOG(u"%d.  %s (driver=%s) flags=%s %s %s", deviceCount, deviceText(info.name), deviceText(info.driver),
            (info.flags & plat::AudioDeviceFlag::Enabled) ? u"ENABLED" : u"",
            (info.flags & plat::AudioDeviceFlag::Default) ? u"DEFAULT" : u"",
            (info.flags & plat::AudioDeviceFlag::Init) ? u"INIT" : u"");
  }

  if (bNoAudio) {
    QEL_LOG(u"Sound has been muted.");
  } else {
    QEL_LOG(u"Creating audio: %d Hz.", frequency);
    // The default device first, then the others; device 0 is the silent one.
    bool bOpened = false;
    // With a deviceCount of 3 the order is -1, 1, 2. Even with a count of 0 the default device is
    // tried once, as -1 is below 0.
    for (int32_t device = -1; !bOpened && device < deviceCount; device = device == -1 ? 1 : device + 1) {
      QEL_LOG(u"Attempting to initialize device %d...", device);
      // A negative rate from the settings becomes 0 here; cast directly to unsigned, it would turn
      // into a huge number.
      bOpened = plat::audioInit(device, uint32_t(std::max(frequency, 0)), plat::kAudioInit3D);
      if (bOpened) QEL_LOG(u"...success!");
      else QEL_LOG(u"... failed with '%s'", getBASSErrorString(plat::audioErrorGetCode()));
    }
    // A failure on all devices has the same effect as sound switched off in the settings: the flag
    // leads into the silent branch below and makes isAudioOn() false.
    bNoAudio = !bOpened;
  }

  if (bNoAudio) {
    // The silent device is still opened, so that the audio layer has an initialized output even
    // when nothing can be heard. If this fails too, there is nothing left to try and the error is
    // reported.
    QEL_LOG(u"Attempting to initialize device 0 (mute)...");
    if (!plat::audioInit(0, uint32_t(std::max(frequency, 0)), plat::kAudioInit3D)) {
      ErrorManager::failedCheck(getBASSErrorString(plat::audioErrorGetCode()),
                               "BASS_Init(0,frequency,BASS_DEVICE_3D,qelCore->hWindowHandle,NULL)", QEL_FUNCTION,
                               __FILE__, __LINE__);
    }
  }
  logDeviceInfo();
  QEL_LOG(u"Started.");
}

QelAudio::~QelAudio() {
  writeSettings();
  plat::audioFree();
}

void QelAudio::writeSettings() {
  if (qelCore && qelCore->pUserConfig) qelCore->pUserConfig->setInt(frequency, getClass()->getName(), u"frequency");
}

void QelAudio::logDeviceInfo() {
  plat::AudioInfo info;
  plat::audioGetInfo(info);
  UString supported;
  UString unsupported;
  // Each capability goes to one of the two texts. The names begin with a space, so joining them
  // needs no separator.
  for (const CapabilityName& c : kCapabilities) ((info.flags & c.bit) ? supported : unsupported) += c.name;
  QEL_LOG(u"\t%s:%s", u"info.flags", supported);
  if (!unsupported.empty()) QEL_LOG(u"\t%s %s", u"(unsupported)", unsupported);
  QEL_LOG(u"\t%s: %u", u"info.hwsize", info.hwsize);
  QEL_LOG(u"\t%s: %u", u"info.hwfree", info.hwfree);
  QEL_LOG(u"\t%s: %u", u"info.freesam", info.freesam);
  QEL_LOG(u"\t%s: %u", u"info.free3d", info.free3d);
  QEL_LOG(u"\t%s: %u", u"info.minrate", info.minrate);
  QEL_LOG(u"\t%s: %u", u"info.maxrate", info.maxrate);
  QEL_LOG(u"\tinfo.eax: %s", info.eax ? u"true" : u"false");
  QEL_LOG(u"\t%s: %u", u"info.minbuf", info.minbuf);
  QEL_LOG(u"\t%s: %u", u"info.dsver", info.dsver);
  QEL_LOG(u"\t%s: %u", u"info.latency", info.latency);
  QEL_LOG(u"\t%s: %u", u"info.initflags", info.initflags);
  QEL_LOG(u"\t%s: %u", u"info.speakers", info.speakers);
}

// Error codes without a name keep their number in the text, so 99 without a name would read
// "unknown(99)".
UString QelAudio::getBASSErrorString(int32_t code) {
  if (const char* name = plat::audioErrorName(code)) return fromUtf8(name);
  return formatString(u"unknown(%d)", code);
}

void QelAudio::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  if (oldMode == MODE_OK && newMode == MODE_PAUSED) plat::audioPause();
  else if (oldMode == MODE_PAUSED && newMode == MODE_OK) plat::audioStart();
}

void QelAudio::update(uint32_t milliseconds) { plat::audioUpdate(milliseconds); }

// The output has to be started again after the stop, or later sounds would stay silent. Clearing
// the pointer matters too: otherwise setMusic() with the same stream would return early and the
// music would not come back.
void QelAudio::stopAll() {
  plat::audioStop();
  plat::audioStart();
  pCurrentMusic = nullptr;
}

void QelAudio::setMusic(SoundStream* music) {
  if (music == pCurrentMusic) return;
  // The old stream is used through its pointer here, so it must still exist when the music
  // changes. The service neither creates nor deletes streams; whoever destroys the current one has
  // to clear it here first.
  if (pCurrentMusic) plat::audioChannelStop(pCurrentMusic->getStream());
  pCurrentMusic = music;
  if (music) music->play(0.0f);
}

bool QelAudio::isAudioOn() { return qelCore && qelCore->pQelAudio && !qelCore->pQelAudio->bNoAudio; }

double QelAudio::engineTime() { return qelCore ? qelCore->getTime() : 0.0; }

uint32_t QelAudio::slideMilliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  // Written as a negated comparison so that NaN gives 0 along with zero and negative times. The
  // upper limit below is needed because converting a double that does not fit into uint32_t is
  // undefined. Example: 1.2345 seconds becomes 1234.
  if (!(ms > 0.0)) return 0;
  return ms >= 4294967295.0 ? UINT32_MAX : uint32_t(ms);
}

void QelAudio::setChannelAttribute(uint32_t channel, uint32_t attribute, float value, double slideTime) {
  if (slideTime > 0.0) plat::audioChannelSlideAttribute(channel, attribute, value, slideMilliseconds(slideTime));
  else plat::audioChannelSetAttribute(channel, attribute, value);
}

float QelAudio::setChannelVolume(uint32_t channel, float volume, double slideTime) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  // Fading to volume 0 over 2 seconds slides to -0.001 and returns 0. Setting 0 at once sends a
  // plain 0, which silences the channel without ending it. A volume of 1.5 is sent and returned as
  // 1.
  const float target = (slideTime > 0.0 && v == 0.0f) ? kFadeOutTarget : v;
  setChannelAttribute(channel, plat::AudioAttrib::Volume, target, slideTime);
  return v;
}
