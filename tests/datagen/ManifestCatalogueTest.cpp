// The manifest of the data folder as the loading steps need it: every music
// stream, sound and group of the catalogues with its loop flag, playbacks and
// interval, and the sheets that the start-up registers.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "language/ResourceManifest.h"

namespace ManifestCatalogueTest {

namespace {

using Kind = ResourceManifest::SynthesisKind;

// Checks the catalogue parsed from resources.manifest against tables of expected rows written into
// the tests. The file is read and parsed once for the suite, and the result is held in static
// members that the tests share and only read. Before each test the outcome of that parse is
// asserted, so a manifest that does not parse stops every test body before it looks anything up.
// The tests then go through music, sound groups, single sounds and sheets, by position where order
// matters and by name elsewhere.
class ManifestCatalogueTest : public ::testing::Test {
 protected:
  // Runs once, before the first test. It only records whether the parse succeeded and its error
  // text; SetUp does the reporting. Binary mode hands the parser the file's bytes without line-end
  // translation.
  static void SetUpTestSuite() {
    std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    manifest = new ResourceManifest();
    UString error;
    bParsed = manifest->parse(text.str(), error);
    problem = toUtf8(error);
  }
  static void TearDownTestSuite() {
    delete manifest;
    manifest = nullptr;
  }
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
  // manifest without checking the parse again. The parser's message is shown with each test
  // stopped this way.
  void SetUp() override { ASSERT_TRUE(bParsed) << problem; }

  // Looks a sound up by name for tests that compare many rows. An unknown name records a failure
  // and yields a default row, so the caller's comparisons go on instead of dereferencing null.
  // That row is static because the function returns a reference, which must outlive the call.
  static const ResourceManifest::SoundRow& sound(const char16_t* name) {
    static const ResourceManifest::SoundRow missing;
    const ResourceManifest::SoundRow* row = manifest->findSound(name);
    EXPECT_NE(row, nullptr) << toUtf8(name);
    return row ? *row : missing;
  }

