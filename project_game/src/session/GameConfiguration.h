#pragma once
// The configuration record: the player-facing settings and the ten best
// scores. The record is stored raw ("ZK5.hst" in the data folder, as a packed
// data file), so the members below are its byte layout: order, widths and
// padding are fixed and checked at compile time.

#include <cstddef>
#include <cstdint>

#include "base/NetAddress.h"
#include "base/UString.h"
#include "base/V3.h"

// One row of the high-score table, 296 bytes.
struct HIGHSCOREENTRY {
  uint8_t bCheated = 0;
  uint8_t reserved[15] = {};
  char name[256] = {};
  int32_t score = 0;
  // The wave reached plus one; 121 means the campaign was won.
  int32_t wave = 0;
  int32_t difficulty = 0;
  uint8_t padding[4] = {};
  int64_t time = 0;
};

class GameConfiguration {
 public:
  // The order of the key bindings in controls.
  enum ControlAction : int {
    CONTROL_LEFT,
    CONTROL_RIGHT,
    CONTROL_UP,
    CONTROL_DOWN,
    CONTROL_FIRE,
    CONTROL_SATELLITE_FIRE,
    CONTROL_MISSILE,
    kControlCount
  };
  static constexpr int kHighScoreCount = 10;
  static constexpr uint32_t kRecordSize = 3288;

  // The defaults, then the stored record when there is a readable one.
  GameConfiguration();
  // Adds this run's play time to the total and saves.
  ~GameConfiguration();
  GameConfiguration(const GameConfiguration&) = delete;
  GameConfiguration& operator=(const GameConfiguration&) = delete;

  // Every byte zero, then the defaults, the default high scores and the
  // session start at the current time.
  void setDefaults();
  // Reads the stored record. A missing file leaves the record as it is; a file
  // that does not unpack, or has another version or size, is logged and kept
  // beside the record as "<name>.damaged". Fields out of range are corrected.
  void load();
  // Writes the record; false (logged) when it was not saved.
  bool saveConfiguration();
  bool save() { return saveConfiguration(); }
  // Adds the seconds since the session start to the total play time and saves.
  void updatePlayTimeAndSave();
  void resetHighScores();
  // The index of the new entry, or -1 when the score does not beat the tenth.
  int addHighScore(int score, int wave, int difficulty, bool clean, const UString& name);
  // Clears every key binding and the chat key equal to the key code.
  void unbindKey(int keyCode);
  // Brings every field back into its range and terminates every text; each
  // correction is logged. Returns how many fields were corrected.
  int validate();

  // The bytes of the record.
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
  // The stored record's file name in the data folder.
  static UString getFileName();

  char gameName[32];
  char gameVersion[16];
  uint8_t reserved0[32];
  uint32_t installationNumber;
  char countryCode[2];
  uint8_t padding0[2];
  HIGHSCOREENTRY highScores[kHighScoreCount];
  int32_t detail;
  int32_t maximumFps;
  bool bFullScreen;
  bool bLetterbox;
  bool bBilinearFilter;
  bool bVSync;
  bool bShowFps;
  uint8_t padding1[3];
  int32_t soundQuality;
  int32_t soundVolume;
  int32_t musicVolume;
  bool bInGameMusic;
  bool bMuteAudio;
  uint8_t padding2[2];
  int32_t keyboardSensitivity;
  int32_t touchSensitivity;
  int32_t controlMethod;
  int32_t firingMethod;
  bool bCheatKeys;
  bool bTutorial;
  bool bSatelliteAutoFire;
  bool bShowMissionProgress;
  char heartbeatText[32];
  bool bNetworkConfigured;
  uint8_t padding3[3];
  NetAddress masterServer;
  int32_t connectionType;
  int32_t maxPlayers;
  int32_t heartbeatNumber;
  // The local UDP port of Internet sessions; 0 lets the system choose.
  uint16_t serverPort;
  uint8_t padding4[2];
  int32_t countryIndex;
  V3 location;
  // Key codes per action, [action][player]; 0 is no key.
  int32_t controls[kControlCount][2];
  int32_t chatKey;
  // Fire, satellite fire, missile: 0 left, 1 right, 2 middle.
  int32_t mouseButtons[3];
  int64_t sessionStart;
  int32_t totalPlayTime;
  bool bNameEntry;
  uint8_t reserved1[19];
};

static_assert(sizeof(HIGHSCOREENTRY) == 296);
static_assert(offsetof(HIGHSCOREENTRY, name) == 16 && offsetof(HIGHSCOREENTRY, score) == 272);
static_assert(offsetof(HIGHSCOREENTRY, wave) == 276 && offsetof(HIGHSCOREENTRY, difficulty) == 280);
static_assert(offsetof(HIGHSCOREENTRY, time) == 288);
static_assert(sizeof(GameConfiguration) == GameConfiguration::kRecordSize);
static_assert(offsetof(GameConfiguration, gameVersion) == 32);
static_assert(offsetof(GameConfiguration, installationNumber) == 80);
static_assert(offsetof(GameConfiguration, countryCode) == 84);
static_assert(offsetof(GameConfiguration, highScores) == 88);
static_assert(offsetof(GameConfiguration, detail) == 3048);
static_assert(offsetof(GameConfiguration, maximumFps) == 3052);
static_assert(offsetof(GameConfiguration, bFullScreen) == 3056);
static_assert(offsetof(GameConfiguration, bShowFps) == 3060);
static_assert(offsetof(GameConfiguration, soundQuality) == 3064);
static_assert(offsetof(GameConfiguration, musicVolume) == 3072);
static_assert(offsetof(GameConfiguration, bInGameMusic) == 3076);
static_assert(offsetof(GameConfiguration, keyboardSensitivity) == 3080);
static_assert(offsetof(GameConfiguration, firingMethod) == 3092);
static_assert(offsetof(GameConfiguration, bCheatKeys) == 3096);
static_assert(offsetof(GameConfiguration, bShowMissionProgress) == 3099);
static_assert(offsetof(GameConfiguration, heartbeatText) == 3100);
static_assert(offsetof(GameConfiguration, bNetworkConfigured) == 3132);
static_assert(offsetof(GameConfiguration, masterServer) == 3136);
static_assert(offsetof(GameConfiguration, connectionType) == 3152);
static_assert(offsetof(GameConfiguration, maxPlayers) == 3156);
static_assert(offsetof(GameConfiguration, heartbeatNumber) == 3160);
static_assert(offsetof(GameConfiguration, serverPort) == 3164);
static_assert(offsetof(GameConfiguration, countryIndex) == 3168);
static_assert(offsetof(GameConfiguration, location) == 3172);
static_assert(offsetof(GameConfiguration, controls) == 3184);
static_assert(offsetof(GameConfiguration, chatKey) == 3240);
static_assert(offsetof(GameConfiguration, mouseButtons) == 3244);
static_assert(offsetof(GameConfiguration, sessionStart) == 3256);
static_assert(offsetof(GameConfiguration, totalPlayTime) == 3264);
static_assert(offsetof(GameConfiguration, bNameEntry) == 3268);
