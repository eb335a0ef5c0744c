// The configuration record takes its display and sound settings from the
// stored record in the data folder; without a readable record it keeps its defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "file/PackedDataFile.h"
#include "session/GameConfiguration.h"
#include "support/EngineTestSupport.h"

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

  TestDataFolder data;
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

} // namespace
