// The loading screen: its numbered steps, the slices of steps per frame and
// the progress, the music streams, the archives, the language of the run with
// the language screen, and the registration of resources and sound groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "audio/SoundStream.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "file/FileManager.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "input/QelInput.h"
#include "menus/ContextLanguageSelect.h"
#include "menus/LanguageFlag.h"
#include "ingame/ProgressBar.h"
#include "object/Event.h"
#include "object/QelBasePointer.h"
#include "plat/Clock.h"
#include "session/ContextGameMainMenu.h"
#include "support/ScopedEnv.h"
#include "game/LoaderFixture.h"

namespace LoaderTest {

namespace {

using loadertest::LoaderFixture;

// Passing false makes an unregistered name come back as nullptr instead of ending the program, so
// tests can assert that a name is absent, as with the skin past the end of the flag sheet.
QelBase* resource(const char16_t* name) { return qel->pResourceManager->find(false, name); }

// Compares whole lines, so a logged line with extra text before or after the wanted one does not
// count as a match.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class LoaderTest : public LoaderFixture {};

// Three ticks take the loader through 1, 3 and 441 steps. Because the fake clock never reaches a
// slice's deadline, each stop comes from the loader itself, and the step counts after each tick
// are exact.
TEST_F(LoaderTest, TheFirstSliceShowsTheEmptyScreenTheThirdStepEndsASliceAndTheLastPushesTheGame) {
  root->initPreLoader();
  Loader* screen = loader();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->numSteps, 441);
  EXPECT_EQ(screen->currentStep, 0);
  EXPECT_TRUE(screen->bDeleteWhenDone && !screen->bClosable && !screen->bShowMousePointer && screen->bHideFrameRate);
  EXPECT_EQ(screen->clearColour, 0xff000000u);
  ASSERT_NE(screen->pProgressBar, nullptr);
  EXPECT_EQ(screen->pLastChild, screen->pProgressBar);
  EXPECT_TRUE(screen->pProgressBar->bNoRender) << "resources load on demand";
  EXPECT_EQ(screen->pProgressBar->pSkin, static_cast<Texture*>(resource(u"gui-game-progressBar"))->skins[0]);
  EXPECT_TRUE(hasLine(data.logLines(), "Loader::Loader(): Loading resources..."));

  // Counting changes nothing, whatever the step.
  const QelBase* holder = root->resourceHolder;
  // The count is taken after the preloader has filled the holder, so the later comparisons see
  // only what the numbered steps add.
  const int holderChildren = holder->getChildCount();
  EXPECT_EQ(screen->loadStuff(true), 441);
  EXPECT_EQ(screen->currentStep, 0);
  EXPECT_EQ(holder->getChildCount(), holderChildren);

  // The clock stands still: only the ends of the slices stop them.
  tick();
  EXPECT_EQ(screen->currentStep, 1) << "the first slice performs step 1 alone";
  EXPECT_EQ(holder->getChildCount(), holderChildren);
  EXPECT_EQ(screen->pProgressBar->value, 1.0f / 441.0f);
  tick();
  EXPECT_EQ(screen->currentStep, 3) << "the slice of the configuration step ends after it";
  EXPECT_EQ(screen->pProgressBar->value, 3.0f / 441.0f);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr) << "the menu music starts in the next slice";
  tick();
  // With the clock frozen, nothing interrupts the remaining 438 steps (441 - 3), and they all fit
  // in one tick.
  EXPECT_EQ(screen->currentStep, 441);
  EXPECT_EQ(screen->pProgressBar->value, 1.0f);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, resource(u"musicMenu"));
  // A requested close does not remove the screen at once: it is still the manager's first child
  // here, with the main menu linked after it.
  EXPECT_TRUE(screen->bCloseRequested);
  EXPECT_EQ(root->contextManager->pFirstChild, screen) << "it waits under the screens of the game";
  EXPECT_NE(screen->pNext, nullptr);
  EXPECT_NE(dynamic_cast<ContextGameMainMenu*>(screen->pNext), nullptr);
  EXPECT_EQ(qel->pLanguage->currentLanguage, 0);

  // Three archives are mounted; the main one is current.
  FileManager& files = *FileManager::current();
  EXPECT_EQ(files.currentWad, root->dataFilePath);
  EXPECT_TRUE(files.existsWad(root->dataFilePath + u".language"));
  EXPECT_TRUE(files.existsWad(root->dataFilePath + u".levels"));
  EXPECT_TRUE(files.exists(u"./levels/storm.lev"));
  const std::vector<std::string> lines = data.logLines();
  EXPECT_TRUE(hasLine(lines, "Loader::loadStuff(): Single language mode (0)."));

  // Done: a call performs nothing more.
  const int registered = holder->getChildCount();
  // Both modes return the total of 441, so the return value does not tell how far loading has
  // come; currentStep does. The unchanged child count shows that a finished loader registers
  // nothing twice.
  EXPECT_EQ(screen->loadStuff(false), 441);
  EXPECT_EQ(holder->getChildCount(), registered);
}

