// The configuration record: its defaults as bytes, the stored record read back
// and checked, the high-score table and the key bindings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "file/PackedDataFile.h"
#include "session/GameConfiguration.h"
#include "support/EngineTestSupport.h"

namespace GameConfigurationTest {

namespace {

class GameConfigurationRecord : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(data.path()); }
  // Stores a record with the settings below under the version text.
  void store(int32_t maximumFps, const char16_t* version = u"5.00vkr") {
    std::vector<uint8_t> record(GameConfiguration::kRecordSize, 0);
    const auto put = [&](size_t offset, int32_t value) { std::memcpy(&record[offset], &value, 4); };
    put(3048, 0);
    put(3052, maximumFps);
    record[3056] = 0;  // windowed
    record[3057] = 1;
    record[3058] = 0;
    record[3059] = 1;
    record[3060] = 1;  // the frame rate shown
    put(3064, 2);
    put(3068, 10);
    put(3072, 5);
    record[3077] = 1;
    std::string folder = data.path();
    folder.pop_back();
    ASSERT_TRUE(saveDataFile(record.data(), uint32_t(record.size()), fromUtf8(folder), u"ZK5.hst", version));
  }

  template <class T>
  static T at(const GameConfiguration& c, size_t offset) {
    T value;
    std::memcpy(&value, c.bytes() + offset, sizeof value);
    return value;
  }
  bool logged(const std::string& text) const {
    for (const std::string& line : data.logLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TestDataFolder data;
  Logger logger;
};

TEST_F(GameConfigurationRecord, TheStoredRecordsSettingsReplaceTheDefaults) {
  store(60);
  const GameConfiguration c;
  EXPECT_EQ(c.detail, 0);
  EXPECT_EQ(c.maximumFps, 60);
  EXPECT_FALSE(c.bFullScreen);
  EXPECT_TRUE(c.bLetterbox);
  EXPECT_FALSE(c.bBilinearFilter);
  EXPECT_TRUE(c.bVSync);
  EXPECT_TRUE(c.bShowFps);
  EXPECT_EQ(c.soundQuality, 2);
  EXPECT_EQ(c.soundVolume, 10);
  EXPECT_EQ(c.musicVolume, 5);
  EXPECT_TRUE(c.bMuteAudio);
}

TEST_F(GameConfigurationRecord, AMissingOrForeignRecordKeepsTheDefaults) {
  for (const char16_t* version : {static_cast<const char16_t*>(nullptr), u"4.00"}) {
    SCOPED_TRACE(version ? "another version's record" : "no record");
    if (version) store(60, version);
    const GameConfiguration c;
    EXPECT_EQ(c.detail, 1);
    EXPECT_EQ(c.maximumFps, 100);
    EXPECT_TRUE(c.bFullScreen);
    EXPECT_FALSE(c.bShowFps);
    EXPECT_EQ(c.soundVolume, 24);
  }
}

TEST_F(GameConfigurationRecord, ACapBelowOneFramePerSecondKeepsTheDefaultCap) {
  for (int32_t cap : {0, -5}) {
    store(cap);
    const GameConfiguration c;
    EXPECT_EQ(c.maximumFps, 100) << cap;
    EXPECT_TRUE(c.bShowFps) << "the rest of the record is read";
  }
}

TEST_F(GameConfigurationRecord, TheDefaultsAreTheRecordsBytes) {
  const GameConfiguration c;
  EXPECT_EQ(std::memcmp(c.bytes(), "ZK5\0", 4), 0);
  EXPECT_EQ(std::memcmp(c.bytes() + 32, "5.00vkr\0", 8), 0);
  EXPECT_EQ(std::memcmp(c.bytes() + 84, "--", 2), 0);
  EXPECT_EQ(at<int32_t>(c, 3048), 1);
  EXPECT_EQ(at<int32_t>(c, 3052), 100);
  const uint8_t switches[] = {1, 1, 1, 0, 0};
  EXPECT_EQ(std::memcmp(c.bytes() + 3056, switches, 5), 0);
  const int32_t keys[] = {203, 30, 205, 32, 200, 17, 208, 31, 57, 42, 50, 29, 28, 56};
  EXPECT_EQ(std::memcmp(c.bytes() + 3184, keys, sizeof keys), 0);
  EXPECT_EQ(at<int32_t>(c, 3240), 20);
  EXPECT_EQ(at<int32_t>(c, 3244), 0);
  EXPECT_EQ(at<int32_t>(c, 3248), 1);
  EXPECT_EQ(at<int32_t>(c, 3252), 2);
  EXPECT_EQ(at<uint16_t>(c, 3136), 2);
  EXPECT_EQ(at<float>(c, 3180), -1.0f);
  EXPECT_EQ(at<int32_t>(c, 3156), 4);
  EXPECT_EQ(c.bytes()[3268], 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(c.highScores[i].score, 100000 - 10000 * i);
    EXPECT_EQ(c.highScores[i].wave, 10 - i);
    EXPECT_EQ(c.highScores[i].name[0], 0);
  }
  EXPECT_NE(c.installationNumber, 0u) << "drawn at the first load";
}

TEST_F(GameConfigurationRecord, ASavedRecordIsReadBackWhole) {
  uint32_t installation = 0;
  {
    GameConfiguration c;
    installation = c.installationNumber;
    c.controls[GameConfiguration::CONTROL_MISSILE][1] = 99;
    c.bTutorial = false;
    c.addHighScore(95000, 7, 1, false, u"Ann");
    ASSERT_TRUE(c.saveConfiguration());
  }
  const GameConfiguration c;
  EXPECT_EQ(c.installationNumber, installation);
  EXPECT_EQ(c.controls[GameConfiguration::CONTROL_MISSILE][1], 99);
  EXPECT_FALSE(c.bTutorial);
  EXPECT_EQ(fromCharField(c.highScores[1].name, 256), u"Ann");
  EXPECT_EQ(c.highScores[1].bCheated, 1);
}

TEST_F(GameConfigurationRecord, AFileOfAnotherSizeIsKeptAsDamagedAndTheDefaultsStay) {
  std::vector<uint8_t> record(GameConfiguration::kRecordSize - 1, 0);
  std::string folder = data.path();
  folder.pop_back();
  ASSERT_TRUE(saveDataFile(record.data(), uint32_t(record.size()), fromUtf8(folder), u"ZK5.hst", u"5.00vkr"));
  const std::string stored = data.read("ZK5.hst");
  {
    const GameConfiguration c;
    EXPECT_EQ(c.detail, 1);
    EXPECT_EQ(c.maximumFps, 100);
  }
  EXPECT_EQ(data.read("ZK5.hst.damaged"), stored);
  EXPECT_TRUE(logged("ZK5.hst does not unpack, or has another version or size; kept as"));
  EXPECT_NE(data.read("ZK5.hst"), stored) << "the save at the end writes a fresh record";
}

TEST_F(GameConfigurationRecord, FieldsOutOfRangeAreCorrectedAndLogged) {
  {
    GameConfiguration c;
    c.soundVolume = 90;
    c.soundQuality = -3;
    c.controls[2][1] = 456;
    c.mouseButtons[2] = 7;
    c.maxPlayers = 12;
    c.countryIndex = -1;
    std::memset(c.gameVersion, 'x', 16);
    std::memset(c.highScores[3].name, 'a', 256);
    c.highScores[4].wave = 500;
    c.highScores[5].score = -8;
    c.highScores[6].bCheated = 9;
    c.location = V3(std::nanf(""), 1.0f, 0.0f);
    c.bytes()[3056] = 7;  // full screen
    ASSERT_TRUE(c.saveConfiguration());
  }
  const GameConfiguration c;
  EXPECT_EQ(c.soundVolume, 24);
  EXPECT_EQ(c.soundQuality, 0);
  EXPECT_EQ(c.controls[2][1], 455);
  EXPECT_EQ(c.mouseButtons[2], 2);
  EXPECT_EQ(c.maxPlayers, 4);
  EXPECT_EQ(c.countryIndex, 0);
  EXPECT_EQ(c.gameVersion[15], 0);
  EXPECT_EQ(c.highScores[3].name[255], 0);
  EXPECT_EQ(c.bytes()[3056], 1);
  EXPECT_TRUE(logged("ZK5.hst: soundVolume was 90, set to 24."));
  EXPECT_TRUE(logged("ZK5.hst: controls was 456, set to 455."));
  EXPECT_TRUE(logged("ZK5.hst: high-score name was not terminated."));
  EXPECT_TRUE(logged("ZK5.hst: bFullScreen was 7, set to 1."));
  EXPECT_EQ(c.highScores[4].wave, 121);
  EXPECT_EQ(c.highScores[5].score, 0);
  EXPECT_EQ(c.highScores[6].bCheated, 1);
  EXPECT_EQ(c.location, V3(0.0f, 0.0f, -1.0f));
  EXPECT_TRUE(logged("ZK5.hst: high-score wave was 500, set to 121."));
  EXPECT_TRUE(logged("ZK5.hst: location was no place, set to 0,0,-1."));
}

// A stored place on the globe is a unit direction: one far from unit length
// goes back to the default point, one near it stays.
TEST_F(GameConfigurationRecord, AStoredPlaceFarFromUnitLengthBecomesTheDefaultPoint) {
  const struct {
    V3 stored, loaded;
  } cases[] = {
      {V3(0.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, -1.0f)},
      {V3(0.0f, 3.0f, 0.0f), V3(0.0f, 0.0f, -1.0f)},
      {V3(0.422f, -0.570f, 0.705f), V3(0.422f, -0.570f, 0.705f)},
  };
  for (const auto& k : cases) {
    {
      GameConfiguration c;
      c.location = k.stored;
      ASSERT_TRUE(c.saveConfiguration());
    }
    const GameConfiguration c;
    EXPECT_EQ(c.location, k.loaded) << k.stored.x << " " << k.stored.y << " " << k.stored.z;
  }
}

// A named pipe in place of the record is never read nor replaced: the
// defaults stay and the save writes nothing.
TEST_F(GameConfigurationRecord, ARecordThatCannotBeReadIsLeftInPlace) {
  const std::string path = data.path() + "ZK5.hst";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  {
    GameConfiguration c;
    EXPECT_EQ(c.maximumFps, 100);
    EXPECT_FALSE(c.saveConfiguration());
  }
  EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(logged("ZK5.hst cannot be read (a named pipe); the game runs on its defaults and saves nothing over it."));
}

TEST_F(GameConfigurationRecord, HighScoresEnterBelowEqualScores) {
  GameConfiguration c;
  EXPECT_EQ(c.addHighScore(10000, 3, 0, true, u"Tie"), -1);
  EXPECT_EQ(c.highScores[9].name[0], 0);
  EXPECT_EQ(c.addHighScore(10001, 3, 2, true, u"Last"), 9);
  EXPECT_EQ(c.highScores[9].score, 10001);
  EXPECT_EQ(c.highScores[9].difficulty, 2);
  EXPECT_EQ(c.highScores[9].bCheated, 0);
  EXPECT_EQ(c.addHighScore(200000, 121, 1, true, u"Best"), 0);
  EXPECT_EQ(fromCharField(c.highScores[0].name, 256), u"Best");
  for (int i = 1; i < 10; ++i) EXPECT_EQ(c.highScores[i].score, 100000 - 10000 * (i - 1)) << i;
  c.resetHighScores();
  EXPECT_EQ(c.highScores[0].score, 100000);
  EXPECT_EQ(c.highScores[0].name[0], 0);
}

TEST_F(GameConfigurationRecord, UnbindingAKeyClearsEveryBindingOfItButNotTheMouseButtons) {
  GameConfiguration c;
  c.controls[GameConfiguration::CONTROL_LEFT][0] = 17;
  c.chatKey = 17;
  c.unbindKey(17);
  EXPECT_EQ(c.controls[GameConfiguration::CONTROL_UP][1], 0);
  EXPECT_EQ(c.controls[GameConfiguration::CONTROL_LEFT][0], 0);
  EXPECT_EQ(c.chatKey, 0);
  EXPECT_EQ(c.controls[GameConfiguration::CONTROL_UP][0], 200);
  c.unbindKey(2);
  EXPECT_EQ(c.mouseButtons[2], 2);
}

TEST_F(GameConfigurationRecord, PlayTimeIsAddedOnlyWhenTheClockMovedForward) {
  GameConfiguration c;
  c.totalPlayTime = 50;
  c.sessionStart += 3600;  // a clock set back since the start
  c.updatePlayTimeAndSave();
  EXPECT_EQ(c.totalPlayTime, 50);
  c.sessionStart -= 7200;
  c.updatePlayTimeAndSave();
  EXPECT_GE(c.totalPlayTime, 50 + 3600);
  EXPECT_LE(c.totalPlayTime, 50 + 3600 + 5);
}

} // namespace

}  // namespace GameConfigurationTest
