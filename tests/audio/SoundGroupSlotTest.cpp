// Sound groups (variants picked at random, never the same twice in a row when
// there are three or more, limited as a whole) and the sound slots of game
// objects (replacement with a fade, pan by screen position, silent sides).

#include <gtest/gtest.h>

#include <map>

#include "audio/AudioEngine.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundGroup.h"
#include "audio/SoundSlot.h"
#include "base/GameRandom.h"
#include "plat/Audio.h"

namespace SoundGroupSlotTest {

using namespace audiotest;

namespace {

// Fixture for both halves of the tests: it builds one-second tones, gathers them into groups and
// counts the channels on which a sound is playing.
class Groups : public EngineAudio {
 protected:
  Sound* tone(uint32_t flags = 0, uint32_t frames = kRate) {
    // The counter gives each tone a file name of its own. The last argument allows two playbacks
    // at once, so a new play can run beside one that is still fading out.
    return makeSound(toneFile("sound" + std::to_string(++files) + ".wav", frames), flags, 2);
  }
  SoundGroup* groupOf(int count, double interval) {
    SoundGroup* group = keep(new SoundGroup(interval));
    for (int k = 0; k < count; ++k) group->add(tone());
    return group;
  }
  // A sound that is not loaded has no sample to ask and counts as 0 channels, so a refused play
  // can be checked even if it loaded nothing.
  static int channelsOf(const Sound* sound) {
    return sound->isLoaded() ? plat::audioSampleGetChannels(sound->pSample) : 0;
  }
  int files = 0;
};

TEST_F(Groups, AGroupOfThreeNeverPicksTheSameSoundTwiceInARow) {
  struct Case {
    int sounds;
    bool mayRepeat;
  } const cases[] = {{3, false}, {4, false}, {2, true}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sounds);
    SoundGroup* group = groupOf(c.sounds, 0.0);
    // A fixed seed makes the 300 picks the same on every run.
    gameRandomSeed = 99;
    std::map<Sound*, int> picks;
    int repeats = 0;
    // Null matches no sound, so the first pick is not counted as a repeat; a group of one
    // therefore gives 299 repeats.
    Sound* last = nullptr;
    for (int k = 0; k < 300; ++k) {
      Sound* sound = group->pick();
      if (sound == last) ++repeats;
      last = sound;
      ++picks[sound];
    }
    EXPECT_EQ(int(picks.size()), c.sounds) << "every sound comes up";
    if (c.mayRepeat) EXPECT_GT(repeats, 0);
    else EXPECT_EQ(repeats, 0);
  }
}

TEST_F(Groups, APickWithinTheGroupsIntervalDoesNotPlay) {
  SoundGroup* group = groupOf(3, 0.2);
  Sound* first = group->pick();
  EXPECT_DOUBLE_EQ(first->minRepeatInterval, 0.2) << "the group's interval";
  first->play();
  EXPECT_EQ(channelsOf(first), 1);
  // The member was played, not the group, yet the group holds the start time: that is how one
  // member's play can block another's.
  const double start = group->lastPlayTime;

  // 0.1 s lies inside the interval of 0.2 s; the further 0.15 s below makes 0.25 s, which is past
  // it.
  advance(0.1);
  Sound* second = group->pick();
  // The second sound has not played before, so its refusal below can come only from the time the
  // group keeps.
  ASSERT_NE(second, first);
  second->play();
  EXPECT_EQ(channelsOf(second), 0);
  EXPECT_DOUBLE_EQ(group->lastPlayTime, start);

  advance(0.15);
  Sound* third = group->pick();
  third->play();
  // The third pick may be the first sound again, whose one-second tone still holds a channel; then
  // there are two.
  EXPECT_EQ(channelsOf(third), third == first ? 2 : 1);
  EXPECT_NEAR(group->lastPlayTime - start, 0.25, 1e-9);
}

class Slots : public Groups {
 protected:
  void TearDown() override {
    // Both hooks are static and shared by all slots, so one left set would change the tests that
    // run afterwards.
    SoundSlot::isSilentSide = nullptr;
    SoundSlot::cameraView = nullptr;
    Groups::TearDown();
  }
};

TEST_F(Slots, ASoundIsPannedByItsPositionOnTheScreen) {
  // The pan is x / 400 clamped to -1..1, and it lowers only the side turned away from. At x = -200
  // the pan is -0.5: left stays at 0.8 and right falls to 0.8 * 0.5 = 0.4.
  struct Case {
    float x;      // from the centre of the 800-unit screen
    double left;  // amplitude of each output channel
    double right;
  } const cases[] = {
      {-400.0f, 0.8, 0.0}, {-200.0f, 0.8, 0.4}, {0.0f, 0.8, 0.8},
      {200.0f, 0.4, 0.8},  {400.0f, 0.0, 0.8},  {1000.0f, 0.0, 0.8}, {-5000.0f, 0.8, 0.0},
  };
  Sound* sound = tone(Sound::FLAG_LOOP);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SoundSlot slot;
    slot.play(sound, V3(c.x, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
    const StereoLevel level = levelOf(mixFrames(kPeriods44), 0, kPeriods44);
    EXPECT_NEAR(level.left, c.left, 0.002);
    EXPECT_NEAR(level.right, c.right, 0.002);
    // Stops at once. Left to the slot's destructor, the loop would fade out over 0.25 s and be
    // heard in the next case's measurement.
    slot.stop(0.0);
  }
  EXPECT_EQ(SoundSlot::panAt(-400.0f), -1.0f);
  EXPECT_EQ(SoundSlot::panAt(0.0f), 0.0f);
  EXPECT_EQ(SoundSlot::panAt(401.0f), 1.0f);
}

TEST_F(Slots, UpdatePanSeesThePositionThroughTheGameCamera) {
  Sound* sound = tone(Sound::FLAG_LOOP);
  SoundSlot slot;
  slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  float pan = 0.0f;
  // The screen's edge is 400 units from the centre, so -100 gives a pan of -100 / 400 = -0.25.
  slot.updatePan(V3(-100.0f, 0.0f, 0.0f));
  ASSERT_TRUE(plat::audioChannelGetAttribute(slot.pChannel->pChannel, plat::AudioAttrib::Pan, pan));
  EXPECT_FLOAT_EQ(pan, -0.25f);

  // Twice the default camera's view scale: positions seem twice as far out.
  SoundSlot::cameraView = [] { return SoundSlot::CameraView{2.0f, -400.0f}; };
  slot.updatePan(V3(-100.0f, 0.0f, 0.0f));
  ASSERT_TRUE(plat::audioChannelGetAttribute(slot.pChannel->pChannel, plat::AudioAttrib::Pan, pan));
  EXPECT_FLOAT_EQ(pan, -0.5f);
  // A camera on the other side mirrors them.
  SoundSlot::cameraView = [] { return SoundSlot::CameraView{1.0f, 400.0f}; };
  slot.updatePan(V3(-100.0f, 0.0f, 0.0f));
  ASSERT_TRUE(plat::audioChannelGetAttribute(slot.pChannel->pChannel, plat::AudioAttrib::Pan, pan));
  EXPECT_FLOAT_EQ(pan, 0.25f);
  const StereoLevel level = levelOf(mixFrames(kPeriods44), 0, kPeriods44);
  // With a pan of 0.25 the left side is 0.8 * (1 - 0.25) = 0.6, and the right keeps the full 0.8.
  EXPECT_NEAR(level.left, 0.6, 0.002);
  EXPECT_NEAR(level.right, 0.8, 0.002);
}

TEST_F(Slots, AFadeInStartsSilentAndReachesTheVolumeAfterTheFadeTime) {
  Sound* sound = tone(Sound::FLAG_LOOP);
  SoundSlot slot;
  // The volume is 0.5 and the fade lasts 0.5 s, which is 11025 frames at 22050 a second.
  slot.play(sound, V3(0.0f, 0.0f, 0.0f), 0.5f, 0.5, 1.0f);
  const std::vector<float> mix = mixFrames(kRate);
  // By frame 100 the fade has reached at most 0.4 * 100 / 11025, about 0.004.
  EXPECT_LT(levelOf(mix, 0, 100).left, 0.01);
  // Half way (about frame 5550 of 11025) at about half the volume.
  EXPECT_NEAR(levelOf(mix, 5000, 6100).left, kToneAmplitude * 0.5 * 5550.0 / (kRate / 2), 0.005);
  // Measured from 50 frames after the end of the fade, where the level is the tone's 0.8 times the
  // volume 0.5.
  EXPECT_NEAR(levelOf(mix, kRate / 2 + 50, kRate / 2 + 50 + kPeriods44).left, 0.4, 0.002);
}

TEST_F(Slots, ASecondPlayFadesTheFirstOutWhileTheSecondStarts) {
  Sound* first = tone(Sound::FLAG_LOOP);
  Sound* second = tone(Sound::FLAG_LOOP);
  SoundSlot slot;
  slot.play(first, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  // The handle is saved here because the next play gives the slot another channel, while the old
  // one goes on fading without it.
  const uint32_t firstChannel = slot.pChannel->pChannel;
  mixFrames(1000);
  slot.play(second, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  EXPECT_EQ(slot.pChannel->pSound, second);
  EXPECT_TRUE(plat::audioChannelIsSliding(firstChannel, plat::AudioAttrib::Volume));
  EXPECT_EQ(plat::audioChannelIsActive(slot.pChannel->pChannel), plat::AudioActive::Playing);
  // The fade lasts kRate / 4 frames. This stops 100 frames short of its end, and the next mix goes
  // 100 frames beyond it.
  mixFrames(kRate / 4 - 100);
  EXPECT_EQ(channelsOf(first), 1) << "still fading";
  mixFrames(200);
  EXPECT_EQ(channelsOf(first), 0) << "the fade over 0.25 s ends it";
  EXPECT_EQ(channelsOf(second), 1);
}

TEST_F(Slots, StoppingEndsEvenALoopingSoundAndTheSlotsEndFadesItOut) {
  Sound* sound = tone(Sound::FLAG_LOOP);
  {
    SoundSlot slot;
    slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
    slot.stop(0.0);
    EXPECT_EQ(slot.pChannel, nullptr);
    EXPECT_EQ(channelsOf(sound), 0);
    slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  }
  // The slot is gone, but its playback lives on until the fade of 0.25 s is over.
  EXPECT_EQ(channelsOf(sound), 1);
  mixFrames(kRate / 4 + 10);
  EXPECT_EQ(channelsOf(sound), 0);
}

TEST_F(Slots, ASilentSideMakesNoSoundAndKeepsItsSlot) {
  Sound* sound = tone(Sound::FLAG_LOOP);
  SoundSlot slot;
  slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  const uint32_t playing = slot.pChannel->pChannel;
  // Static, because the lambda captures nothing and could not use an ordinary local variable.
  static bool bSilent = true;
  SoundSlot::isSilentSide = [] { return bSilent; };
  Sound* other = tone();
  slot.play(other, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  EXPECT_EQ(slot.pChannel->pChannel, playing);
  EXPECT_FALSE(plat::audioChannelIsSliding(playing, plat::AudioAttrib::Volume));
  // The play was turned down before the sample was even loaded.
  EXPECT_FALSE(other->isLoaded());
  bSilent = false;
  // With the side audible again, even the same sound gets a new channel and the old one starts to
  // fade.
  slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  EXPECT_NE(slot.pChannel->pChannel, playing);
  EXPECT_TRUE(plat::audioChannelIsSliding(playing, plat::AudioAttrib::Volume));
}

// Unlike a silent side, a play refused by the repeat interval still releases what the slot held:
// the old playback fades out and nothing takes its place.
TEST_F(Slots, APlayWithinTheRepeatIntervalLeavesTheSlotEmpty) {
  Sound* sound = tone();
  sound->minRepeatInterval = 0.5;
  SoundSlot slot;
  slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  ASSERT_NE(slot.pChannel, nullptr);
  // 0.1 s is well within the interval of 0.5 s, so the second play is refused.
  advance(0.1);
  slot.play(sound, V3(0.0f, 0.0f, 0.0f), 1.0f, 0.0, 1.0f);
  EXPECT_EQ(slot.pChannel, nullptr);
  EXPECT_EQ(channelsOf(sound), 1) << "only the first, fading out";
}

} // namespace

}  // namespace SoundGroupSlotTest