TEST_F(LoaderTest, ProgressAfterStepKIsKOver441InSinglePrecision) {
  root->initPreLoader();
  Loader* screen = loader();
  // The values cover the first step, some in the middle, the last one before the language is
  // settled at 427, and 440, the last before the end.
  for (int32_t k : {1, 2, 17, 200, 426, 440}) {
    stepTo(k - 1);
    // A slice entered with bEndSlice set performs exactly one step. Without it the frozen clock
    // would let the slice run on past k, and the bar would show a later step.
    screen->bEndSlice = true;
    screen->tickContents(0.0, 0.0);
    EXPECT_EQ(screen->currentStep, k);
    // The comparison is exact, so the bar must hold the float quotient itself. Adding up 1/441 per
    // step, for instance, would gather rounding errors and could miss it.
    EXPECT_EQ(screen->pProgressBar->value, float(k) / float(441)) << k;
  }
}

// A clock that moves by a fixed share at every reading of the performance counter.
struct SteppingClock {
  // The clock source is a plain function pointer that carries no object, so the share per reading
  // has to be static. Only one stepping clock can be in use at a time.
  static inline int64_t stepNs = 0;
  static int64_t counter() {
    // Time moves before it is returned, so two successive readings always differ by one share, and
    // the millisecond clock is kept equal to the counter.
    FakeClock::counterNs += stepNs;
    FakeClock::millisecondNs = FakeClock::counterNs;
    return FakeClock::counterNs;
  }
  explicit SteppingClock(double seconds) {
    // Seconds become whole nanoseconds: 0.03 gives 30000000.
    stepNs = int64_t(seconds * 1e9);
    plat::setClockSource(&counter);
  }
  // Puts the frozen clock back; otherwise time would go on moving at every reading in the tests
  // that follow.
  ~SteppingClock() { plat::setClockSource(&FakeClock::counter); }
};

TEST_F(LoaderTest, ASliceLastsAQuarterSecondPlusItsLastStep) {
  root->initPreLoader();
  Loader* screen = loader();
  // The first 17 steps run before the clock starts to move, so their own work and readings do not
  // enter the measurement.
  stepTo(17);
  screen->bEndSlice = false;
  // The steps from 18 on do nothing, so the slice reads the clock once per step
  // and once at its start: 0.03 s a reading.
  SteppingClock stepping(0.03);
  TimeKeeper& keeper = *qel->pTimeKeeper;
  // Three slices in a row, from step 17 to 25, 33 and 41, show that each slice gets its own
  // deadline and carries no time over from the one before.
  for (int round = 0; round < 3; ++round) {
    const int32_t first = screen->currentStep;
    const double before = keeper.getTime();
    screen->tickContents(0.0, 0.0);
    const double after = keeper.getTime();
    EXPECT_EQ(screen->currentStep - first, 8) << "the deadline passes at the ninth reading in the slice";
    // The slice ran from its first reading (one share after `before`) to its
    // last (one share before `after`).
    const double slice = (after - 0.03) - (before + 0.03);
    // Traced: after the reading at the start, eight readings fall at 0.03 to 0.24 s, all below
    // 0.25, and each lets one step run. The ninth, at 0.27 s, ends the slice, which lies between
    // 0.25 and 0.28.
    EXPECT_GE(slice, 0.25);
    EXPECT_LT(slice, 0.25 + 0.03) << "a quarter second plus its last step";
  }
}

