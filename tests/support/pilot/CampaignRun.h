#pragma once
// A campaign flown as a player flies it: a solo game of the session harness
// at the profile's difficulty (Rookie unless set), started at a chapter's
// first wave, with the lives, weapon, power level and missiles that the game
// itself carries from wave to wave, the story stacks between chapters
// skipped, and every wave flown by the scripted pilot, whose keys go through
// the client's input as a player's do. A wave is won when the game moves on
// to the next by itself; it is lost when the game is over or the wave
// outlasts its limit (10 minutes of game time, a chapter's last wave 15).
// A wave lost is flown once more from the game's own save of it, in a new
// session whose data folder gets the save's file, with the lives the chapter
// began with, so that the waves after it are flown too; a wave lost again
// ends the run.
//
//   CampaignRun run(1);
//   const std::vector<CampaignRun::WaveReport> table = run.flyChapter();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/game/GameSessionHarness.h"
#include "world/ProfileData.h"

class CampaignRun {
 public:
  struct WaveReport {
    int32_t wave = 0;
    bool bWon = false;
    // Flown again from the wave's save after it was lost.
    bool bRetry = false;
    double seconds = 0.0;  // game time from the wave's start to the next's
    int32_t livesLost = 0;
    int32_t shotsFired = 0;
    int32_t shotsHit = 0;
    int32_t score = 0;  // at the wave's end
  };

  explicit CampaignRun(int32_t chapter, double step = 1.0 / 60);

  // Every wave of the chapter in turn until one is lost twice or the
  // chapter's last is won.
  std::vector<WaveReport> flyChapter();

  // The game time limit of a wave.
  static double waveLimit(int32_t wave);
  // A line per wave.
  static std::string table(const std::vector<WaveReport>& reports);

  // The profile the run starts with (set before flyChapter).
  ProfileData& profile() { return *startProfile; }
  // The session flying now.
  GameSessionHarness& session() { return *h; }
  // Called before each frame of a wave's flight with the wave's number.
  std::function<void(int32_t)> onFrame;

 private:
  WaveReport flyWave(int32_t wave);
  // A new session from the profile given; with bResume the kept save's
  // file is written into its data folder first.
  void startSession(const ProfileData& from, bool bResume);

  int32_t chapter;
  double step;
  std::unique_ptr<ProfileData> startProfile;
  std::unique_ptr<GameSessionHarness> h;
  // The profile as the current wave's save left it, and the save's file;
  // whether there is one.
  std::unique_ptr<ProfileData> savedProfile;
  std::string savedFile;
  bool bSaved = false;
  int32_t startLives = 0;
};
