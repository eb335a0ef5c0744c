// The sound block of the loading steps over the data folder's sound and group
// rows: each sound with its file, loop flag, playbacks and interval, and the
// groups in step order with their members by number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "engine/ResourceManager.h"
#include "object/QelBasePointer.h"
#include "game/LoaderFixture.h"

namespace SoundCatalogueTest {

namespace {

using loadertest::LoaderFixture;

// Gives null for a name that is not registered, which the check just before step 235 relies on.
QelBase* resource(const char16_t* name) { return qel->pResourceManager->find(false, name); }
// The cast also turns a resource of another class into null, so the callers' null check covers a
// wrong type as well as a missing name.
Sound* soundNamed(const char16_t* name) { return dynamic_cast<Sound*>(resource(name)); }

std::vector<std::string> memberNames(const SoundGroup& group) {
  std::vector<std::string> names;
  // The group's children are pointer objects, not the sounds themselves, so the name is looked up
  // for what each one points at. The list order is kept because the callers compare it.
  for (BasicLink* p = group.sounds.pFirstChild; p; p = p->pNext)
    names.push_back(toUtf8(qel->pResourceManager->getName(static_cast<QelBasePointer*>(p)->pObject)));
  return names;
}

class SoundCatalogueTest : public LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    root->initPreLoader();
  }
};

TEST_F(SoundCatalogueTest, Steps235To425RegisterEverySoundAndTheThirteenGroupsInStepOrder) {
  stepTo(234);
  EXPECT_EQ(resource(u"silence"), nullptr) << "nothing of the block before step 235";
  // Both counters are taken before the block runs, so that children and log lines from earlier
  // steps stay out of the comparisons below.
  const int32_t before = root->resourceHolder->getChildCount();
  const size_t logBefore = data.logLines().size();
  // One call runs one step, here 235, whose sound must be the newest child of the holder.
  loader()->loadStuff(false);
  EXPECT_EQ(root->resourceHolder->pLastChild, resource(u"silence"));
  stepTo(425);
  // Steps 235 to 425 are 425 - 234 = 191 steps, and the holder gains one child for each.
  EXPECT_EQ(root->resourceHolder->getChildCount(), before + 191);

  std::vector<std::string> groupLines;
  const std::vector<std::string> lines = data.logLines();
  for (size_t i = logBefore; i < lines.size(); ++i)
    if (lines[i].find("Creating sound group") != std::string::npos) groupLines.push_back(lines[i]);
  std::vector<std::string> expected;
  // The order of this table matters: whole log lines are compared one by one, so a swapped group
  // fails just as a wrong member count does.
  for (auto [name, count] : std::vector<std::pair<const char*, int>>{
           {"explosionMetals", 2}, {"ricochets", 3}, {"rocks", 4}, {"yolkCracks", 3}, {"impactCrystals", 4},
           {"impactSquishes", 4}, {"impactMetal2s", 4}, {"impactIrons", 3}, {"morbletPlucks", 6},
           {"morbletDies", 6}, {"morblingDies", 6}, {"eatSmalls", 3}, {"eatLarges", 2}})
    expected.push_back("Loader::soundGroupRes(): Creating sound group '" + std::string(name) + "' (" +
                       std::to_string(count) + " sounds).");
  EXPECT_EQ(groupLines, expected);

  // Rows as they differ from loop 0, two playbacks and no interval; a
  // member's interval is its group's.
  struct Row {
    const char16_t* name;
    const char* file;
    uint32_t flags, playbacks;
    double interval;
  } const rows[] = {
      {u"pop", "sfx/pop.ogg", 0, 3, 0.025},
      {u"zap8", "sfx/(buglezap).ogg", 0, 2, 0.0},
      {u"engineUfo", "sfx/(ufoEngine).ogg", Sound::FLAG_LOOP, 4, 0.0},
      {u"specialNeedsCry", "sfx/specialNeedsLaugh.ogg", 0, 1, 0.0},
      {u"henperorBreathe1", "sfx/henperorBreathe1.ogg", 0, 1, 0.0},
      {u"henperorBreathe2", "sfx/henperorBreathe2.ogg", 0, 2, 0.0},
      {u"eggShellBreak", "sfx/eggshellBreak.ogg", 0, 2, 0.2},
      {u"bubbleGlop", "sfx/(bubble).ogg", 0, 3, 0.25},
      {u"explosionMetal1", "sfx/explosionMetal1.ogg", 0, 2, 0.25},
      {u"eatLarge2", "sfx/(eating5).ogg", 0, 2, 0.1},
      {u"impactMetal21", "sfx/impactMetal2a.ogg", 0, 3, 0.1},
      {u"impactMetal1", "sfx/impactMetal1.ogg", 0, 3, 0.0},
      {u"eatHuge", "sfx/foodEatHuge.ogg", 0, 2, 0.0},
      {u"fanLoop", "sfx/fanLoop.ogg", Sound::FLAG_LOOP, 2, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(toUtf8(row.name));
    Sound* sound = soundNamed(row.name);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(toUtf8(sound->fileName), row.file);
    EXPECT_EQ(sound->flags, row.flags);
    EXPECT_EQ(sound->maxPlaybacks, row.playbacks);
    EXPECT_EQ(sound->minRepeatInterval, row.interval);
  }

  // Members only by base name and number.
  auto* metal2s = dynamic_cast<SoundGroup*>(resource(u"impactMetal2s"));
  ASSERT_NE(metal2s, nullptr);
  // impactMetal21 is number 1 of base name impactMetal2, not number 21 of impactMetal. The rows
  // show the difference: it has an interval of 0.1, while impactMetal1 has 0.
  EXPECT_EQ(memberNames(*metal2s),
            (std::vector<std::string>{"impactMetal21", "impactMetal22", "impactMetal23", "impactMetal24"}));
  auto* eatLarges = dynamic_cast<SoundGroup*>(resource(u"eatLarges"));
  ASSERT_NE(eatLarges, nullptr);
  EXPECT_EQ(memberNames(*eatLarges), (std::vector<std::string>{"eatLarge1", "eatLarge2"}));
  EXPECT_EQ(eatLarges->minRepeatInterval, 0.1);
}

TEST_F(SoundCatalogueTest, APlayInsideTheRowsOrTheGroupsIntervalIsDropped) {
  stepTo(425);
  struct Case {
    const char16_t* name;
    double inside, interval;
  } const cases[] = {{u"pop", 0.02, 0.025}, {u"explosionMetal2", 0.2, 0.25}, {u"morbletDie4", 0.05, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.name));
    Sound* sound = soundNamed(c.name);
    ASSERT_NE(sound, nullptr);
    // A full second is longer than any interval in the table, so the first play is accepted
    // whatever the previous case left behind.
    FakeClock::advance(1.0);
    sound->play();
    const double first = sound->lastPlayTime;
    EXPECT_EQ(first, qel->getTime());
    FakeClock::advance(c.inside);
    sound->play();
    EXPECT_EQ(sound->lastPlayTime, first) << "dropped";
    // The interval counts from the last accepted play, not from the dropped one. For pop the clock
    // moves 0.02 and then 0.006, which is 0.026 after the first play and past 0.025; had the
    // dropped play restarted the wait, 0.006 would be too short. The extra millisecond keeps
    // rounding away from the limit.
    FakeClock::advance(c.interval - c.inside + 0.001);
    sound->play();
    EXPECT_GT(sound->lastPlayTime, first) << "accepted after the interval";
  }
}