TEST_F(LoaderTest, TheMusicStepsMakeTwoIndependentThemeStreamsAndThreeJinglesThatPlayOnce) {
  root->initPreLoader();
  const int before = root->resourceHolder->getChildCount();
  stepTo(15);
  // The rows stand in the order of the steps, because the loop below walks the holder's children
  // alongside them. Flags are 1 for the music and 0 for the three jingles that play once.
  struct {
    const char16_t* name;
    const char16_t* file;
    uint32_t flags;
  } const rows[] = {
      {u"musicMenu", u"sfx/music/ZK5Theme.ogg", 1},      {u"musicTheme", u"sfx/music/ZK5Theme.ogg", 1},
      {u"musicBossFight", u"sfx/music/ZK5Boss.ogg", 1},  {u"musicVillain", u"sfx/music/ZK5Villain.ogg", 1},
      {u"musicGame1", u"sfx/music/ZK5Ingame1.ogg", 1},   {u"musicGame2", u"sfx/music/ZK5Ingame2.ogg", 1},
      {u"musicGame3", u"sfx/music/ZK5Ingame3.ogg", 1},   {u"musicWin", u"sfx/music/ZK5MajorWin.ogg", 1},
      {u"musicWindHowl", u"sfx/music/windHowl.ogg", 1},  {u"soundMinorWin", u"sfx/music/ZK5MinorWin.ogg", 0},
      {u"soundGameOver", u"sfx/music/ZK5GameOver.ogg", 0}, {u"soundSuspense", u"sfx/music/ZK5Suspense.ogg", 0},
  };
  BasicLink* child = root->resourceHolder->pFirstChild;
  // Skips the children the preloader had already added, so the walk starts at the first stream
  // made by the steps.
  for (int k = 0; k < before; ++k) child = child->pNext;
  for (const auto& row : rows) {
    auto* stream = dynamic_cast<SoundStream*>(resource(row.name));
    ASSERT_NE(stream, nullptr) << toUtf8(row.name);
    EXPECT_EQ(stream->fileName, row.file);
    EXPECT_EQ(stream->flags, row.flags) << toUtf8(row.name);
    EXPECT_EQ(child, stream) << "children of the holder in the order of the steps";
    // If the holder has too few children, child stays null and the comparison above fails in the
    // next round, instead of a null pointer being followed.
    child = child ? child->pNext : nullptr;
  }
  EXPECT_NE(resource(u"musicMenu"), resource(u"musicTheme"));
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, resource(u"musicMenu")) << "step 4 started it";

  // The logo and the flag sheet with their skins.
  stepTo(17);
  auto* logo = dynamic_cast<Texture*>(resource(u"kolvenorstudios"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(resource(u"kolvenorstudios:0"), logo->skins[0]);
  auto* flags = dynamic_cast<Texture*>(resource(u"languageFlags"));
  ASSERT_NE(flags, nullptr);
  // Skin names count from 0, so 26 skins end at languageFlags:25 and the name with 26 must not
  // exist.
  ASSERT_EQ(flags->skins.size(), 26u);
  EXPECT_EQ(resource(u"languageFlags:25"), flags->skins[25]);
  EXPECT_EQ(resource(u"languageFlags:26"), nullptr);
}

// The language settings at step 427: the log line, defaultLanguage after it
// and whether the language screen came on top.
TEST_F(LoaderTest, TheLanguageModeSettlesTheLanguageOfTheRun) {
  // A singleLanguage of 0 fixes the language whatever defaultLanguage says. With -1,
  // defaultLanguage decides: 0 is taken as it is, -2 asks for detection, and -1 or -7 brings up
  // the screen and stays unchanged until a flag is clicked.
  struct Case {
    int singleLanguage;
    int defaultLanguage;
    const char* locale;
    std::vector<std::string> lines;
    int chosen;
    bool bScreen;
  } const cases[] = {
      {0, -1, "C", {"Loader::loadStuff(): Single language mode (0)."}, 0, false},
      {-1, -2, "en_GB.UTF-8",
       {"Loader::loadStuff(): Multilanguage mode (-2).",
        "ContextLanguageSelect::autodetectLanguage(): Trying to autodetect system language 'en'...",
        "ContextLanguageSelect::autodetectLanguage(): Found match."},
       0, false},
      {-1, -2, "de_DE.UTF-8",
       {"Loader::loadStuff(): Multilanguage mode (-2).",
        "ContextLanguageSelect::autodetectLanguage(): Trying to autodetect system language 'de'...",
        "ContextLanguageSelect::autodetectLanguage(): Not found."},
       0, false},
      {-1, 0, "C", {"Loader::loadStuff(): Multilanguage mode (0)."}, 0, false},
      {-1, -1, "C", {"Loader::loadStuff(): Multilanguage mode (-1)."}, -1, true},
      {-1, -7, "C", {"Loader::loadStuff(): Multilanguage mode (-7)."}, -7, true},
      // A language the table lacks is detected again instead of ending the program at step 428.
      {-1, 5, "en_US.UTF-8",
       {"Loader::loadStuff(): Multilanguage mode (5).",
        "Loader::loadStuff(): defaultLanguage 5 is no language; detecting the language instead.",
        "ContextLanguageSelect::autodetectLanguage(): Trying to autodetect system language 'en'...",
        "ContextLanguageSelect::autodetectLanguage(): Found match."},
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.singleLanguage) + " / " + std::to_string(c.defaultLanguage));
    // LC_ALL overrides the other locale variables, so the machine running the test cannot
    // influence the detection. It is set before the engine is built again.
    ScopedEnv locale("LC_ALL", c.locale);
    // Every case needs a fresh engine and log, but gtest sets the fixture up only once per test.
    // TearDown therefore also runs twice in a row, after a case that tore down at its end and
    // again here, so the fixture must tolerate that.
    TearDown();
    SetUp();
    root->initPreLoader();
    qel->singleLanguage = c.singleLanguage;
    qel->defaultLanguage = c.defaultLanguage;
    stepTo(427);
    const std::string& first = c.lines.front();
    // The search from 20 skips the bracket of the call in "Loader::loadStuff()", at 17, and finds
    // the one before the number. The prefix ends in "mode ", so a wrong number shows up as a
    // difference between the lines, not as a line that was never found.
    const std::vector<std::string> lines = data.logLinesFrom(first.substr(0, first.find('(', 20)));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(qel->defaultLanguage, c.chosen);
    EXPECT_EQ(dynamic_cast<ContextLanguageSelect*>(root->contextManager->getTop()) != nullptr, c.bScreen);
    // No flag has been clicked, so defaultLanguage is still negative, and step 428 needs a
    // language that the table has.
    if (c.bScreen) continue;
    stepTo(428);
    EXPECT_EQ(qel->pLanguage->currentLanguage, c.chosen);
    // The corrected choice is what the user configuration keeps.
    TearDown();
    // The line end belongs to the search, so a longer number that merely starts with the chosen
    // digit would not match.
    EXPECT_NE(data.read("ZK5.cfg").find("defaultLanguage=" + std::to_string(c.chosen) + "\r\n"), std::string::npos);
  }
}

