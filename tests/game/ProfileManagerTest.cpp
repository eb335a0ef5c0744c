// The profile store: creating, counting and deleting profiles, the current
// slot, and the store file read back, refused or corrected.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/PackedDataFile.h"
#include "net/PointerPacket.h"
#include "session/ProfileManager.h"
#include "support/EngineTestSupport.h"
#include "support/game/GameSessionHarness.h"
#include "world/SpaceshipCustomizationData.h"

namespace ProfileManagerTest {

namespace {

class ProfileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(data.path()); }
  // Part of a line is enough, so the checks can leave out prefixes and paths.
  bool logged(const std::string& text) const {
    for (const std::string& l : data.logLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::unique_ptr<ProfileManager> store() { return std::make_unique<ProfileManager>(); }
  // Names the profiles P0, P1 and so on, so a name tells which slot a profile started in. The last
  // one created is left current. Destroying the returned store saves it, which several tests use
  // to get a file on disk.
  std::unique_ptr<ProfileManager> withProfiles(int n) {
    auto m = store();
    for (int i = 0; i < n; ++i) m->createProfile(formatString(u"P%d", i));
    return m;
  }
  // Drops the trailing separator, because saveDataFile takes the folder and the file name apart.
  std::string folder() const {
    std::string f = data.path();
    f.pop_back();
    return f;
  }

  TestDataFolder data;
  Logger logger;
};

TEST_F(ProfileManagerTest, AFreshStoreHasTenFreeSlots) {
  auto m = store();
  EXPECT_EQ(m->countProfiles(), 0);
  EXPECT_EQ(m->currentProfile, 0);
  EXPECT_EQ(m->currentProfileName(), u"");
  EXPECT_TRUE(logged("ProfileManager::onCurrentProfileChanged(): Changing profile to ''..."));
}

TEST_F(ProfileManagerTest, CreatingFillsTheFirstFreeSlotAndMakesItCurrent) {
  auto m = store();
  for (int i = 0; i < 3; ++i) {
    m->createProfile(formatString(u"P%d", i));
    EXPECT_EQ(m->currentProfile, i);
    EXPECT_EQ(m->getProfileName(i), formatString(u"P%d", i));
  }
  // The record is 8 bytes, the first four of them the current slot, followed by profiles of 110064
  // bytes each, so slot 1 starts at 110072. Within a profile the name takes 256 bytes, then come
  // the id and the tag. Reading raw bytes checks the stored layout apart from the accessors.
  const uint8_t* slot1 = m->bytes() + 8 + 110064;
  uint32_t tag, id;
  int32_t startChapter;
  std::memcpy(&id, slot1 + 256, 4);
  std::memcpy(&tag, slot1 + 260, 4);
  std::memcpy(&startChapter, slot1 + 109996, 4);
  EXPECT_EQ(tag, 0xDB542099u);
  EXPECT_EQ(startChapter, 1);
  EXPECT_EQ(id, m->getProfile(1).profileId);
  EXPECT_NE(m->getProfile(0).profileId, m->getProfile(1).profileId);

  m->createProfile(u"Abcdefghijklmnopqrst");
  EXPECT_EQ(m->getProfileName(3), u"Abcdefghijklmnop") << "cut to 16 when it becomes current";
  EXPECT_TRUE(logged("Changing profile to 'Abcdefghijklmnop'..."));
}

TEST_F(ProfileManagerTest, AnEleventhProfileIsNotMade) {
  auto m = withProfiles(10);
  // withProfiles leaves slot 9 current. Moving to 4 makes it visible if the refused creation
  // changed the current slot.
  m->currentProfile = 4;
  m->createProfile(u"Eleven");
  EXPECT_EQ(m->countProfiles(), 10);
  EXPECT_EQ(m->currentProfile, 4);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m->getProfileName(i), formatString(u"P%d", i));
}

TEST_F(ProfileManagerTest, DeletingMovesTheLaterProfilesDown) {
  struct Case {
    int profiles, deleted, wantCurrent;
  };
  // The current slot is the one deleted. With 3 profiles and slot 1 deleted, P2 moves into slot 1,
  // which stays current. When the last profile goes, nothing moves into its slot and the choice
  // falls back to 0.
  for (const Case& c : {Case{3, 1, 1}, Case{3, 2, 0}, Case{10, 9, 0}, Case{10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.profiles << " profiles, deleting " << c.deleted);
    std::filesystem::remove(data.path() + "ZK5.pro");  // the last case's store saved at its end
    auto m = withProfiles(c.profiles);
    m->currentProfile = c.deleted;
    m->deleteProfile(c.deleted);
    EXPECT_EQ(m->countProfiles(), c.profiles - 1);
    EXPECT_EQ(m->currentProfile, c.wantCurrent);
    // Slots below the deleted one keep their profile and the rest hold their old neighbour: after
    // deleting 1 of 3, slot 0 has P0 and slot 1 has P2.
    for (int i = 0; i < c.profiles - 1; ++i)
      EXPECT_EQ(m->getProfileName(i), formatString(u"P%d", i < c.deleted ? i : i + 1));
    // The slot freed at the end must be emptied, or the last profile would be there twice.
    EXPECT_EQ(m->getProfile(c.profiles - 1).name[0], 0);
    EXPECT_EQ(m->getProfile(9).name[0], 0);
  }
}

TEST_F(ProfileManagerTest, DeletingAProfileRemovesItsSavedGamesOnly) {
  auto m = withProfiles(2);
  // One packet serves for all four saves; here only the files' existence matters.
  PointerPacket packet(0u, 64);
  uint32_t word = 7;
  packet.doU32(&word);
  for (int i = 0; i < 2; ++i)
    for (SavegameKind kind : {SAVEGAME_WAVE, SAVEGAME_PLANET})
      ASSERT_TRUE(m->getProfile(i).saveSavegamePacket(kind, &packet));
  // The paths are taken before the deletion, because afterwards slot 0 holds the former profile 1.
  // That profile keeps its files through the move, since their names come from its id and not from
  // its slot.
  const UString keptWave = m->getProfile(1).getSavegameFile(SAVEGAME_WAVE);
  const UString goneWave = m->getProfile(0).getSavegameFile(SAVEGAME_WAVE);
  const UString gonePlanet = m->getProfile(0).getSavegameFile(SAVEGAME_PLANET);
  m->deleteProfile(0);
  EXPECT_FALSE(std::filesystem::exists(std::string(toUtf8(goneWave))));
  EXPECT_FALSE(std::filesystem::exists(std::string(toUtf8(gonePlanet))));
  EXPECT_TRUE(std::filesystem::exists(std::string(toUtf8(keptWave))));
}

TEST_F(ProfileManagerTest, TheStoreIsReadBackWithItsCurrentProfile) {
  {
    auto m = withProfiles(3);
    // Neither 0 nor the last slot created, so the value can only come from the file.
    m->currentProfile = 1;
    m->getProfile(1).keys.value = 42;
    ASSERT_TRUE(m->save());
  }
  auto m = store();
  EXPECT_EQ(m->countProfiles(), 3);
  EXPECT_EQ(m->currentProfile, 1);
  EXPECT_EQ(m->getProfile(1).keys.value, 42);
  EXPECT_TRUE(logged("Changing profile to 'P1'..."));
}

TEST_F(ProfileManagerTest, AForeignOrWrongSizeStoreIsKeptAsDamagedAndTheSlotsStayFree) {
  struct Case {
    uint32_t size;
    const char16_t* version;
  };
  // The first case has the right size under another version, the second the right version but one
  // byte too few.
  for (const Case& c : {Case{ProfileManager::kStoreSize, u"4.00"}, Case{ProfileManager::kStoreSize - 1, u"5.00vkr"}}) {
    // Removed so that the second case cannot pass on the copy kept by the first.
    std::filesystem::remove(data.path() + "ZK5.pro.damaged");
    std::vector<uint8_t> bytes(c.size, 0);
    // Offset 8 is slot 0's name. With a name there, a count of 0 shows that the content was
    // refused and not merely empty.
    std::memcpy(bytes.data() + 8, "Someone", 8);
    ASSERT_TRUE(saveDataFile(bytes.data(), c.size, fromUtf8(folder()), u"ZK5.pro", c.version));
    const std::string stored = data.read("ZK5.pro");
    {
      // The kept copy is compared while this store is alive, as the store writes a new ZK5.pro
      // when it is destroyed.
      auto m = store();
      EXPECT_EQ(m->countProfiles(), 0);
      EXPECT_EQ(data.read("ZK5.pro.damaged"), stored);
    }
    EXPECT_TRUE(logged("ZK5.pro does not unpack, or has another version or size; kept as"));
  }
}

TEST_F(ProfileManagerTest, FieldsOutOfRangeAreCorrectedForTheirProfileOnly) {
  {
    auto m = withProfiles(3);
    m->currentProfile = 2;
    ProfileData& p = m->getProfile(1);
    p.difficulty = 5;
    p.startChapter = 0;
    p.highestChapter = 40;
    p.customization.shininess = 9;
    p.medalCounts[38].value = -4;
    p.careerWaveStats[362].score = -1;
    m->getProfile(2).startChapter = 7;
    // The current slot goes out of range behind the store's back.
    std::vector<uint8_t> bytes(m->bytes(), m->bytes() + ProfileManager::kStoreSize);
    // Must come before saveDataFile: the store saves when it is destroyed and would overwrite the
    // file made here. The bytes were copied out first for the same reason.
    m.reset();
    const int32_t slot = 12;
    std::memcpy(bytes.data(), &slot, 4);
    std::memset(bytes.data() + 8, 'x', 256);  // slot 0's name without terminator
    ASSERT_TRUE(saveDataFile(bytes.data(), ProfileManager::kStoreSize, fromUtf8(folder()), u"ZK5.pro", u"5.00vkr"));
  }
  auto m = store();
  // Values go to the nearest end of their range: slot 12 becomes 9, difficulty 5 becomes 2,
  // startChapter 0 becomes 1, highestChapter 40 becomes 11, and negative counts become 0.
  EXPECT_EQ(m->currentProfile, 9);
  const ProfileData& p = m->getProfile(1);
  EXPECT_EQ(p.difficulty, 2);
  EXPECT_EQ(p.startChapter, 1);
  EXPECT_EQ(p.highestChapter, 11);
  EXPECT_EQ(p.customization.shininess, 4);
  EXPECT_EQ(p.medalCounts[38].value, 0);
  EXPECT_EQ(p.careerWaveStats[362].score, 0);
  // All 256 bytes of the name were 'x'; the last one is given up for the terminator.
  EXPECT_EQ(m->getProfile(0).name[255], 0);
  // 7 is within range, so profile 2 comes through unchanged and without a log line.
  EXPECT_EQ(m->getProfile(2).startChapter, 7);
  EXPECT_TRUE(logged("ZK5.pro profile 1: difficulty was 5, set to 2."));
  EXPECT_TRUE(logged("ZK5.pro profile 0: name was not terminated."));
  EXPECT_TRUE(logged("ZK5.pro: currentProfile was 12, set to 9."));
  EXPECT_FALSE(logged("ZK5.pro profile 2:"));
}

TEST_F(ProfileManagerTest, ABrokenStoredNameIsReadWithReplacementCharacters) {
  {
    auto m = withProfiles(2);
    std::vector<uint8_t> bytes(m->bytes(), m->bytes() + ProfileManager::kStoreSize);
    m.reset();
    // Eleven bytes with the terminator. Each byte of the overlong zero becomes its own U+FFFD,
    // while the three bytes of the lone half become one, so three replacement characters are
    // expected.
    std::memcpy(bytes.data() + 8, "Pi\xC0\x80lot\xED\xA0\xBD", 11);  // overlong zero, then a lone high half
    ASSERT_TRUE(saveDataFile(bytes.data(), ProfileManager::kStoreSize, fromUtf8(folder()), u"ZK5.pro", u"5.00vkr"));
  }
  auto m = store();
  EXPECT_EQ(m->getProfileName(0), u"Pi\uFFFD\uFFFDlot\uFFFD") << "no hidden zero and no broken half";
  EXPECT_EQ(m->getProfileName(1), u"P1");
}

// Something in place of the store that the game cannot read is logged once
// with the reason and never replaced: the game runs on free slots and saves
// nothing over it.
TEST_F(ProfileManagerTest, AStoreThatCannotBeReadIsLoggedAndNeverReplaced) {
  namespace fs = std::filesystem;
  const fs::path storePath = data.path() + "ZK5.pro";
  // Each case gives what to put in the store's place, the reason expected in the log and the file
  // type that must still be there afterwards.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string reason;
    fs::file_type kept;
  } cases[] = {
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(storePath.c_str(), 0600), 0); }, "a named pipe", fs::file_type::fifo},
      {"a link that leads nowhere", [&] { fs::create_symlink(data.path() + "gone", storePath); },
       "a symbolic link that leads nowhere", fs::file_type::symlink},
      {"a loop of links", [&] {
         fs::create_symlink(data.path() + "ZK5.loop", storePath);
         fs::create_symlink(storePath, data.path() + "ZK5.loop");
       },
       "a loop of symbolic links", fs::file_type::symlink},
      {"a folder", [&] { fs::create_directory(storePath); }, "a folder", fs::file_type::directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    {
      auto m = store();
      EXPECT_EQ(m->countProfiles(), 0);
      // Free slots can still be filled in memory, and the new profile gives the saves below
      // something to write.
      m->createProfile(u"Pilot");
      EXPECT_FALSE(m->save());
      EXPECT_FALSE(m->save());
    }
    // symlink_status looks at the link itself; status would follow it and find no target.
    EXPECT_EQ(fs::symlink_status(storePath).type(), c.kept) << "left in place";
    const std::string line = "ZK5.pro cannot be read (" + c.reason +
                             "); the game runs on its defaults and saves nothing over it.";
    int count = 0;
    // The log grows over all the cases, but each reason differs, so a line is counted for its own
    // case. It must appear once in spite of two failed saves and the end of the store.
    for (const std::string& l : data.logLines()) count += l.find(line) != std::string::npos;
    EXPECT_EQ(count, 1) << line;
    std::error_code ignored;
    // Most cases make no second link, so an error here is ignored. The store's path must be free
    // before the next case creates its own object there.
    fs::remove(data.path() + "ZK5.loop", ignored);
    fs::remove(storePath, ignored);
  }
  // Once the store is a file again, it is read and written as ever.
  withProfiles(1).reset();
  EXPECT_EQ(store()->countProfiles(), 1);
}

