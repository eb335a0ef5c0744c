// Music streams: start positions, volumes and fades, switching the music, and
// resuming after a device loss where the music was.

#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "file/FileManager.h"
#include "plat/Audio.h"

namespace SoundStreamTest {

using namespace audiotest;

namespace {

constexpr double kHighToneHz = 882.0;  // 25 frames a period

// Fixture for the music tests. A stream's handle, pStream, is 0 until the first play or volume
// change makes it, so the helpers that read it need one of these first.
class Music : public EngineAudio {
 protected:
  // One second of the tone, or of the tone an octave up.
  SoundStream* stream(double hz = kToneHz, uint32_t frames = kRate) {
    return makeStream(toneFile("music" + std::to_string(++files) + ".wav", frames, hz));
  }
  QelAudio& audio() { return *engine->pQelAudio; }
  static float volumeOf(const SoundStream* s) {
    // -1 is no valid volume, so a failed read cannot pass for silence.
    float volume = -1.0f;
    EXPECT_TRUE(plat::audioChannelGetAttribute(s->pStream, plat::AudioAttrib::Volume, volume));
    return volume;
  }
  static bool playing(const SoundStream* s) {
    return plat::audioChannelIsActive(s->pStream) == plat::AudioActive::Playing;
  }
  int files = 0;
};

TEST_F(Music, PlayStartsAtTheFractionOfTheLengthClampedToTheEnd) {
  // 500,000 mono frames: a stream of 1,000,000 bytes.
  SoundStream* music = stream(kToneHz, 500000);
  // Positions are in bytes, two to a mono frame. The fraction is clamped to 0..1 and applied to
  // the length: 0.25 of 1,000,000 bytes is 250,000, and 1.5 gives the very end.
  struct Case {
    float fraction;
    int64_t position;
  } const cases[] = {{0.5f, 500000}, {1.5f, 1000000}, {0.25f, 250000}, {0.0f, 0}, {-0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    // A play leaves a stream that is already playing where it is, so the stream must be stopped
    // before the next fraction can take effect.
    plat::audioChannelStop(music->pStream);
    music->play(c.fraction);
    EXPECT_EQ(plat::audioChannelGetLength(music->pStream), 1000000);
    EXPECT_EQ(plat::audioChannelGetPosition(music->pStream), c.position);
    EXPECT_EQ(volumeOf(music), 1.0f);
  }
}

TEST_F(Music, PlayOnAPlayingStreamNeitherRestartsItNorChangesItsVolume) {
  SoundStream* music = stream();
  EXPECT_EQ(music->pStream, 0u) << "made on first use";
  music->play(0.0f);
  music->setVolume(0.3f, 0.0);
  mixFrames(1000);
  music->play(0.5f);
  // 1000 frames of two bytes were mixed. A restart at the half would have shown 22050 or more.
  EXPECT_EQ(plat::audioChannelGetPosition(music->pStream), 2000);
  EXPECT_FLOAT_EQ(volumeOf(music), 0.3f);
}

TEST_F(Music, VolumesAreClampedAndZeroMarksTheStreamSilent) {
  SoundStream* music = stream();
  // The value is clamped to 0 first, and a volume of 0 sets the silent mark; any later audible
  // volume clears it.
  music->setVolume(-0.5f, 0.0);
  EXPECT_NE(music->pStream, 0u) << "setting the volume makes the stream";
  EXPECT_TRUE(music->bSilent);
  EXPECT_EQ(volumeOf(music), 0.0f);
  music->setVolume(1.4f, 0.0);
  EXPECT_FALSE(music->bSilent);
  EXPECT_EQ(volumeOf(music), 1.0f);
}

TEST_F(Music, SwitchingTheMusicStopsTheOldAndStartsTheNewFromTheBeginning) {
  SoundStream* theme = stream(kToneHz);
  SoundStream* battle = stream(kHighToneHz);
  audio().setMusic(theme);
  EXPECT_EQ(audio().pCurrentMusic, theme);
  // The two tones are an octave apart, so the measured frequency tells which music is heard.
  EXPECT_NEAR(crossingFrequency(channelOf(mixFrames(kPeriods44), 0, 0, kPeriods44), kRate), kToneHz, 1.0);

  // The same music again goes on where it is.
  audio().setMusic(theme);
  // Two bytes for each frame mixed so far; a restart would have put the position back to 0.
  EXPECT_EQ(plat::audioChannelGetPosition(theme->pStream), 2 * kPeriods44);
  EXPECT_TRUE(playing(theme));

  audio().setMusic(battle);
  EXPECT_FALSE(playing(theme));
  EXPECT_TRUE(playing(battle));
  EXPECT_NEAR(crossingFrequency(channelOf(mixFrames(kPeriods44), 0, 0, kPeriods44), kRate), kHighToneHz, 1.0);

  audio().setMusic(nullptr);
  EXPECT_EQ(audio().pCurrentMusic, nullptr);
  EXPECT_FALSE(playing(battle));
  EXPECT_EQ(levelOf(mixFrames(kPeriods44), 0, kPeriods44).left, 0.0);

  // The theme was stopped part way before, so position 0 shows that a switch rewinds it.
  audio().setMusic(theme);
  EXPECT_EQ(plat::audioChannelGetPosition(theme->pStream), 0) << "from the beginning";
  EXPECT_TRUE(playing(theme));
}

TEST_F(Music, AFadeToSilenceEndsTheMusicAndPlayRestartsItAtFullVolume) {
  SoundStream* theme = stream(kToneHz, 2 * kRate);
  audio().setMusic(theme);
  theme->setVolume(0.0f, 0.5);
  // The mark is set as soon as the fade to 0 begins, while the music can still be heard.
  EXPECT_TRUE(theme->bSilent);
  const std::vector<float> fade = mixFrames(kRate / 2 + 10);
  EXPECT_GT(levelOf(fade, 0, 1100).left, levelOf(fade, 9900, 11000).left);
  EXPECT_FALSE(playing(theme));
  // 22050 bytes are 11025 frames, the half second of the fade. The 10 extra frames mixed did not
  // move the position, as the stream stopped when the fade ended.
  EXPECT_EQ(plat::audioChannelGetPosition(theme->pStream), int64_t(kRate)) << "half way through, stopped";

  // A play of a stopped stream brings back full volume and clears the silent mark, undoing the
  // fade.
  theme->play(0.0f);
  EXPECT_FALSE(theme->bSilent);
  EXPECT_EQ(plat::audioChannelGetPosition(theme->pStream), 0);
  EXPECT_NEAR(levelOf(mixFrames(kPeriods44), 0, kPeriods44).left, kToneAmplitude, 0.002);
}

TEST_F(Music, AfterADeviceLossAnAudibleStreamResumesWhereItWasAndASilentOneStaysStopped) {
  // The counter is shared by all streams, so the test compares it with its value at the start.
  const int32_t before = residentStreamBytes;
  SoundStream* theme = stream(kToneHz);
  SoundStream* quiet = stream(kHighToneHz);
  theme->play(0.0f);
  theme->setVolume(0.8f, 0.0);
  quiet->play(0.0f);
  quiet->setVolume(0.0f, 0.0);
  mixFrames(kRate * 2 / 5);  // 40 % of the way
  // Both files have the same number of frames, so twice the theme's size covers the two.
  EXPECT_EQ(residentStreamBytes, before + int32_t(2 * theme->sourceData.block.size));

  engine->changeQELmode(MODE_FROZEN);
  EXPECT_EQ(theme->pStream, 0u);
  EXPECT_EQ(quiet->pStream, 0u);
  // 8820 of 22050 frames were played, which is 0.4. It must be recorded before the stream is
  // freed, as the position goes with the handle.
  EXPECT_FLOAT_EQ(theme->resumeFraction, 0.4f);
  EXPECT_EQ(quiet->resumeFraction, 0.0f);
  EXPECT_EQ(theme->sourceData.block.data, nullptr);
  EXPECT_EQ(residentStreamBytes, before);

  engine->changeQELmode(MODE_OK);
  ASSERT_NE(theme->pStream, 0u);
  // 0.4 of the 44100 bytes is 17640, or kRate * 4 / 5.
  EXPECT_EQ(plat::audioChannelGetPosition(theme->pStream), int64_t(kRate * 4 / 5));
  // The resumed stream plays at full volume: the 0.8 set before the loss is not carried over.
  EXPECT_EQ(volumeOf(theme), 1.0f);
  // The fraction is used up by the resume, so it cannot affect a later one.
  EXPECT_EQ(theme->resumeFraction, 0.0f);
  EXPECT_EQ(quiet->pStream, 0u);
  EXPECT_NEAR(levelOf(mixFrames(kPeriods44), 0, kPeriods44).left, kToneAmplitude, 0.002);
}

TEST_F(Music, APurgeFreesOnlyAStreamThatDoesNotPlay) {
  SoundStream* theme = stream();
  theme->play(0.0f);
  // Nothing is freed while the stream plays; once it has been stopped, the same call drops both
  // the handle and the file data.
  theme->purge();
  EXPECT_NE(theme->pStream, 0u);
  plat::audioChannelStop(theme->pStream);
  theme->purge();
  EXPECT_EQ(theme->pStream, 0u);
  EXPECT_EQ(theme->sourceData.block.data, nullptr);
}

TEST_F(Music, DeletingTheCurrentMusicLeavesNoMusic) {
  engine->pFileManager->bForceDisk = true;
  // Made with new rather than makeStream, because the test deletes it itself.
  SoundStream* theme = new SoundStream(0, toneFile("gone.wav", kRate));
  engine->pFileManager->bForceDisk = false;
  audio().setMusic(theme);
  delete theme;
  // The destructor has to clear this pointer, or the next switch of music would reach a deleted
  // stream.
  EXPECT_EQ(audio().pCurrentMusic, nullptr);
}

} // namespace

}  // namespace SoundStreamTest
