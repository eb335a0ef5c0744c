// The player's files in the data folder, damaged field by field behind
// valid digests: the profile store, the configuration record, the saved
// games and the user configuration's settings. Whatever they hold, reading
// them brings every field into its range (a second check finds nothing left
// to correct), and the game starts a mission on them without ending or
// reading out of bounds (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/FileNames.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "file/MD5.h"
#include "file/PackedDataFile.h"
#include "fonts/FontCache.h"
#include "net/PointerPacket.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/ProfileManager.h"
#include "session/SessionClient.h"
#include "support/EngineTestSupport.h"
#include "support/FuzzRun.h"
#include "support/ScopedEnv.h"
#include "support/game/GameSessionHarness.h"
#include "world/ColourSet.h"
#include "world/CurrentProfile.h"
#include "world/GameController.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace UserRecordFuzzTest {

namespace {

// Values that find the ends of ranges.
int32_t edgeInt(std::mt19937& rng) {
  static constexpr int32_t kEdges[] = {0,   1,   -1,  2,    3,     4,       5,         11,        12,
                                       13,  100, 121, 122,  255,   256,     65535,     INT32_MAX, INT32_MIN,
                                       -2,  -12, -99, 1000, 99999, 1 << 24, INT32_MIN + 1};
  switch (rng() % 3) {
    case 0: return kEdges[rng() % std::size(kEdges)];
    case 1: return int32_t(rng() % 40) - 10;
    default: return int32_t(rng());
  }
}

// Damages a record in place: whole 32-bit words at the fields' places (most
// of them among the first bytes of the slots given), single bytes, non-finite
// doubles.
void damage(uint8_t* record, size_t size, std::mt19937& rng, const std::vector<std::pair<size_t, size_t>>& areas) {
  const int edits = 1 + int(rng() % 12);
  for (int k = 0; k < edits; ++k) {
    const auto& [from, length] = areas[rng() % areas.size()];
    const size_t at = std::min(size - 8, from + (rng() % length) / 4 * 4);
    switch (rng() % 4) {
      case 0: record[at + rng() % 4] = uint8_t(rng()); break;
      case 1: {
        double v = rng() % 2 ? std::nan("") : -1e300;
        std::memcpy(record + at, &v, 8);
        break;
      }
      default: {
        const int32_t v = edgeInt(rng);
        std::memcpy(record + at, &v, 4);
        break;
      }
    }
  }
}

std::string dataFolder(const TestDataFolder& data) {
  std::string f = data.path();
  f.pop_back();
  return f;
}

// A mission started on the profile: a solo session of a few seconds.
void flyMission(const ProfileData& profile) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 30, .bCompare = false});
  h.profile() = profile;
  h.start();
  h.runFrames(90);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
}

TEST(UserRecordFuzz, ProfileStoresWithDamagedFieldsAreBroughtIntoRange) {
  const FuzzRun fuzz(20260521u, 30);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  TestDataFolder data;
  Logger logger;
  std::filesystem::create_directories(data.path());
  int corrected = 0;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    std::vector<uint8_t> bytes;
    {
      auto m = std::make_unique<ProfileManager>();
      const int profiles = 1 + int(rng() % ProfileManager::kProfileCount);
      for (int i = 0; i < profiles; ++i)
        m->createProfile(i % 3 == 0 ? u"Ann" + UString{char16_t(0xD83D), char16_t(0xDE00)} : formatString(u"P%d", i));
      bytes.assign(m->bytes(), m->bytes() + ProfileManager::kStoreSize);
    }
    // The header, the slots' names and fields after the statistics, and
    // anywhere in a slot.
    std::vector<std::pair<size_t, size_t>> areas = {{0, 8}};
    for (int slot = 0; slot < 3; ++slot) {
      const size_t base = 8 + size_t(slot) * sizeof(ProfileData);
      areas.push_back({base, 260});
      areas.push_back({base + 99272, sizeof(ProfileData) - 99272});
      areas.push_back({base + 109832, sizeof(ProfileData) - 109832});
      areas.push_back({base, sizeof(ProfileData)});
    }
    damage(bytes.data(), bytes.size(), rng, areas);
    ASSERT_TRUE(saveDataFile(bytes.data(), uint32_t(bytes.size()), fromUtf8(dataFolder(data)), u"ZK5.pro", u"5.00vkr"));

    auto m = std::make_unique<ProfileManager>();
    EXPECT_EQ(m->validate(), 0) << "round " << round << ": the first reading left a field out of range";
    for (int i = 0; i < ProfileManager::kProfileCount; ++i) {
      if (m->getProfile(i).name[0] == 0) continue;
      ++corrected;
      m->getProfileName(i);
      m->currentProfile = i;
      m->onCurrentProfileChanged();
      ColourSet paint;
      paint.fromProfile(m->getProfile(i));
    }
    if (round % 10 == 0) flyMission(m->getCurrentProfile());
  }
  EXPECT_GT(corrected, fuzz.scaled(30));
}

