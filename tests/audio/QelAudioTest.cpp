// The audio service in the engine: the device probe and its log, the
// settings, and the output following the engine mode.

#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "file/MemoryIniFile.h"
#include "plat/Audio.h"

namespace QelAudioTest {

using namespace audiotest;

namespace {

// Scripts the outcome of opening the default device and two listed ones; AudioError::Ok lets that
// device open. The listed ones get the numbers 1 and 2 in the log, after device 0, "No sound". The
// second has an empty driver name, which the log shows as "none".
plat::AudioDeviceScript threeDevices(int32_t defaultError, int32_t firstError, int32_t secondError) {
  plat::AudioDeviceScript script;
  script.defaultInitError = defaultError;
  script.devices.push_back({{"Speakers", "hda", plat::AudioDeviceFlag::Enabled | plat::AudioDeviceFlag::Default},
                            firstError});
  script.devices.push_back({{"USB headset", "", plat::AudioDeviceFlag::Enabled}, secondError});
  return script;
}

class AudioService : public EngineAudio {
 protected:
  // The devices are probed while the engine starts, so the script has to be in place before that.
  void startWith(const plat::AudioDeviceScript& script) {
    plat::audioSetDeviceScript(&script);
    startEngine();
  }
  // Valid only while the engine holds an audio service: not before the start, nor after pQelAudio
  // has been cleared.
  QelAudio& audio() { return *engine->pQelAudio; }
};

// The log ends with these lines whether a scripted device opened or the mute one did, so the tests
// share them. A change to the capability log or to the values of the null output has to be
// followed here.
const std::vector<std::string> kCapabilityLines = {
    "QelAudio::logDeviceInfo(): \tinfo.flags: DSCAPS_CONTINUOUSRATE DSCAPS_EMULDRIVER DSCAPS_SECONDARYMONO "
    "DSCAPS_SECONDARYSTEREO DSCAPS_SECONDARY8BIT DSCAPS_SECONDARY16BIT",
    "QelAudio::logDeviceInfo(): \t(unsupported)  DSCAPS_CERTIFIED",
    "QelAudio::logDeviceInfo(): \tinfo.hwsize: 0",
    "QelAudio::logDeviceInfo(): \tinfo.hwfree: 0",
    "QelAudio::logDeviceInfo(): \tinfo.freesam: 0",
    "QelAudio::logDeviceInfo(): \tinfo.free3d: 0",
    "QelAudio::logDeviceInfo(): \tinfo.minrate: 100",
    "QelAudio::logDeviceInfo(): \tinfo.maxrate: 1000000",
    "QelAudio::logDeviceInfo(): \tinfo.eax: false",
    "QelAudio::logDeviceInfo(): \tinfo.minbuf: 0",
    "QelAudio::logDeviceInfo(): \tinfo.dsver: 0",
    "QelAudio::logDeviceInfo(): \tinfo.latency: 0",
    "QelAudio::logDeviceInfo(): \tinfo.initflags: 4",
    "QelAudio::logDeviceInfo(): \tinfo.speakers: 2",
    "QelAudio::QelAudio(): Started.",
};

// The list is taken by value, so the shared lines are added to a copy and each test spells out
// only the part that differs.
std::vector<std::string> withCapabilities(std::vector<std::string> lines) {
  lines.insert(lines.end(), kCapabilityLines.begin(), kCapabilityLines.end());
  return lines;
}

TEST_F(AudioService, TriesTheDefaultDeviceThenEveryListedOneAndLogsEachStep) {
  startWith(threeDevices(plat::AudioError::Driver, plat::AudioError::Busy, plat::AudioError::Ok));
  // The whole log is compared, so an extra, missing or reordered line fails. The trailing blanks
  // count: a device without the DEFAULT flag ends in two, one with it in a single blank. Device 0
  // is listed but not tried, as one of the others opens.
  EXPECT_EQ(audioLog(), withCapabilities({
                            "QelAudio::QelAudio(): Starting...",
                            "QelAudio::QelAudio(): Using BASS version 02041100",
                            "QelAudio::QelAudio(): Available audio devices: ",
                            "QelAudio::QelAudio(): -1.  (default device)",
                            "QelAudio::QelAudio(): 0.  No sound (driver=none) flags=ENABLED  ",
                            "QelAudio::QelAudio(): 1.  Speakers (driver=hda) flags=ENABLED DEFAULT ",
                            "QelAudio::QelAudio(): 2.  USB headset (driver=none) flags=ENABLED  ",
                            "QelAudio::QelAudio(): Creating audio: 22050 Hz.",
                            "QelAudio::QelAudio(): Attempting to initialize device -1...",
                            "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DRIVER'",
                            "QelAudio::QelAudio(): Attempting to initialize device 1...",
                            "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_BUSY'",
                            "QelAudio::QelAudio(): Attempting to initialize device 2...",
                            "QelAudio::QelAudio(): ...success!",
                        }));
  EXPECT_FALSE(audio().bNoAudio);
  plat::AudioDeviceInfo info;
  // Asks the library itself whether device 2 is open, so that the test does not rest on the log
  // alone.
  ASSERT_TRUE(plat::audioGetDeviceInfo(2, info));
  EXPECT_EQ(info.flags & plat::AudioDeviceFlag::Init, plat::AudioDeviceFlag::Init);
  EXPECT_TRUE(QelAudio::isAudioOn());
}

TEST_F(AudioService, WhenEveryDeviceFailsItRunsSilentlyAndAnUnnamedErrorOnlyShowsItsNumber) {
  // 1234 stands for an error code that has no entry in the name table.
  startWith(threeDevices(plat::AudioError::Device, 1234, plat::AudioError::Format));
  const std::vector<std::string> log = audioLog();
  // Skips the first seven lines, which the test above covers: three opening lines and four devices
  // (-1, 0, 1 and 2). The offset holds only for a script with two listed devices; a third would
  // make it 8.
  const std::vector<std::string> probe(log.begin() + 7, log.end());
  EXPECT_EQ(probe, withCapabilities({
                       "QelAudio::QelAudio(): Creating audio: 22050 Hz.",
                       "QelAudio::QelAudio(): Attempting to initialize device -1...",
                       "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DEVICE'",
                       "QelAudio::QelAudio(): Attempting to initialize device 1...",
                       "QelAudio::QelAudio(): ... failed with 'unknown(1234)'",
                       "QelAudio::QelAudio(): Attempting to initialize device 2...",
                       "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_FORMAT'",
                       "QelAudio::QelAudio(): Attempting to initialize device 0 (mute)...",
                   }));
  EXPECT_TRUE(audio().bNoAudio);
  EXPECT_FALSE(QelAudio::isAudioOn());
  // Running silently is not a setting: the configuration still says sound is on.
  EXPECT_FALSE(engine->pUserConfig->getBool(u"QelAudio", u"bNoAudio"));
  plat::AudioDeviceInfo info;
  ASSERT_TRUE(plat::audioGetDeviceInfo(0, info));
  EXPECT_EQ(info.flags & plat::AudioDeviceFlag::Init, plat::AudioDeviceFlag::Init);
}

TEST_F(AudioService, WithSoundOffNoOutputDeviceIsTriedAndNoSoundIsLoaded) {
  writeUserConfig("bNoAudio=Yes\r\n");
  // Each device would open if it were tried, so only the setting can explain why the log goes
  // straight to device 0.
  startWith(threeDevices(plat::AudioError::Ok, plat::AudioError::Ok, plat::AudioError::Ok));
  const std::vector<std::string> log = audioLog();
  const std::vector<std::string> probe(log.begin() + 7, log.end());
  EXPECT_EQ(probe, withCapabilities({
                       "QelAudio::QelAudio(): Sound has been muted.",
                       "QelAudio::QelAudio(): Attempting to initialize device 0 (mute)...",
                   }));
  EXPECT_TRUE(audio().bNoAudio);

  Sound* sound = makeSound(toneFile("tone.wav", kRate));
  // Taken after the sound is made and before it is played, so the comparison shows what play()
  // alone adds: nothing.
  const int32_t bytes = residentSoundBytes;
  sound->play();
  EXPECT_FALSE(sound->isLoaded());
  EXPECT_EQ(residentSoundBytes, bytes);
  SoundStream* music = makeStream(toneFile("music.wav", kRate));
  // Neither becoming the current music nor getting a volume may open a stream or bring in the
  // file's data while sound is off.
  audio().setMusic(music);
  music->setVolume(0.5f, 0.0);
  EXPECT_EQ(music->pStream, 0u);
  EXPECT_EQ(music->sourceData.block.data, nullptr);
}

TEST_F(AudioService, MissingSettingsAreWrittenWithTheirDefaultsAndTheRateIsWrittenBack) {
  MemoryIniFile& config = *engine->pUserConfig;
  EXPECT_EQ(config.getString(u"QelAudio", u"bNoAudio"), u"No");
  EXPECT_EQ(config.getString(u"QelAudio", u"frequency"), u"22050");
  EXPECT_EQ(config.getString(u"QelAudio", u"channels"), u"32");

  // Both values differ from the defaults read above, so finding them after the start shows that
  // the file was used and not overwritten.
  writeUserConfig("frequency=44100\r\nchannels=4\r\n");
  startEngine();
  EXPECT_EQ(audio().frequency, 44100);
  // The rate must reach the opened output as well as the field of the service.
  plat::AudioInfo info;
  ASSERT_TRUE(plat::audioGetInfo(info));
  EXPECT_EQ(info.freq, 44100u);
  // Goes through the engine again instead of using config, because the engine has been started
  // anew since that reference was taken.
  EXPECT_EQ(engine->pUserConfig->getString(u"QelAudio", u"channels"), u"4");

  // The setting is changed behind the back of the running service. When the service shuts down it
  // writes its own rate, so 44100 replaces the 11025.
  engine->pUserConfig->setInt(11025, u"QelAudio", u"frequency");
  engine->pQelAudio = nullptr;
  EXPECT_EQ(engine->pUserConfig->getInt(u"QelAudio", u"frequency"), 44100);
  plat::AudioInfo closed;
  // With the service gone the output is closed, and the library has no information to give.
  EXPECT_FALSE(plat::audioGetInfo(closed));
}

TEST_F(AudioService, ErrorNamesComeFromTheTable) {
  EXPECT_EQ(QelAudio::getBASSErrorString(0), u"BASS_OK");
  EXPECT_EQ(QelAudio::getBASSErrorString(14), u"BASS_ERROR_ALREADY");
  EXPECT_EQ(QelAudio::getBASSErrorString(46), u"BASS_ERROR_BUSY");
  // -1 has a name of its own, so a negative code is not unnamed as such; -2 below is.
  EXPECT_EQ(QelAudio::getBASSErrorString(-1), u"BASS_ERROR_UNKNOWN");
  // Gaps in the numbering have no name.
  EXPECT_EQ(QelAudio::getBASSErrorString(10), u"unknown(10)");
  EXPECT_EQ(QelAudio::getBASSErrorString(-2), u"unknown(-2)");
}

TEST_F(AudioService, LosingTheFocusPausesAllOutputAndRegainingItResumes) {
  // A looping sound cannot run out during the pause, so silence there can only come from the
  // change of mode.
  Sound* sound = makeSound(toneFile("loop.wav", kRate), Sound::FLAG_LOOP);
  sound->play();
  EXPECT_NEAR(levelOf(mixFrames(kPeriods44), 0, kPeriods44).left, kToneAmplitude, 0.002);

  engine->changeQELmode(MODE_PAUSED);
  // Mixing still succeeds while paused, since mixFrames checks the result; it just gives exact
  // silence.
  const std::vector<float> paused = mixFrames(kPeriods44);
  EXPECT_EQ(levelOf(paused, 0, kPeriods44).left, 0.0);
  // The sample still has its one channel: the sound is held, not stopped.
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 1);

  // There is no second play() here, so the tone must come back through the mode change alone.
  engine->changeQELmode(MODE_OK);
  EXPECT_NEAR(levelOf(mixFrames(kPeriods44), 0, kPeriods44).left, kToneAmplitude, 0.002);
}

} // namespace

}  // namespace QelAudioTest