// A store whose header names another version is kept aside as damaged, even
// when its digest (which covers only the record) is right.
TEST_F(ProfileManagerTest, AStoreThatNamesAnotherVersionIsKeptAsDamaged) {
  withProfiles(2).reset();
  std::string bytes = data.read("ZK5.pro");
  ASSERT_GT(bytes.size(), 64u);
  // The 16 bytes of the version are zeroed first; otherwise "6.00" over "5.00vkr" would read as
  // "6.00vkr".
  std::memset(bytes.data() + 32, 0, 16);
  std::memcpy(bytes.data() + 32, "6.00", 4);
  {
    std::ofstream out(data.path() + "ZK5.pro", std::ios::binary);
    out << bytes;
  }
  {
    auto m = store();
    EXPECT_EQ(m->countProfiles(), 0);
  }
  EXPECT_TRUE(logged("ZK5.pro names version '6.00', not 5.00vkr; kept as"));
  EXPECT_EQ(data.read("ZK5.pro.damaged"), bytes);
}

// Free slots are no profiles: nothing about them is reported, and what a
// damaged store left in them is cleared.
TEST_F(ProfileManagerTest, FreeSlotsAreClearedWithoutWarnings) {
  {
    auto m = withProfiles(1);
    std::vector<uint8_t> bytes(m->bytes(), m->bytes() + ProfileManager::kStoreSize);
    m.reset();
    const int32_t difficulty = 77;
    // The profile in slot 3 starts at 8 + 3 * 110064 = 330200, and its difficulty lies 109988
    // bytes further on.
    std::memcpy(bytes.data() + 8 + 3 * 110064 + 109988, &difficulty, 4);  // slot 3, free
    ASSERT_TRUE(saveDataFile(bytes.data(), ProfileManager::kStoreSize, fromUtf8(folder()), u"ZK5.pro", u"5.00vkr"));
  }
  auto m = store();
  EXPECT_EQ(m->countProfiles(), 1);
  // Cleared to 0 and not moved to 2, the nearest valid value that a profile in use would get.
  EXPECT_EQ(m->getProfile(3).difficulty, 0);
  for (const std::string& l : data.logLines()) EXPECT_EQ(l.find("Warning"), std::string::npos) << l;
}