TEST(UserRecordFuzz, ConfigurationRecordsWithDamagedFieldsAreBroughtIntoRange) {
  const FuzzRun fuzz(20260522u, 60);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  TestDataFolder data;
  Logger logger;
  std::filesystem::create_directories(data.path());
  for (int round = 0; round < fuzz.rounds(); ++round) {
    std::vector<uint8_t> bytes;
    {
      GameConfiguration defaults;
      bytes.assign(defaults.bytes(), defaults.bytes() + GameConfiguration::kRecordSize);
    }
    // The settings after the high scores, the high scores' numbers, anywhere.
    damage(bytes.data(), bytes.size(), rng, {{3048, GameConfiguration::kRecordSize - 3048}, {88 + 256, 3048 - 344},
                                             {0, GameConfiguration::kRecordSize}});
    ASSERT_TRUE(saveDataFile(bytes.data(), uint32_t(bytes.size()), fromUtf8(dataFolder(data)), u"ZK5.hst", u"5.00vkr"));
    GameConfiguration c;
    EXPECT_EQ(c.validate(), 0) << "round " << round << ": the first reading left a field out of range";
    c.addHighScore(edgeInt(rng), edgeInt(rng) & 127, int32_t(rng() % 3), rng() % 2 == 0, u"Fuzz");
    c.unbindKey(edgeInt(rng));
    c.updatePlayTimeAndSave();
  }
}

// An engine with the game root on a data folder of its own, made before the
// sessions that run on it.
struct GameEngine {
  TestDataFolder data;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  FakeClock clock;
  std::unique_ptr<Qel> engine = std::make_unique<Qel>();
  std::unique_ptr<MyGlobal> root = std::make_unique<MyGlobal>();
};

GameSessionHarness::Options soloSession() {
  return {.gameType = 0, .clients = 1, .timeStep = 1.0 / 30, .bCompare = false};
}

// A saved game of a solo session in flight, as the game writes one: the
// controller's part, then the player's.
std::vector<uint8_t> savedGameBytes(int32_t kind) {
  GameSessionHarness h(soloSession());
  h.profile().startChapter = 1;
  h.start();
  h.runFrames(400);
  std::vector<uint8_t> bytes;
  h.asServer([&] {
    MyRootObject* root = h.serverRoot();
    PlayerInfo* player = root ? root->findSoloPlayerInfo() : nullptr;
    if (!player) return;
    PointerPacket packet(0u);
    root->getGameController()->serializeSavegame(kind, packet);
    player->serializeSavegame(kind, packet);
    bytes.assign(packet.buffer, packet.buffer + packet.getLength());
  });
  return bytes;
}

