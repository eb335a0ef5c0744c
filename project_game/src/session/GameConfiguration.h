#pragma once
// The configuration record: the player-facing settings that the game root and
// the screen manager read, with their defaults. load takes the display and
// sound settings from the stored record ("ZK5.hst" in the data folder); the
// rest of the record's byte layout, the high scores and the play time come
// with the record's own implementation, and until then save changes nothing
// on disk, so that a stored record keeps the fields this class does not hold.

#include <cstdint>

#include "base/NetAddress.h"

class GameConfiguration {
 public:
  GameConfiguration() { load(); }
  // Adds this run's play time to the total and saves.
  ~GameConfiguration() { updatePlayTimeAndSave(); }
  GameConfiguration(const GameConfiguration&) = delete;
  GameConfiguration& operator=(const GameConfiguration&) = delete;

  // The size of the stored record in bytes.
  static constexpr uint32_t kRecordSize = 3288;
  // Reads the stored record; a missing, damaged or foreign file leaves the
  // settings as they are.
  void load();
  // Takes the settings from the bytes of a stored record (kRecordSize bytes).
  void readRecord(const uint8_t* record);
  void save() {}
  void updatePlayTimeAndSave() {}

  int fireKey1 = 0x39;  // space
  int fireKey2 = 0x2A;  // left Shift
  int chatKey = 0x14;   // T
  int detail = 1;
  int maximumFps = 100;
  bool bFullScreen = true;
  bool bLetterbox = true;
  bool bBilinearFilter = true;
  bool bVSync = false;
  bool bShowFps = false;
  int soundQuality = 1;
  int soundVolume = 24;
  int musicVolume = 15;
  bool bMuteAudio = false;
  // Network settings: the most players a hosted session takes, the local UDP
  // port of Internet sessions (0: any free port) and the master server, which
  // stays 0.0.0.0:0 until a network test has found one.
  int maxPlayers = 4;
  int serverPort = 0;
  NetAddress masterServer;
};
