// The statistics record's addition, a profile's defaults, and its saved games
// on disk: their names, the digest check and what a failed write leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/File.h"
#include "net/PointerPacket.h"
#include "support/EngineTestSupport.h"
#include "world/ProfileData.h"

namespace ProfileDataTest {

namespace {

TEST(StatsAdd, CarriesHalvesSaturatesAndKeepsTheLargestMultikill) {
  struct Case {
    int32_t score, otherScore, wantScore, wantBillions;
  };
  // A score above a billion moves one billion into scoreBillions: 1,100,000,000 becomes
  // 100,000,000 and 1. Exactly a billion stays as it is. Two scores of 2,000,000,000 first stop at
  // the int32 limit 2,147,483,647, and the carry then leaves 1,147,483,647.
  for (const Case& c : {Case{500000000, 600000000, 100000000, 1}, Case{400000000, 600000000, 1000000000, 0},
                        Case{2000000000, 2000000000, 1147483647, 1}}) {
    Stats a, b;
    a.score = c.score;
    b.score = c.otherScore;
    a.add(b);
    EXPECT_EQ(a.score, c.wantScore) << c.score << " + " << c.otherScore;
    EXPECT_EQ(a.scoreBillions, c.wantBillions) << c.score << " + " << c.otherScore;
  }
  Stats a, b;
  // Health spawned and damage dealt are halved as a pair once the health sum passes a billion,
  // which keeps their ratio: 1,000,000,001 becomes 500,000,000 and 7 becomes 3, both rounded down.
  a.enemyHealthSpawned = 999999999;
  a.enemyDamageDealt = 7;
  b.enemyHealthSpawned = 2;
  b.enemyDamageDealt = 0;
  a.largestMultikill = 9;
  b.largestMultikill = 4;
  // The sum would be 2,147,483,700, which is 53 above the int32 limit, so it stops at the limit
  // and does not wrap to a negative time.
  a.weaponSeconds[12] = 2147483600;
  b.weaponSeconds[12] = 100;
  a.flightTime = 1.5;
  b.flightTime = 2.25;
  b.keysCollected = 3;
  a.add(b);
  EXPECT_EQ(a.enemyHealthSpawned, 500000000);
  EXPECT_EQ(a.enemyDamageDealt, 3);
  EXPECT_EQ(a.largestMultikill, 9);
  EXPECT_EQ(a.weaponSeconds[12], 2147483647);
  EXPECT_EQ(a.flightTime, 3.75);
  EXPECT_EQ(a.keysCollected, 3);
  b.largestMultikill = 12;
  a.add(b);
  EXPECT_EQ(a.largestMultikill, 12);
}

class ProfileDataTest : public ::testing::Test {
 protected:
  // The saves below write into this folder, so it has to exist before a test body runs.
  void SetUp() override { std::filesystem::create_directories(data.path()); }
  // The whole line must match, function prefix included.
  bool logged(const std::string& line) const {
    for (const std::string& l : data.logLines())
      if (l == line) return true;
    return false;
  }
  // The terminating zero is left out, so "state of wave 31" gives a packet of 16 bytes. The packet
  // stays in writing mode, ready to be saved.
  std::unique_ptr<Packet> written(const char* text) {
    auto p = std::make_unique<PointerPacket>(0u, 256);
    p->doBytes(const_cast<char*>(text), int32_t(std::strlen(text)));
    return p;
  }
  // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string.
  static std::string readFile(const UString& path) {
    std::ifstream in(std::string(toUtf8(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeFile(const UString& path, const std::string& bytes) {
    std::ofstream(std::string(toUtf8(path)), std::ios::binary) << bytes;
  }

  // Declared before the logger, so the folder object is built first and destroyed last.
  TestDataFolder data;
  Logger logger;
};

TEST_F(ProfileDataTest, ResetDrawsAnIdAndSetsTheDefaults) {
  setGameRandomSeed(1234);
  uint32_t seed = 1234;
  // Repeats the game's generator step by step: the seed wraps at 32 bits and its upper 16 bits are
  // the number drawn.
  const auto draw = [&seed] {
    seed = seed * 214013u + 2531011u;
    return seed >> 16;
  };
  const uint32_t a = draw(), b = draw();
  ProfileData p;
  // The first draw is the low half of the id and the second the high half. Both are below 65536,
  // so the halves cannot run into each other.
  EXPECT_EQ(p.profileId, b * 65536u + a);
  EXPECT_EQ(p.productTag, 0xDB542099u);
  EXPECT_EQ(p.startChapter, 1);
  EXPECT_EQ(p.name[0], 0);
  // Compared as raw bytes at a fixed offset, which holds the record's layout in place as well as
  // the values. The twelve words end at 110016 + 48 = 110064, the distance between two profiles in
  // the store.
  const uint32_t paint[12] = {0xFF8A8883u, 0xFFD4B176u, 1, 0xFF3474B2u, 0, 0xFF3474B2u,
                              2,           0xFF3474B2u, 0xFF0000FFu, 0xFF007FFFu, 2, 3};
  EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&p) + 110016, paint, sizeof paint), 0);
  const uint32_t first = p.profileId;
  p.reset();
  // A second reset draws on from where the generator stands, so it gives a new id.
  EXPECT_NE(p.profileId, first);
  EXPECT_EQ(p.productTag, 0xDB542099u);
}

TEST_F(ProfileDataTest, SavedGamesAreNamedByTheStoreAndTheId) {
  ProfileData p;
  // Leading zeros and letters show the format: eight digits, padded with zeros, in lower case.
  p.profileId = 0x00AB12CDu;
  EXPECT_EQ(toUtf8(p.getSavegameFile(SAVEGAME_WAVE)), data.path() + "ZK5.pro.W00ab12cd");
  EXPECT_EQ(toUtf8(p.getSavegameFile(SAVEGAME_PLANET)), data.path() + "ZK5.pro.P00ab12cd");
  // An unknown kind ends the process, so the call runs in a child process. The expected text is a
  // regular expression, hence the escaped brackets.
  EXPECT_EXIT(p.getSavegameFile(SavegameKind(2)), testing::ExitedWithCode(255),
              "Should not be here.\n Function: ProfileData::getSavegameFile\\(\\)\n File: ProfileData\n Line: 82");
}

TEST_F(ProfileDataTest, ASavedGameReadsBackAndOnlyWhileItsFlagIsSet) {
  ProfileData p;
  auto packet = written("state of wave 31");
  ASSERT_TRUE(p.saveSavegamePacket(SAVEGAME_PLANET, packet.get()));
  EXPECT_TRUE(p.savegameExists[SAVEGAME_PLANET]);
  EXPECT_FALSE(p.savegameExists[SAVEGAME_WAVE]);
  // The file holds the packet's 16 bytes and 16 more that saving adds.
  EXPECT_EQ(readFile(p.getSavegameFile(SAVEGAME_PLANET)).size(), 16u + 16u);
  std::unique_ptr<Packet> back(p.loadSavegamePacket(SAVEGAME_PLANET));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->isWriting());
  ASSERT_EQ(back->getLength(), 16);
  EXPECT_EQ(std::memcmp(back->buffer, "state of wave 31", 16), 0);
  EXPECT_TRUE(logged("ProfileData::loadSavegamePacket(): Found saved game. Loading..."));
  EXPECT_TRUE(logged("ProfileData::loadSavegamePacket(): Done."));