  // GoogleTest builds a new fixture object for each test, so what the suite parses once has to be
  // static. A test that wants to change rows should copy the manifest first, or the tests after it
  // see the change.
  static ResourceManifest* manifest;
  static bool bParsed;
  static std::string problem;
};

ResourceManifest* ManifestCatalogueTest::manifest = nullptr;
bool ManifestCatalogueTest::bParsed = false;
std::string ManifestCatalogueTest::problem;

// Position counts here: row i of the manifest must be row i of the table, so two swapped rows fail
// even if both are otherwise right. Two names may share one file, as musicMenu and musicTheme do.
TEST_F(ManifestCatalogueTest, MusicStreamsInStepOrderWithTheirLoopFlags) {
  const struct {
    const char16_t* name;
    const char16_t* file;
    int loop;
  } expected[] = {
      {u"musicMenu", u"sfx/music/ZK5Theme.ogg", 1},      {u"musicTheme", u"sfx/music/ZK5Theme.ogg", 1},
      {u"musicBossFight", u"sfx/music/ZK5Boss.ogg", 1},  {u"musicVillain", u"sfx/music/ZK5Villain.ogg", 1},
      {u"musicGame1", u"sfx/music/ZK5Ingame1.ogg", 1},   {u"musicGame2", u"sfx/music/ZK5Ingame2.ogg", 1},
      {u"musicGame3", u"sfx/music/ZK5Ingame3.ogg", 1},   {u"musicWin", u"sfx/music/ZK5MajorWin.ogg", 1},
      {u"musicWindHowl", u"sfx/music/windHowl.ogg", 1},  {u"soundMinorWin", u"sfx/music/ZK5MinorWin.ogg", 0},
      {u"soundGameOver", u"sfx/music/ZK5GameOver.ogg", 0}, {u"soundSuspense", u"sfx/music/ZK5Suspense.ogg", 0},
  };
  // Must be fatal, because the loop indexes the manifest's rows by the table's length and would
  // run past the end of a shorter list.
  ASSERT_EQ(manifest->music.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(manifest->music[i].name, expected[i].name);
    EXPECT_EQ(manifest->music[i].file, expected[i].file);
    EXPECT_EQ(manifest->music[i].loopFlag, expected[i].loop);
    // Those that play once are jingles, the loops tunes (or the wind).
    EXPECT_EQ(manifest->music[i].kind == Kind::Jingle, expected[i].loop == 0);
  }
}

TEST_F(ManifestCatalogueTest, TheSoundBlockHas178SoundsAnd13GroupsEachAfterItsMembers) {
  EXPECT_EQ(manifest->sounds.size(), 178u);
  ASSERT_EQ(manifest->soundGroups.size(), 13u);
  // One entry for each sound and each group: 178 + 13 = 191, which is also 425 - 235 + 1.
  EXPECT_EQ(manifest->soundBlock.size(), 191u);  // the steps 235 to 425

  // Group, base, members and interval; a group's step is its place in the block + 235.
  const struct {
    const char16_t* group;
    const char16_t* base;
    int members;
    double interval;
    int step;
  } groups[] = {
      {u"explosionMetals", u"explosionMetal", 2, 0.25, 251}, {u"ricochets", u"ricochet", 3, 0.1, 257},
      {u"rocks", u"rock", 4, 0.25, 262},                     {u"yolkCracks", u"yolkCrack", 3, 0.1, 266},
      {u"impactCrystals", u"impactCrystal", 4, 0.1, 272},    {u"impactSquishes", u"impactSquish", 4, 0.1, 277},
      {u"impactMetal2s", u"impactMetal2", 4, 0.1, 286},      {u"impactIrons", u"impactIron", 3, 0.1, 290},
      {u"morbletPlucks", u"morbletPluck", 6, 0.1, 297},      {u"morbletDies", u"morbletDie", 6, 0.1, 304},
      {u"morblingDies", u"morblingDie", 6, 0.1, 311},        {u"eatSmalls", u"eatSmall", 3, 0.1, 318},
      {u"eatLarges", u"eatLarge", 2, 0.1, 319},
  };
  // The table's index serves as the group's index too, so the groups must stand in the manifest in
  // this order.
  for (size_t g = 0; g < std::size(groups); ++g) {
    SCOPED_TRACE(toUtf8(groups[g].group));
    const ResourceManifest::SoundGroupRow& row = manifest->soundGroups[g];
    EXPECT_EQ(row.groupName, groups[g].group);
    EXPECT_EQ(row.baseName, groups[g].base);
    EXPECT_DOUBLE_EQ(row.interval, groups[g].interval);
    // For explosionMetals, step 251 gives place 251 - 235 = 16 in the block. The entry there must
    // be marked as a group and point back to group 0.
    const ResourceManifest::SoundBlockEntry& entry = manifest->soundBlock[size_t(groups[g].step - 235)];
    EXPECT_TRUE(entry.bGroup);
    EXPECT_EQ(entry.index, g);
    // Members by number up to the first that is missing, all in earlier steps.
    int members = 0;
    while (const ResourceManifest::SoundRow* member =
               manifest->findSound(formatString(u"%s%d", row.baseName, members + 1))) {
      // Compares manifest lines and does not ask for members right before their group: eatLarges
      // at step 319 directly follows eatSmalls at 318, so its two members come before both groups.
      EXPECT_LT(member->line, row.line);
      ++members;
    }
    // For explosionMetal the search finds 1 and 2 and stops at 3, giving 2. An additional member
    // with the next number fails here as well as a lost one.
    EXPECT_EQ(members, groups[g].members);
  }
}

// Defaults are loop 0, two playbacks, no interval; the rows that differ or
// whose names and files differ.
TEST_F(ManifestCatalogueTest, RowsThatDifferFromTheDefaults) {
  const struct {
    const char16_t* name;
    const char16_t* file;
    int loop, playbacks;
    double interval;  // negative: none
  } rows[] = {
      {u"silence", u"sfx/silence.ogg", 0, 2, -1},
      {u"pop", u"sfx/pop.ogg", 0, 3, 0.025},
      {u"eatLarge1", u"sfx/(eating4).ogg", 0, 2, -1},
      {u"eatLarge2", u"sfx/(eating5).ogg", 0, 2, -1},
      {u"eatSmall3", u"sfx/(eating3).ogg", 0, 2, -1},
      {u"eatHuge", u"sfx/foodEatHuge.ogg", 0, 2, -1},
      {u"specialNeedsCry", u"sfx/specialNeedsLaugh.ogg", 0, 1, -1},
      {u"zap8", u"sfx/(buglezap).ogg", 0, 2, -1},
      {u"impactSquish4", u"sfx/squishImpact4.ogg", 0, 2, -1},
      {u"impactMetal21", u"sfx/impactMetal2a.ogg", 0, 3, -1},
      {u"impactMetal24", u"sfx/impactMetal2d.ogg", 0, 3, -1},
      {u"electricSpark1", u"sfx/electricSpark.ogg", 0, 3, -1},
      {u"chargeWarning1", u"sfx/chargeWarning.ogg", 0, 2, -1},
      {u"specialForces1", u"sfx/specialForces.rise.ogg", 0, 2, -1},
      {u"specialForces2", u"sfx/specialForces.fall.ogg", 0, 2, -1},
      {u"henperorBreathe1", u"sfx/henperorBreathe1.ogg", 0, 1, -1},
      {u"henperorBreathe2", u"sfx/henperorBreathe2.ogg", 0, 2, -1},
      {u"speechBeep", u"sfx/(speechbeep).ogg", 0, 2, -1},
      {u"speechBeep2", u"sfx/speechBeep2.ogg", 0, 2, -1},
      {u"engineUfo", u"sfx/(ufoEngine).ogg", 1, 4, -1},
      {u"tentaclePain", u"sfx/tentaclePain.ogg", 0, 3, 0.25},
      {u"bubbleGlop", u"sfx/(bubble).ogg", 0, 3, 0.25},
      {u"eggShellBreak", u"sfx/eggshellBreak.ogg", 0, 2, 0.2},
      {u"thunder2", u"sfx/thunder2.ogg", 0, 2, 0.1},
      {u"machinegunSound", u"sfx/machinegunFire.ogg", 0, 5, -1},
      {u"lightningHit", u"sfx/lightningHit.ogg", 1, 4, -1},
      {u"satelliteInstall", u"sfx/satellite-install.ogg", 0, 2, -1},
      {u"fanLoop", u"sfx/fanLoop.ogg", 1, 2, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(toUtf8(r.name));
    // A missing name has already been reported by sound(); the comparisons below then run against
    // its default row.
    const ResourceManifest::SoundRow& row = sound(r.name);
    EXPECT_EQ(row.file, r.file);
    EXPECT_EQ(row.loopFlag, r.loop);
    EXPECT_EQ(row.playbacks, r.playbacks);
    // A negative interval in the table demands that the row has none at all, not that it holds
    // some default value. For pop, 0.025 demands both the mark and the number.
    EXPECT_EQ(row.bHasInterval, r.interval >= 0);
    if (r.interval >= 0) {
      EXPECT_DOUBLE_EQ(row.interval, r.interval);
    }
  }
  EXPECT_EQ(sound(u"silence").kind, Kind::Silence);
  // The zap numbers 1 and 7 are not used; "impactMetal1" is no member of "impactMetal2s".
  EXPECT_EQ(manifest->findSound(u"zap1"), nullptr);
  EXPECT_EQ(manifest->findSound(u"zap7"), nullptr);
}

TEST_F(ManifestCatalogueTest, EverySoundFileLiesInSfxAndEveryLoopIsSteady) {
  // Collects the sounds' files for two checks: no two sounds may share one, and no music row may
  // use one. Music files are not added, since music rows may share a file among themselves.
  std::set<UString> files;
  for (const ResourceManifest::SoundRow& row : manifest->sounds) {
    SCOPED_TRACE(toUtf8(row.name));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // if the path begins with sfx/, npos otherwise.
    EXPECT_EQ(row.file.rfind(u"sfx/", 0), 0u);
    EXPECT_TRUE(files.insert(row.file).second) << "a file of its own";
    // A looping sound has to be of one of these three kinds; sounds that play once may be of any
    // kind.
    if (row.loopFlag) {
      EXPECT_TRUE(row.kind == Kind::Hum || row.kind == Kind::Buzz || row.kind == Kind::Hiss);
    }
  }
  // The music lies in sfx/music/, apart from the sounds.
  for (const ResourceManifest::MusicRow& row : manifest->music) EXPECT_EQ(files.count(row.file), 0u);
}

TEST_F(ManifestCatalogueTest, TheSheetsOfTheStartUpLogoAndFlags) {
  const struct {
    const char16_t* name;
    const char16_t* file;
    uint32_t flags;
    ResourceManifest::Archive archive;
    size_t skins;
  } sheets[] = {
      {u"gui-game-progressBar", u"gfx/gui/game/progressbar.tga", 2, ResourceManifest::Archive::Main, 2},
      {u"mousePointer", u"gfx/gui/game/mousepointer.tga", 0, ResourceManifest::Archive::Main, 2},
      {u"kolvenorstudios", u"gfx/system/kolvenorstudios.tga", 0, ResourceManifest::Archive::Main, 1},
      {u"languageFlags", u"gfx/system/languageflags.tga", 0, ResourceManifest::Archive::Language, 26},
  };
  for (const auto& s : sheets) {
    SCOPED_TRACE(toUtf8(s.name));
    const ResourceManifest::SheetRow* row = manifest->findSheet(s.name);
    // Fatal because the row is dereferenced below. It ends the whole test, so the sheets after a
    // missing one are not checked in that run.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->file, s.file);
    EXPECT_EQ(row->flags, s.flags);
    EXPECT_EQ(row->archive, s.archive);
    EXPECT_EQ(row->skins.size(), s.skins);
  }
  // The flags are all of one size, the plain and the highlighted one side by side.
  const ResourceManifest::SheetRow* flags = manifest->findSheet(u"languageFlags");
  ASSERT_NE(flags, nullptr);
  // Every skin is measured against the first, so no size is fixed here and the flags may be
  // resized as long as all change together.
  for (size_t k = 0; k < flags->skins.size(); ++k) {
    EXPECT_EQ(flags->skins[k].width, flags->skins[0].width);
    EXPECT_EQ(flags->skins[k].height, flags->skins[0].height);
  }
}

// The picture steps: one sheet for each of the steps 18 to 233, with at least
// the skins that the game's lookups take (some exactly that many), and the
// alignments of the steps that set them.
TEST_F(ManifestCatalogueTest, ThePictureStepsHaveOneSheetEachWithTheSkinsTheGameLooksUp) {
  // Both ends are included, 216 steps in all. The two lookups after the loop pin the range's
  // edges: a sheet given step 17 or 234 fails.
  for (int32_t step = 18; step <= 233; ++step) EXPECT_NE(manifest->findSheetOfStep(step), nullptr) << step;
  EXPECT_EQ(manifest->findSheetOfStep(17), nullptr);
  EXPECT_EQ(manifest->findSheetOfStep(234), nullptr) << "the branding step reads the disk";

  // With bExactly false the number is a minimum, so skins may be added to those sheets. For
  // crystal, iceRocks and egg an added skin fails as well as a lost one.
  const struct {
    const char16_t* name;
    size_t skins;
    bool bExactly;
  } counts[] = {
      {u"medals", 15, false},       {u"hud", 4, false},           {u"hudHeat", 5, false},
      {u"hud-touchscreen", 5, false}, {u"editor_icons", 27, false}, {u"editor_symbols", 6, false},
      {u"gui-game-panel", 3, false}, {u"gui-game-speechBubble", 4, false}, {u"gui-game-button", 2, false},
      {u"gui-game-editbox", 2, false}, {u"gui-game-colorSwatch", 2, false}, {u"flareSmall", 3, false},
      {u"flareMy", 3, false},       {u"sparkB", 4, false},        {u"laser", 4, false},
      {u"electroBeam1", 5, false},  {u"food", 10, false},         {u"eggShell", 3, false},
      {u"crystal", 7, true},        {u"barrier5", 5, false},      {u"astronaut5", 9, false},
      {u"ufoPilot", 7, false},      {u"cavePlant", 6, false},     {u"bossCrab5Body", 9, false},
      {u"bossIceLUT", 4, false},    {u"henterpriseCutscene", 4, false}, {u"planets", 4, false},
      {u"torpedo", 2, false},       {u"iceRocks", 5, true},       {u"energyPull2", 1, false},
      // The eggs come in pairs, one pair a size step.
      {u"egg", 4, true},            {u"morbletFaceCostume", 4, false},
      // The power-up's glow is its second skin.
      {u"circleBlur", 2, false},
  };
  for (const auto& c : counts) {
    SCOPED_TRACE(toUtf8(c.name));
    const ResourceManifest::SheetRow* row = manifest->findSheet(c.name);
    ASSERT_NE(row, nullptr);
    if (c.bExactly) EXPECT_EQ(row->skins.size(), c.skins);
    else EXPECT_GE(row->skins.size(), c.skins);
  }
  const ResourceManifest::SheetRow* box = manifest->findSheet(u"giftbox");
  const ResourceManifest::SheetRow* bow = manifest->findSheet(u"giftbow");
  ASSERT_TRUE(box && bow);
  // Boxes and bows are compared with each other and not with a fixed number, so a new box needs a
  // new bow with it.
  EXPECT_EQ(box->skins.size(), bow->skins.size()) << "a bow for each box";
  // Step 0 marks a sheet that belongs to no picture step. Both sheets are in the table above,
  // whose loop ends the test if one is missing, so these lookups can be dereferenced directly.
  EXPECT_EQ(manifest->findSheet(u"energyPull2")->step, 0) << "no step of its own";
  EXPECT_EQ(manifest->findSheet(u"morbletFaceCostume")->step, 0) << "no step of its own";

  // Step, skin (-1: every skin) and code of every alignment.
  using Alignment = std::tuple<int32_t, int32_t, int32_t>;
  // Flattens the alignments of all sheets into one list in manifest order; sheets without any add
  // nothing.
  std::vector<Alignment> alignments;
  for (const ResourceManifest::SheetRow& row : manifest->sheets)
    for (const ResourceManifest::AlignmentRow& a : row.alignments) alignments.emplace_back(row.step, a.skin, a.code);
  // Compares the whole list at once, so an added, lost, changed or reordered alignment fails. A
  // sheet may set several, as step 47 does for skins 0 to 3, and the sheets that have them must
  // stand in ascending step order.
  EXPECT_EQ(alignments, (std::vector<Alignment>{{34, 0, 1}, {35, 0, 1}, {36, 0, 1}, {37, 0, 1}, {38, 0, 1},
                                                {39, 0, 1}, {46, 0, 1}, {47, 0, 7}, {47, 1, 1}, {47, 2, 3},
                                                {47, 3, 4}, {51, -1, 5}, {70, 0, 6}, {225, 0, 2}}));
}

} // namespace

}  // namespace ManifestCatalogueTest