TEST(UserRecordFuzz, DamagedSavedGamesAreResumedOrDiscarded) {
  const FuzzRun fuzz(20260523u, 60);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  GameEngine game;
  const std::vector<uint8_t> saved[2] = {savedGameBytes(0), savedGameBytes(1)};
  ASSERT_FALSE(saved[0].empty() || saved[1].empty());
  int resumed = 0;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    const int32_t kind = int32_t(rng() % 2);
    std::vector<uint8_t> bytes = saved[kind];
    const int edits = 1 + int(rng() % 4);
    for (int k = 0; k < edits && !bytes.empty(); ++k) {
      const size_t at = rng() % bytes.size();
      switch (rng() % 5) {
        case 0: bytes[at] ^= uint8_t(1u << (rng() % 8)); break;
        case 1: bytes[at] = uint8_t(rng()); break;
        case 2: bytes.resize(at); break;
        case 3: bytes.insert(bytes.begin() + long(at), uint8_t(rng())); break;
        default: bytes[at] = uint8_t(rng() % 2 ? 0x7F : 0x3F); break;  // a varint's edge
      }
    }
    // The file as the game writes it, with its digest: only its contents are damaged.
    ProfileData profile;
    profile.startChapter = 1;
    PointerPacket packet(0u, int32_t(bytes.size()) + 1);
    if (!bytes.empty()) packet.doBytes(bytes.data(), int32_t(bytes.size()));
    ASSERT_TRUE(profile.saveSavegamePacket(SavegameKind(kind), &packet)) << "round " << round;
    GameSessionHarness h(soloSession());
    h.profile() = profile;
    h.start();
    h.runFrames(60);
    GameController* gc = h.serverRoot() ? h.serverRoot()->getGameController() : nullptr;
    resumed += gc && gc->bResumed;
    EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
  }
  // Some damage leaves a game that reads whole, most does not.
  EXPECT_GT(resumed, 0);
  EXPECT_LT(resumed, fuzz.rounds());
  std::fprintf(stderr, "%d of %d damaged saved games resumed\n", resumed, fuzz.rounds());
}

// The settings of the user configuration that the engine and the game read,
// with values of every kind: numbers at and beyond their ends, texts that are
// no numbers, no finite number.
TEST(UserRecordFuzz, UserConfigurationSettingsOfAnyValue) {
  const FuzzRun fuzz(20260524u, 25);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  const struct {
    const char* section;
    const char* key;
  } keys[] = {{"Qel", "debugLevel"},           {"Qel", "debugCode"},
              {"Qel", "defaultLanguage"},      {"Qel", "bTickWhilePaused"},
              {"QelAudio", "bNoAudio"},        {"QelAudio", "frequency"},
              {"QelAudio", "channels"},        {"QelGraphics", "videoModeWidth"},
              {"QelGraphics", "videoModeHeight"}, {"QelGraphics", "texelAlignment.x"},
              {"QelGraphics", "texelAlignment.y"}, {"QelGraphics", "texelAlignment.z"},
              {"QelGraphics", "bFullScreen"},  {"QelGraphics", "bBilinearFilter"},
              {"QelGraphics", "bEnableFontCache"}, {"QelGraphics", "bAllowLetterbox"},
              {"QelInput", "joystickDeadZone"}, {"QelInput", "repeatRate"},
              {"QelInput", "repeatDelay"},     {"QelInput", "bTrackJoystick"},
              {"FontCache", "cacheTTLframes"}, {"QelNetwork", "bEmulateLocalhost"}};
  const char* const kValues[] = {"0", "1", "-1", "2147483647", "-2147483648", "99999999999999", "nan", "inf",
                                 "-inf", "1e308", "-1e308", "0x7fffffff", "", "yes", "\xF0\x9F\x98\x80", "12abc",
                                 "  7", "1.5", "-0", "4294967296"};
  for (int round = 0; round < fuzz.rounds(); ++round) {
    TestDataFolder data;
    std::filesystem::create_directories(data.path());
    {
      std::ofstream cfg(data.path() + toUtf8(getUserConfigFileName()), std::ios::binary);
      std::string section;
      for (const auto& k : keys) {
        if (rng() % 3 == 0) continue;
        if (section != k.section) cfg << "[" << (section = k.section) << "]\r\n";
        cfg << k.key << "=" << kValues[rng() % std::size(kValues)] << "\r\n";
      }
    }
    ScopedEnv headless("ZK5_HEADLESS", "1");
    FakeClock clock;
    auto engine = std::make_unique<Qel>();
    auto root = std::make_unique<MyGlobal>();
    {
      FontCache cache(13, false, u"Fuzz13px");
      EXPECT_GE(cache.cacheTTLframes, 1);
      EXPECT_LE(cache.cacheTTLframes, 60);
    }
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 30, .bCompare = false});
    h.start();
    h.runFrames(30);
    EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
  }
}

} // namespace

}  // namespace UserRecordFuzzTest
