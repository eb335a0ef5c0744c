// The resource manifest's reader: the rows of every kind with their fields,
// the order of the sound block, and each fault reported with its line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/StringUtils.h"
#include "language/ResourceManifest.h"
#include "support/FuzzRun.h"

namespace ResourceManifestTest {

namespace {

using Kind = ResourceManifest::SynthesisKind;

// One row of each kind except align, written to stretch the tokeniser: a comment, a blank line, a
// row ended by \r\n, a leading tab with runs of spaces, and a last row with no newline. The
// comment and blank line count as lines. The fuzz test also mutates this text, so it must stay
// valid, and adding or moving a row shifts the counts, indices and line numbers expected below.
constexpr const char* kSmall =
    "# a comment, then a blank line\n"
    "\n"
    "music musicMenu sfx/music/theme.ogg 1 tune\n"
    "music soundGameOver sfx/music/over.ogg 0 jingle\r\n"
    "sound pop sfx/pop.ogg 0 3 0.025 pop\n"
    "sound eat1 sfx/(eating1).ogg 0 2 - voice\n"
    "\tsound   eat2  sfx/(eating2).ogg  1 5 0 hum\n"
    "group eats eat 0.1\n"
    "sound after sfx/after.ogg 0 1 - click\n"
    "sheet flagsSheet gfx/system/flags.tga 0 language flags 64 32\n"
    "skin 0 0 32 32\n"
    "skin 32 0 32 32 -3 4\n"
    "sheet bar gfx/bar.tga 2 main 3070c0 16 8\n"
    "skin 0 0 16 8";

// Walks the parsed vectors against kSmall field by field. The size checks and null checks are
// ASSERTs because the lines after them index or dereference what they guard.
TEST(ResourceManifest, ReadsEveryKindOfRowInOrder) {
  ResourceManifest m;
  UString error;
  ASSERT_TRUE(m.parse(kSmall, error)) << toUtf8(error);
  EXPECT_TRUE(error.empty());

  ASSERT_EQ(m.music.size(), 2u);
  EXPECT_EQ(m.music[0].name, u"musicMenu");
  EXPECT_EQ(m.music[0].file, u"sfx/music/theme.ogg");
  EXPECT_EQ(m.music[0].loopFlag, 1);
  EXPECT_EQ(m.music[1].kind, Kind::Jingle);
  EXPECT_EQ(m.music[1].loopFlag, 0);
  EXPECT_EQ(m.music[1].line, 4);

  ASSERT_EQ(m.sounds.size(), 4u);
  const ResourceManifest::SoundRow* pop = m.findSound(u"pop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->playbacks, 3);
  EXPECT_TRUE(pop->bHasInterval);
  EXPECT_DOUBLE_EQ(pop->interval, 0.025);
  EXPECT_EQ(pop->kind, Kind::Pop);
  const ResourceManifest::SoundRow* eat1 = m.findSound(u"eat1");
  ASSERT_NE(eat1, nullptr);
  // The row gives "-", which means no interval at all. That is distinct from eat2's 0, so readers
  // have to test bHasInterval rather than compare interval with zero.
  EXPECT_FALSE(eat1->bHasInterval);
  EXPECT_EQ(eat1->file, u"sfx/(eating1).ogg");
  const ResourceManifest::SoundRow* eat2 = m.findSound(u"eat2");
  ASSERT_NE(eat2, nullptr);
  EXPECT_EQ(eat2->loopFlag, 1);
  EXPECT_EQ(eat2->playbacks, 5);
  EXPECT_TRUE(eat2->bHasInterval);  // an interval of 0 is still given
  EXPECT_EQ(eat2->kind, Kind::Hum);

  const ResourceManifest::SoundGroupRow* eats = m.findSoundGroup(u"eats");
  ASSERT_NE(eats, nullptr);
  EXPECT_EQ(eats->baseName, u"eat");
  EXPECT_DOUBLE_EQ(eats->interval, 0.1);
  // Sounds and groups share one set of names when duplicates are checked, yet each lookup searches
  // its own kind: a group's name finds no sound.
  EXPECT_EQ(m.findSound(u"eats"), nullptr);

  // The sound block keeps the manifest's order of sounds and groups.
  ASSERT_EQ(m.soundBlock.size(), 5u);
  // An index counts within the entry's own kind, not within the block. Entry 3 is the group eats,
  // index 0 among the groups; entry 4 is the sound after, index 3 among the sounds because pop,
  // eat1 and eat2 come before it.
  const bool groups[] = {false, false, false, true, false};
  const size_t indices[] = {0, 1, 2, 0, 3};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(m.soundBlock[i].bGroup, groups[i]) << i;
    EXPECT_EQ(m.soundBlock[i].index, indices[i]) << i;
  }

  ASSERT_EQ(m.sheets.size(), 2u);
  const ResourceManifest::SheetRow* flags = m.findSheet(u"flagsSheet");
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->archive, ResourceManifest::Archive::Language);
  EXPECT_EQ(flags->look, ResourceManifest::SheetLook::LanguageFlags);
  ASSERT_EQ(flags->skins.size(), 2u);
  // The second skin row reads 32 0 32 32 -3 4: left, top, width, height, then the optional origin
  // adjustment, which may be negative.
  EXPECT_EQ(flags->skins[1].left, 32);
  EXPECT_EQ(flags->skins[1].originAdjustX, -3);
  EXPECT_EQ(flags->skins[1].originAdjustY, 4);
  const ResourceManifest::SheetRow* bar = m.findSheet(u"bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->flags, 2u);
  EXPECT_EQ(bar->archive, ResourceManifest::Archive::Main);
  // The look column takes either a word such as flags or six hex digits. The digits select the
  // Outlined look and become the colour, so 3070c0 reads as 0x3070c0.
  EXPECT_EQ(bar->look, ResourceManifest::SheetLook::Outlined);
  EXPECT_EQ(bar->colour, 0x3070c0u);
  EXPECT_EQ(bar->skins.size(), 1u);
  // Wrapping the suffix in a u16string makes this a comparison of the text itself.
  EXPECT_EQ(std::u16string(ResourceManifest::archiveSuffix(flags->archive)), u".language");
}

TEST(ResourceManifest, KindNamesRoundTrip) {
  // Converts each kind to its name and back. A kind added to the enum without a matching name, or
  // two kinds sharing one name, would fail here at its own index.
  for (int i = 0; i < ResourceManifest::kSynthesisKindCount; ++i) {
    Kind kind = Kind::Silence;
    ASSERT_TRUE(ResourceManifest::kindFromName(ResourceManifest::kindName(Kind(i)), kind)) << i;
    EXPECT_EQ(int(kind), i);
  }
  // Names are matched with their case, so a capital letter is enough to be refused, and a refused
  // name must leave the caller's value as it was.
  Kind kind = Kind::Shot;
  EXPECT_FALSE(ResourceManifest::kindFromName("Shot", kind));
  EXPECT_EQ(kind, Kind::Shot);
}

// Each faulty text gives false, no rows, and an error that names the line.
TEST(ResourceManifest, FaultsNameTheirLine) {
  // Each text is paired with the whole message, so a change of wording in the reader has to be
  // made here too. Group members count from 1, hence b2 alone leaves the group without b1. A skin
  // must end within its sheet: left 4 plus width 5 is 9, past a width of 8. A sheet without skins
  // shows up only when another row or the end of the text follows, but the error names the sheet's
  // own line.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"fish a b", "line 1: unknown row 'fish'"},
      {"music m sfx/m.ogg 1", "line 1: expected music NAME FILE LOOP KIND"},
      {"music m sfx/m.wav 1 tune", "line 1: the file 'sfx/m.wav' is not an .ogg file"},
      {"\nmusic m sfx/m.ogg 2 tune", "line 2: the loop flag '2' is not 0 or 1"},
      {"music m sfx/m.ogg 1 song", "line 1: unknown synthesis kind 'song'"},
      {"sound s sfx/s.ogg 0 0 - pop", "line 1: the playbacks '0' are not 1 to 5"},
      {"sound s sfx/s.ogg 0 6 - pop", "line 1: the playbacks '6' are not 1 to 5"},
      {"sound s sfx/s.ogg 0 2x - pop", "line 1: the playbacks '2x' are not 1 to 5"},
      {"sound s sfx/s.ogg 0 2 -0.5 pop", "line 1: the interval '-0.5' is neither - nor seconds"},
      {"sound s sfx/s.ogg 0 2 0,5 pop", "line 1: the interval '0,5' is neither - nor seconds"},
      {"sound s sfx/s.ogg 0 2 nan pop", "line 1: the interval 'nan' is neither - nor seconds"},
      {"sound s sfx/s.ogg 0 2 - pop extra", "line 1: expected sound NAME FILE LOOP PLAYBACKS INTERVAL KIND"},
      {"sound s sfx/a.ogg 0 2 - pop\nsound s sfx/b.ogg 0 2 - pop", "line 2: the name 's' is already used on line 1"},
      {"music s sfx/a.ogg 0 jingle\nsound s sfx/b.ogg 0 2 - pop", "line 2: the name 's' is already used on line 1"},
      {"sound b2 sfx/b.ogg 0 2 - pop\ngroup g b 0.1", "line 2: the group 'g' has no member 'b1' above it"},
      {"group g b 0.1\nsound b1 sfx/b.ogg 0 2 - pop", "line 1: the group 'g' has no member 'b1' above it"},
      {"sound b1 sfx/b.ogg 0 2 - pop\ngroup b1 b 0.1", "line 2: the name 'b1' is already used on line 1"},
      {"sound b1 sfx/b.ogg 0 2 - pop\ngroup g b -", "line 2: the interval '-' is not seconds"},
      {"skin 0 0 1 1", "line 1: a skin without a sheet above it"},
      {"sheet a f.tga 0 main 102030 8 8\nmusic m sfx/m.ogg 1 tune", "line 1: the sheet 'a' has no skins"},
      {"music m sfx/m.ogg 1 tune\nsheet a f.tga 0 main 102030 8 8\n\n", "line 2: the sheet 'a' has no skins"},
      {"sheet a f.tga 0 disk 102030 8 8", "line 1: unknown archive 'disk'"},
      {"sheet a f.tga 0 main 10203 8 8", "line 1: the look '10203' is neither RRGGBB, flags nor logo"},
      {"sheet a f.tga 0 main 10203g 8 8", "line 1: the look '10203g' is neither RRGGBB, flags nor logo"},
      {"sheet a f.tga -1 main logo 8 8", "line 1: the flags '-1' are no number"},
      {"sheet a f.tga 0 main logo 0 8", "line 1: the size must be 1 to 65535 pixels each way"},
      {"sheet a f.tga 0 main logo 8 8\nskin 4 0 5 8", "line 2: the skin does not lie inside the sheet 'a'"},
      {"sheet a f.tga 0 main logo 8 8\nskin 0 0 8 8 1", "line 2: expected skin LEFT TOP WIDTH HEIGHT [DX DY]"},
      {"sheet a f.tga 0 main logo 8 8\nskin 0 0 0 8", "line 2: expected skin LEFT TOP WIDTH HEIGHT [DX DY] in whole numbers"},
      {"sheet a f.tga 0 main logo 8 8\nskin 0 0 8 8\nsheet b f.tga 0 main logo 8 8",
       "line 3: the file 'f.tga' is already a sheet on line 1"},
      {"sheet a f.tga 0 main logo 8 8 0", "line 1: the step '0' is no step"},
      {"sheet a f.tga 0 main logo 8 8 5\nskin 0 0 8 8\nsheet b g.tga 0 main logo 8 8 5",
       "line 3: the step 5 already loads the sheet on line 1"},
      {"align 0 1", "line 1: an alignment without a sheet above it"},
      {"sheet a f.tga 0 main logo 8 8\nskin 0 0 8 8\nalign 1 1", "line 3: the sheet 'a' has no skin '1' above"},
      {"sheet a f.tga 0 main logo 8 8\nalign 0 1\nskin 0 0 8 8", "line 2: the sheet 'a' has no skin '0' above"},
      {"sheet a f.tga 0 main logo 8 8\nskin 0 0 8 8\nalign 0 10", "line 3: the alignment code '10' is not 0 to 9"},
      {"sheet a f.tga 0 main logo 8 8\nskin 0 0 8 8\nalign 0", "line 3: expected align SKIN CODE"},
      // A skin's name meets another row's name.
      {"sound a:0 sfx/a.ogg 0 2 - pop\nsheet a f.tga 0 main logo 8 8\nskin 0 0 8 8",
       "line 3: the name 'a:0' is already used on line 1"},
  };
  for (const auto& c : cases) {
    // A new manifest for each case, so that the emptiness check below speaks about this text
    // alone.
    ResourceManifest m;
    UString error;
    EXPECT_FALSE(m.parse(c.text, error)) << c.text;
    EXPECT_EQ(toUtf8(error), c.error) << c.text;
    // Several texts hold valid rows before the faulty one, such as the first of two sounds named
    // s. Those rows must be dropped too: a failed parse leaves no partial result.
    EXPECT_TRUE(m.sounds.empty() && m.music.empty() && m.sheets.empty() && m.soundBlock.empty()) << c.text;
  }
}

TEST(ResourceManifest, ASheetsStepAndAlignmentsFollowItsRow) {
  ResourceManifest m;
  UString error;
  // The number after a sheet's size is its optional step. Skin and align rows attach to the sheet
  // row most recently read, and the skins are numbered from 0 within that sheet.
  ASSERT_TRUE(m.parse("sheet plain p.tga 0 main logo 8 8\nskin 0 0 8 8\n"
                      "sheet hud h.tga 0 main 102030 16 8 47\nskin 0 0 8 8\nskin 8 0 8 8\nalign 1 7\nalign 0 3\n"
                      "sheet medals m.tga 0 main 102030 8 8 51\nskin 0 0 8 8\nalign all 5\n",
                      error))
      << toUtf8(error);
  ASSERT_EQ(m.sheets.size(), 3u);
  // A sheet row with no step stores 0. The text may not spell out a step of 0, so the value can
  // stand for "none" without ambiguity.
  EXPECT_EQ(m.sheets[0].step, 0);
  EXPECT_TRUE(m.sheets[0].alignments.empty());
  EXPECT_EQ(m.findSheetOfStep(47), &m.sheets[1]);
  ASSERT_EQ(m.sheets[1].alignments.size(), 2u);
  // Alignments stay in the order written, 1 before 0, and are not sorted by skin.
  EXPECT_EQ(m.sheets[1].alignments[0].skin, 1);
  EXPECT_EQ(m.sheets[1].alignments[0].code, 7);
  EXPECT_EQ(m.sheets[1].alignments[1].skin, 0);
  EXPECT_EQ(m.sheets[1].alignments[1].code, 3);
  ASSERT_EQ(m.sheets[2].alignments.size(), 1u);
  // The word all is stored as one row with the kEverySkin marker instead of being expanded into a
  // row for each skin.
  EXPECT_EQ(m.sheets[2].alignments[0].skin, ResourceManifest::kEverySkin);
  EXPECT_EQ(m.findSheetOfStep(51), &m.sheets[2]);
  EXPECT_EQ(m.findSheetOfStep(0), nullptr) << "a sheet without a step belongs to no step";
  EXPECT_EQ(m.findSheetOfStep(48), nullptr);
}

TEST(ResourceManifest, ASecondParseReplacesTheRows) {
  ResourceManifest m;
  UString error;
  ASSERT_TRUE(m.parse(kSmall, error));
  // The same object is parsed again without being cleared by the caller, so parse itself has to
  // drop the earlier rows. Otherwise the counts below would add up, giving five sounds instead of
  // one.
  ASSERT_TRUE(m.parse("sound only sfx/only.ogg 0 2 - pop\n", error));
  EXPECT_EQ(m.sounds.size(), 1u);
  EXPECT_TRUE(m.music.empty());
  EXPECT_TRUE(m.sheets.empty());
  EXPECT_EQ(m.soundBlock.size(), 1u);
  // Empty text is an empty manifest.
  ASSERT_TRUE(m.parse("", error));
  EXPECT_TRUE(m.sounds.empty());
}

// Texts with bytes changed, dropped or repeated: every parse ends, and either
// succeeds or names a line of the text.
TEST(ResourceManifestFuzz, MutatedTextsParseOrNameALine) {
  const FuzzRun run(20261215u, 3000);
  // Every choice below draws from this one engine, so a failing round can be reached again with
  // the same seed and number of rounds.
  std::mt19937 random(run.seed());
  const std::string base = kSmall;
  // Mostly characters that mean something to the reader: letters of the row words, digits, signs,
  // separators and line ends. The byte \xff cannot occur in valid UTF-8. The space after it also
  // ends the hex escape, which would otherwise take in any hex digit that followed.
  const char alphabet[] = "sound music group sheet skin 0123456789.-#:/\t\r\n\xff ";
  int accepted = 0;
  for (int round = 0; round < run.rounds(); ++round) {
    std::string text = base;
    // One to four edits a round. An erase can empty the text, and the loop must then stop, since
    // the modulo by its size would divide by zero.
    for (int edits = 1 + int(random() % 4); edits > 0 && !text.empty(); --edits) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        // The array's size includes the closing zero byte; subtracting 1 keeps that byte from
        // being picked.
        case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
        // Removes up to 8 bytes; near the end erase stops at the end of the text, so the count
        // needs no check.
        case 1: text.erase(at, 1 + random() % 8); break;
        // Repeats a piece of 1 to 12 bytes from elsewhere in the text. This is how duplicate names
        // and doubled rows arise. substr returns a copy, so inserting into the same string does
        // not disturb the source.
        default: text.insert(at, text.substr(random() % text.size(), 1 + random() % 12)); break;
      }
    }
    ResourceManifest m;
    UString error;
    if (m.parse(text, error)) {
      ++accepted;
      EXPECT_TRUE(error.empty());
      // After a successful parse each entry must point into the vector of its own kind, groups or
      // sounds, however the rows were shuffled.
      for (const ResourceManifest::SoundBlockEntry& e : m.soundBlock)
        EXPECT_LT(e.index, e.bGroup ? m.soundGroups.size() : m.sounds.size());
    } else {
      // rfind with position 0 tests for a prefix: it gives 0 only if the message starts with "line
      // ".
      EXPECT_EQ(toUtf8(error).rfind("line ", 0), 0u) << toUtf8(error);
      EXPECT_TRUE(m.sounds.empty() && m.sheets.empty());
    }
  }
  // If every mutation were rejected, the checks on accepted texts would never run and the test
  // would pass without them. A changed letter in the comment row, for instance, leaves the text
  // valid.
  EXPECT_GT(accepted, 0) << "some mutations keep the text valid";
}

} // namespace

}  // namespace ResourceManifestTest