TEST_F(LoaderTest, LoadingWaitsForTheFlagClickThenPerformsStep428Alone) {
  root->initPreLoader();
  qel->singleLanguage = -1;
  qel->defaultLanguage = -1;
  Loader* screen = loader();
  stepTo(426);
  // Cleared so that the slice can end after step 427 only because of the language screen; the
  // frozen clock would otherwise let it run to the end.
  screen->bEndSlice = false;
  tick();
  EXPECT_EQ(screen->currentStep, 427) << "the language screen ended the slice";
  EXPECT_TRUE(screen->bEndSlice);
  auto* select = dynamic_cast<ContextLanguageSelect*>(root->contextManager->getTop());
  ASSERT_NE(select, nullptr);
  tick();
  tick();
  EXPECT_EQ(screen->currentStep, 427) << "not ticked under the language screen";

  // One flag: English, skin 0 of the sheet (its glow: skin 1), at the centre.
  ASSERT_EQ(select->getChildCount(), 1);
  auto* flag = dynamic_cast<LanguageFlag*>(select->pFirstChild);
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->languageIndex, 0);
  EXPECT_EQ(flag->pSkin, resource(u"languageFlags:0"));
  EXPECT_EQ(flag->glow->pSkin, resource(u"languageFlags:1"));
  EXPECT_EQ(flag->position.x, 0.0f);
  EXPECT_EQ(flag->position.y, 0.0f);
  EXPECT_FALSE(flag->bHovered) << "the cursor starts away from the flags";
  EXPECT_EQ(flag->glow->color >> 24, 0x80u);
  // A click on the flag.
  QelInput& in = *qel->pQelInput;
  // The flag's place goes from the screen's world through the logical cursor space to window
  // pixels, since the input takes window coordinates.
  const V3 at = QelInput::logicalToWindow(select->worldToCursor(flag->position));
  in.onWindowMouseMove(int32_t(at.x), int32_t(at.y));
  in.onWindowMouseDown(int32_t(at.x), int32_t(at.y), 0);
  ++qel->frameNumber;
  in.poll();
  tick();
  EXPECT_EQ(qel->defaultLanguage, 0);
  EXPECT_TRUE(flag->bHovered);
  // The top byte of the colour is its alpha: the glow goes from half, 0x80, to full under the
  // cursor.
  EXPECT_EQ(flag->glow->color >> 24, 0xFFu);
  EXPECT_TRUE(select->bCloseRequested);

  // The manager pops the language screen; the slice of the same frame
  // performs step 428 alone.
  tick();
  EXPECT_EQ(root->contextManager->getTop(), screen);
  // bEndSlice was still set when the language screen took over, and a slice entered that way makes
  // a single step. The next tick does the remaining 13.
  EXPECT_EQ(screen->currentStep, 428);
  EXPECT_EQ(qel->pLanguage->currentLanguage, 0);
  tick();
  EXPECT_EQ(screen->currentStep, 441);
}