// The paint jobs go into the ship's calls at every mission start: one out of
// its range (INT32_MIN cannot travel at all) is reset when the store is read.
TEST_F(ProfileManagerTest, PaintJobsOutOfRangeAreResetBeforeAMissionStarts) {
  {
    auto m = withProfiles(1);
    // One value far below the range, one above it and one just negative: the low ones go to 0, the
    // high one to the pods' maximum.
    m->getProfile(0).customization.fuselagePaintJob = INT32_MIN;
    m->getProfile(0).customization.podsPaintJob = 5;
    m->getProfile(0).customization.wingPaintJob = -3;
  }
  ProfileData profile;
  {
    auto m = store();
    // Copied by value, so the corrected profile remains after the store is destroyed.
    profile = m->getProfile(0);
  }
  EXPECT_EQ(profile.customization.fuselagePaintJob, 0);
  EXPECT_EQ(profile.customization.podsPaintJob, SpaceshipCustomizationData::kMaxPodsPaintJob) << "the pods have three";
  EXPECT_EQ(profile.customization.wingPaintJob, 0);
  EXPECT_TRUE(logged("ZK5.pro profile 0: fuselagePaintJob was -2147483648, set to 0."));
  GameSessionHarness h({.gameType = 0, .clients = 1});
  // The profile has to be in place before start, which begins the mission with its paint jobs. The
  // 120 frames then compare server and client with the ship in play.
  h.profile() = profile;
  h.start();
  EXPECT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
}

// A name with a character beyond U+FFFF is stored as UTF-8: four bytes, not
// two encoded halves.
TEST_F(ProfileManagerTest, ANameBeyondTheBasicPlaneIsStoredAsUtf8) {
  // The two halves stand for one character: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which is F0
  // 9F 98 80 in UTF-8.
  const UString name = u"Ann" + UString{char16_t(0xD83D), char16_t(0xDE00)};
  withProfiles(0).reset();
  {
    auto m = store();
    m->createProfile(name);
    // Read from the raw field, because getProfileName would convert the bytes back and hide how
    // they are stored.
    EXPECT_EQ(std::string(m->getProfile(0).name), "Ann\xF0\x9F\x98\x80");
  }
  auto m = store();
  EXPECT_EQ(m->getProfileName(0), name);
  EXPECT_TRUE(logged("Changing profile to 'Ann\xF0\x9F\x98\x80'..."));
}

} // namespace

}  // namespace ProfileManagerTest