class SoundCatalogueWithoutAFile : public SoundCatalogueTest {
  void writeData() override {
    // The file to leave out must be named before the base class writes the data.
    skippedSoundFile = u"sfx/(buglezap).ogg";
    SoundCatalogueTest::writeData();
  }
};

TEST_F(SoundCatalogueWithoutAFile, AMissingSoundFileEndsTheProgramAtItsStep) {
  // Reaching step 375 shows that the earlier steps do not need the file; the next one loads it.
  // The exit happens in the death test's child process, and the pattern is a regular expression,
  // hence the escaped brackets and dots.
  stepTo(375);
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255), "File 'sfx/\\(buglezap\\)\\.ogg' does not exist\\.");
}

class SoundCatalogueShortBlock : public SoundCatalogueTest {
  std::string manifest() const override {
    std::string text = SoundCatalogueTest::manifest();
    // Cuts one line, from its first character through its newline, and joins the rest. This relies
    // on the eatLarges row being present and ending in a newline.
    const size_t last = text.rfind("group eatLarges ");
    return text.substr(0, last) + text.substr(text.find('\n', last) + 1);
  }
};

TEST_F(SoundCatalogueShortBlock, ABlockOfAnotherLengthIsADamagedManifest) {
  // The first 234 steps run with the short manifest; the length is checked when the sound block
  // begins, before any of its sounds is needed.
  stepTo(234);
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255),
              "Damaged file resources.manifest \\(190 sound steps, not 191\\)\\.");
}

} // namespace

}  // namespace SoundCatalogueTest