  // The file stays on disk and only the flag is cleared. The load then returns null before it logs
  // anything.
  p.savegameExists[SAVEGAME_PLANET] = false;
  const size_t lines = data.logLines().size();
  EXPECT_EQ(p.loadSavegamePacket(SAVEGAME_PLANET), nullptr);
  EXPECT_EQ(data.logLines().size(), lines) << "a file whose flag is clear is not read";
}

TEST_F(ProfileDataTest, ADamagedSavedGameIsDiscardedAndStaysWithItsFlag) {
  ProfileData p;
  auto packet = written("some game state");
  ASSERT_TRUE(p.saveSavegamePacket(SAVEGAME_WAVE, packet.get()));
  const UString path = p.getSavegameFile(SAVEGAME_WAVE);
  std::string bytes = readFile(path);
  struct Case {
    std::string file;
    const char* line;
  };
  // One changed bit keeps the length valid, so only the digest can tell. The other two cases fail
  // on length alone: 15 bytes are fewer than the 16 that saving adds, and 65,537 is one byte above
  // 64 KB.
  std::string flipped = bytes;
  flipped[20] ^= 1;
  for (const Case& c : {Case{bytes.substr(0, 15), "Invalid saved game. Discarding."},
                        Case{flipped, "Corrupted saved game. Discarding."},
                        Case{std::string(64 * 1024 + 1, 'x'), "Invalid saved game. Discarding."}}) {
    SCOPED_TRACE(c.line);
    writeFile(path, c.file);
    EXPECT_EQ(p.loadSavegamePacket(SAVEGAME_WAVE), nullptr);
    EXPECT_EQ(data.logLines().back(), std::string("ProfileData::loadSavegamePacket(): ") + c.line);
    // Discarding means that no packet is returned; neither the flag nor the file is touched.
    EXPECT_TRUE(p.savegameExists[SAVEGAME_WAVE]);
    EXPECT_EQ(readFile(path), c.file);
  }
}

TEST_F(ProfileDataTest, AFailedWriteLeavesTheFlagAndTheOldFile) {
  ProfileData p;
  auto first = written("first");
  ASSERT_TRUE(p.saveSavegamePacket(SAVEGAME_WAVE, first.get()));
  const std::string before = readFile(p.getSavegameFile(SAVEGAME_WAVE));
  // Cleared by hand, since the first save set it: a failed save that still raised the flag would
  // now show.
  p.savegameExists[SAVEGAME_WAVE] = false;
  // The hook refuses the step that puts the new file in place of the old one, so "second" never
  // reaches the final name.
  File::beforeReplace = [](const UString&, const UString&) { return false; };
  auto second = written("second");
  EXPECT_FALSE(p.saveSavegamePacket(SAVEGAME_WAVE, second.get()));
  // The hook is static and would make the saves of later tests fail if it stayed set.
  File::beforeReplace = nullptr;
  EXPECT_FALSE(p.savegameExists[SAVEGAME_WAVE]);
  EXPECT_EQ(readFile(p.getSavegameFile(SAVEGAME_WAVE)), before);
  EXPECT_NE(data.logLines().back().find("could not save"), std::string::npos);
}

} // namespace

}  // namespace ProfileDataTest
