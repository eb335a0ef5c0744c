#pragma once
// One player profile, 110,064 bytes, stored raw in the profile store: the
// name, the career statistics (in total and per difficulty and wave), keys,
// medals, unlockables, career choices, the ship's paint and which saved games
// exist. It also reads and writes the profile's two saved games, each a file
// of its own with an MD5 digest in front of the game-state packet.

#include <cstddef>
#include <cstdint>

#include "base/UString.h"
#include "world/SpaceshipCustomizationData.h"
#include "world/Stats.h"

class Packet;
class PointerPacket;

// A counter with room reserved after it, 264 bytes.
struct ProfileCounter {
  int32_t value;
  uint8_t reserved[260];
};
static_assert(sizeof(ProfileCounter) == 264);

// 0: the wave save, written at every save point; 1: the planet save, written
// when a new chapter starts.
enum SavegameKind : int { SAVEGAME_WAVE = 0, SAVEGAME_PLANET = 1 };

class ProfileData {
 public:
  static constexpr int kDifficulties = 3;
  static constexpr int kWavesPerDifficulty = 121;
  static constexpr int kMedals = 13;
  static constexpr int kUnlockables = 31;
  // The largest saved-game file that is read.
  static constexpr uint32_t kMaxSavegameFileSize = 64 * 1024;
  // The value that the saved-game digest covers in front of the body.
  static constexpr uint32_t kSavegameCheck = 0x5A4B3553u;

  // Empty name, id 0, every record zero, then reset.
  ProfileData();
  // The defaults: empty name, a new profileId, the product tag, statistics,
  // unlockables, keys and medals cleared, the career choices and paint reset.
  void reset();
  // The saved game's file: the profile store's path, ".W" or ".P" and the
  // profileId as eight lower-case hexadecimal digits.
  UString getSavegameFile(SavegameKind kind) const;
  // A new packet (owned by the caller) holding the saved game, or none when
  // there is none or it is damaged. The flag is left as it was.
  PointerPacket* loadSavegamePacket(SavegameKind kind);
  // Replaces the saved game with the packet's bytes (a whole new file or the
  // old one); the flag is set only when the file was written.
  bool saveSavegamePacket(SavegameKind kind, Packet* packet);
  // Brings every field back into its range and terminates the name; each
  // correction is logged with the owner's name. Returns how many changed.
  int validate(const UString& owner);
  // The switched-on flags: 0 for a feature not bought, otherwise 0 or 1, and
  // at most one on among the backgrounds and among the rare paint jobs.
  // Returns how many changed, each logged.
  int validateUnlockables(const UString& owner);

  // The profile store's file in the data folder, whose path the saved games extend.
  static UString getStoreFileName();
  // The CRC-32 of the product code's UTF-8 bytes.
  static uint32_t computeProductTag();

  char name[256];
  uint32_t profileId;
  uint32_t productTag;
  Stats careerStats;
  Stats careerWaveStats[kDifficulties * kWavesPerDifficulty];
  ProfileCounter keys;
  ProfileCounter medalCounts[kDifficulties * kMedals];
  bool unlockablePurchased[kUnlockables];
  uint8_t reserved0;
  int32_t unlockableEnabled[kUnlockables];
  int32_t difficulty;
  int32_t highestChapter;
  int32_t startChapter;
  bool savegameExists[2];
  uint8_t reserved1[2];
  int32_t livesAtSave;
  int32_t savedPowerLevel;
  uint8_t reserved2[4];
  SpaceshipCustomizationData customization;
};

static_assert(sizeof(ProfileData) == 110064);
static_assert(offsetof(ProfileData, profileId) == 256 && offsetof(ProfileData, productTag) == 260);
static_assert(offsetof(ProfileData, careerStats) == 264 && offsetof(ProfileData, careerWaveStats) == 536);
static_assert(offsetof(ProfileData, keys) == 99272 && offsetof(ProfileData, medalCounts) == 99536);
static_assert(offsetof(ProfileData, unlockablePurchased) == 109832);
static_assert(offsetof(ProfileData, unlockableEnabled) == 109864);
static_assert(offsetof(ProfileData, difficulty) == 109988 && offsetof(ProfileData, startChapter) == 109996);
static_assert(offsetof(ProfileData, savegameExists) == 110000 && offsetof(ProfileData, livesAtSave) == 110004);
static_assert(offsetof(ProfileData, savedPowerLevel) == 110008 && offsetof(ProfileData, customization) == 110016);