TEST_F(LoaderTest, AutodetectionAndTheScreenOfferOnlyWhatTheMaskAllows) {
  struct {
    const char16_t* mask;
    bool bOffered0;
  } const masks[] = {{u"", true}, {u"1", true}, {u"10", true}, {u"0", false}, {u"01", false}, {u"x", false}};
  for (const auto& m : masks) {
    qel->languageMask = m.mask;
    // The character at the language's index decides, and only '1' offers it: "10" offers language
    // 0, while "01" and "x" bar it.
    EXPECT_EQ(ContextLanguageSelect::isLanguageOffered(0), m.bOffered0) << toUtf8(m.mask);
    EXPECT_EQ(ContextLanguageSelect::countOfferedLanguages(), m.bOffered0 ? 1 : 0);
  }
  EXPECT_FALSE(ContextLanguageSelect::isLanguageOffered(-1));
  qel->languageMask = u"111";
  // Index 3 lies past the three characters of the mask and also past the one language there is.
  EXPECT_FALSE(ContextLanguageSelect::isLanguageOffered(3));

  // English, the one language, is barred: detection finds nothing and takes 0.
  ScopedEnv locale("LC_ALL", "en_US.UTF-8");
  qel->languageMask = u"0";
  // Detection returns 0 both for a match with English and for no match, so only the log line below
  // tells the two apart.
  EXPECT_EQ(ContextLanguageSelect::autodetectLanguage(), 0);
  EXPECT_EQ(data.logLines().back(), "ContextLanguageSelect::autodetectLanguage(): Not found.");

  EXPECT_EQ(ContextLanguageSelect::getFlagIndex(u"en"), 0);
  EXPECT_EQ(ContextLanguageSelect::getFlagIndex(u"ko"), 12);
  EXPECT_EQ(ContextLanguageSelect::getFlagIndex(u"he"), 6);
  EXPECT_EXIT(ContextLanguageSelect::getFlagIndex(u"xx"), testing::ExitedWithCode(255),
              "Could not find flag for ISO code 'xx'");
}

TEST_F(LoaderTest, AMaskThatOffersNoLanguageEndsTheStartWithAClearMessage) {
  root->initPreLoader();
  qel->singleLanguage = -1;
  qel->defaultLanguage = -1;
  qel->languageMask = u"0";
  stepTo(426);
  // Step 427 is left for the child process that EXPECT_EXIT starts, so the exit does not end the
  // test program. Unlike detection, which falls back to 0, a screen without flags would leave
  // nothing to click.
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255), "The languageMask '0' offers no language.");
}

TEST_F(LoaderTest, MissingResourcesAndArchivesAreFatal) {
  // Without the progress-bar sheet the screen cannot be built.
  EXPECT_EXIT(
      {
        root->resourceHolder = new QelBase();
        Loader screen;
      },
      testing::ExitedWithCode(255), "Could not find resource 'gui-game-progressBar'.");
}

class LoaderWithoutLanguageArchive : public LoaderFixture {
  void writeData() override {
    // The flag has to be set before the base class writes the data, which then leaves this archive
    // out.
    bLanguageArchive = false;
    LoaderFixture::writeData();
  }
};

TEST_F(LoaderWithoutLanguageArchive, MountingTheMissingLanguageArchiveIsTheFileManagersError) {
  root->initPreLoader();
  stepTo(16);
  // The expected text is a regular expression, hence the escaped dots.
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255), "ZK5\\.dat\\.language");
}

