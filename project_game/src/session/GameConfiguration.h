#pragma once
// The configuration record: the player-facing settings that the game root and
// the screen manager read, with their defaults. The record's byte layout, its
// file, the high scores and the play time come with the record's own
// implementation; until then load and save change nothing on disk.

class GameConfiguration {
 public:
  GameConfiguration() { load(); }
  // Adds this run's play time to the total and saves.
  ~GameConfiguration() { updatePlayTimeAndSave(); }
  GameConfiguration(const GameConfiguration&) = delete;
  GameConfiguration& operator=(const GameConfiguration&) = delete;

  void load() {}
  void save() {}
  void updatePlayTimeAndSave() {}

  int fireKey1 = 0x39;  // space
  int fireKey2 = 0x2A;  // left Shift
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
};