// Sound groups over registered sounds of the fixture's main archive.
class SoundGroupTest : public LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    // The preloader creates the resource holder, which takes in the objects the tests register.
    root->initPreLoader();
  }
  // All sounds share one file, since the group tests depend only on the names and intervals.
  Sound* sound(const char16_t* name, double interval) {
    Sound* s = new Sound(0, 2, u"sfx/a.ogg");
    s->minRepeatInterval = interval;
    Loader::addResource(s, name);
    return s;
  }
};

TEST_F(SoundGroupTest, MembersAreNumberedFromOneToTheFirstGapAndTakeTheGroupsInterval) {
  Sound* one = sound(u"base1", 0.5);
  Sound* two = sound(u"base2", 0.0);
  Sound* four = sound(u"base4", 0.7);
  // 0.125 is exact in binary, so the intervals can be compared for equality.
  Loader::soundGroupRes(u"g", u"base", 0.125);
  auto* group = dynamic_cast<SoundGroup*>(resource(u"g"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->getParent(), root->resourceHolder);
  EXPECT_EQ(group->minRepeatInterval, 0.125);
  std::vector<QelBase*> members;
  // The group links pointer nodes, not the sounds. The list links are part of each object, so a
  // sound linked here directly could not stay in the holder's list as well.
  for (BasicLink* p = group->sounds.pFirstChild; p; p = p->pNext)
    members.push_back(static_cast<QelBasePointer*>(p)->pObject);
  EXPECT_EQ(members, (std::vector<QelBase*>{one, two}));
  EXPECT_EQ(one->minRepeatInterval, 0.125) << "the member's own interval is replaced";
  EXPECT_EQ(two->minRepeatInterval, 0.125);
  EXPECT_EQ(four->minRepeatInterval, 0.7) << "beyond the gap: not a member";
  EXPECT_EQ(data.logLines().back(), "Loader::soundGroupRes(): Creating sound group 'g' (2 sounds).");
}

TEST_F(SoundGroupTest, AGroupWithoutMemberOneOrWithAMemberThatIsNoSoundIsFatal) {
  sound(u"base2", 0.0);
  // The count starts at base1, so base2 alone gives a group of none, and the check i>0 ends the
  // program.
  EXPECT_EXIT(Loader::soundGroupRes(u"g", u"base", 0.1), testing::ExitedWithCode(255), "Statement: i>0");
  Loader::addResource(new QelBase(), u"odd1");
  EXPECT_EXIT(Loader::soundGroupRes(u"h", u"odd", 0.1), testing::ExitedWithCode(255),
              "The sound group 'h' has a member 'odd1' that is not a sound.");
  // A name taken without a resource ends the members like a missing one.
  sound(u"gap1", 0.0);
  // Goes to the resource manager directly, because there is no object to hang under the holder.
  // The name now exists but finds null, so gap3 is never reached and the group has one member.
  qel->pResourceManager->addResource(nullptr, u"gap2");
  sound(u"gap3", 0.0);
  Loader::soundGroupRes(u"k", u"gap", 0.1);
  EXPECT_EQ(dynamic_cast<SoundGroup*>(resource(u"k"))->sounds.getChildCount(), 1);
}

TEST_F(SoundGroupTest, ASheetRegistersItselfAndEachSkinByIndex) {
  Texture* sheet = new Texture(0, u"gfx/gui/game/mousepointer.tga");
  Loader::addResourceFamily(sheet, u"pointerAgain");
  EXPECT_EQ(sheet->getParent(), root->resourceHolder);
  EXPECT_EQ(root->resourceHolder->pLastChild, sheet);
  EXPECT_EQ(resource(u"pointerAgain"), sheet);
  EXPECT_EQ(resource(u"pointerAgain:0"), sheet->skins[0]);
  EXPECT_EQ(resource(u"pointerAgain:1"), sheet->skins[1]);
  EXPECT_EQ(sheet->skins[1]->getParent() == root->resourceHolder, false) << "the skins stay the sheet's";
  // A different sheet under a taken name is refused: a name can be registered only once.
  EXPECT_EXIT(Loader::addResourceFamily(new Texture(0, u"gfx/gui/game/mousepointer.tga"), u"pointerAgain"),
              testing::ExitedWithCode(255), "map.find\\(key\\)==map.end\\(\\)");
}

} // namespace

}  // namespace LoaderTest
