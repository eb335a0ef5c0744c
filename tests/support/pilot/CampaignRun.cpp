/*
 * Flies a chapter's ten waves with a pilot in a one-client session and tabulates the results.
 * flyChapter starts the session and calls flyWave in wave order, a won wave leading into the next
 * within the same session. During a flight a callback reads lives and score from the client's
 * world, shot counts from the server's, and keeps the save's bytes with its profile. A lost wave
 * is flown once more from that pair in a new session; a second loss ends the run.
 */
#include "support/pilot/CampaignRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/StringUtils.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/WavePilot.h"
#include "world/CurrentProfile.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/Stats.h"

namespace CampaignRunFile {

std::string saveFileOf(const ProfileData& profile) { return toUtf8(profile.getSavegameFile(SAVEGAME_WAVE)); }

}  // namespace CampaignRunFile

CampaignRun::CampaignRun(int32_t chapter_, double step_)
    : chapter(chapter_),
      step(step_),
      startProfile(std::make_unique<ProfileData>()),
      savedProfile(std::make_unique<ProfileData>()) {
  startProfile->startChapter = chapter;
}

void CampaignRun::startSession(const ProfileData& from, bool bResume) {
  using namespace CampaignRunFile;
  // The old session is destroyed first; assignment alone would build the new harness while the old
  // one still lived.
  h.reset();
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = step, .bCompare = false});
  h->profile() = from;
  if (bResume)
    h->onEngineReady = [&] {
      const std::string path = saveFileOf(from);
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << savedFile;
    };
  h->start();
}

// Seconds of session time. The last wave of each ten gets longer: wave 19 has 900, wave 18 has
// 600.
double CampaignRun::waveLimit(int32_t wave) { return wave % 10 == 9 ? 15 * 60.0 : 10 * 60.0; }

CampaignRun::WaveReport CampaignRun::flyWave(int32_t wave) {
  using namespace CampaignRunFile;
  WaveReport report;
  report.wave = wave;
  GameWorld* gc = h->clientRoot(0)->getGameWorld();
  const GameWorld* server = h->serverRoot()->getGameWorld();
  WavePilot pilot(*h);
  pilot.bReckonCourses = true;
  pilot.bAimAtCounting = true;
  pilot.bDodgeBodies = true;
  pilot.bTapFire = true;
  pilot.bMissilesAtBosses = true;
  const int startFrame = h->frames;
  // -1 makes the first reading a baseline. Only drops add up, so 3, 4, 2 lives count as two lost.
  int32_t lastLives = -1;
  bool bKept = false;
  const auto watch = [&] {
    if (PlayerInfo* record = firstPlayer(h->clientRoot(0))) {
      if (lastLives >= 0 && record->lives < lastLives) report.livesLost += lastLives - record->lives;
      lastLives = record->lives;
      report.score = record->score;
    }
    // The wave's counts, kept until the next wave starts them again: the
    // server's, as a beam gun counts its shots only where it deals damage.
    if (server->wave == wave) {
      report.shotsFired = server->waveStats.shotsFired;
      report.shotsHit = server->waveStats.shotsImpacted;
    }
    // Once the wave is in play its save is written: the profile and the
    // file are kept for a second flight.
    if (!bKept && server->wave == wave && server->state == GameWorld::GAMESTATE_WAVE_PLAY &&
        CurrentProfile::get().savegameExists[SAVEGAME_WAVE]) {
      // Set before reading, so each flight tries once; an unreadable or empty file leaves bSaved
      // false and rules out a retry.
      bKept = true;
      std::ifstream in(saveFileOf(CurrentProfile::get()), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      savedFile = bytes.str();
      bSaved = bool(in) && !savedFile.empty();
      if (bSaved) *savedProfile = CurrentProfile::get();
    }
  };
  // The limit in frames: 600 seconds at a step of 0.125 give 4800.
  const int maxFrames = int(waveLimit(wave) / h->timeStep());
  pilot.flyUntil(
      [&] {
        watch();
        if (onFrame) onFrame(wave);
        return gc->wave > wave || gc->state == GameWorld::GAMESTATE_GAME_OVER || gc->state == GameWorld::GAMESTATE_END;
      },
      maxFrames);
  // Running out of frames leaves the wave number unchanged and so counts as lost. The last wave
  // has no successor, hence the end state.
  report.bWon = gc->wave == wave + 1 || (gc->state == GameWorld::GAMESTATE_END && wave == GameWorld::LAST_WAVE);
  report.seconds = double(h->frames - startFrame) * h->timeStep();
  return report;
}

std::vector<CampaignRun::WaveReport> CampaignRun::flyChapter() {
  std::vector<WaveReport> reports;
  startSession(*startProfile, false);
  if (PlayerInfo* player = firstPlayer(h->serverRoot())) startLives = player->lives;
  // Chapters count from 1, waves from 0: chapter 2 flies waves 10 to 19.
  const int32_t first = 10 * (chapter - 1);
  for (int32_t wave = first; wave < first + 10; ++wave) {
    // Cleared per wave, or a loss before this wave's save would resume from an earlier wave's.
    bSaved = false;
    reports.push_back(flyWave(wave));
    if (reports.back().bWon) continue;
    if (!bSaved) break;
    // Again from the wave's save, in a new session, with the chapter's
    // starting lives.
    startSession(*savedProfile, true);
    h->runUntil([&] { return h->serverRoot()->getGameWorld()->wave == wave; }, 60 * 60);
    if (PlayerInfo* player = firstPlayer(h->serverRoot())) h->asServer([&] { player->setLives(startLives); });
    reports.push_back(flyWave(wave));
    // The lost flight keeps its own row, so a retried wave appears twice in the reports.
    reports.back().bRetry = true;
    if (!reports.back().bWon) break;
  }
  return reports;
}

std::string CampaignRun::table(const std::vector<WaveReport>& reports) {
  std::string out = "wave  won  seconds  lives lost  shots  hits  score\n";
  for (const WaveReport& r : reports) {
    char line[112];
    std::snprintf(line, sizeof line, "%4d  %-3s  %7.1f  %10d  %5d  %4d  %5d%s\n", r.wave, r.bWon ? "yes" : "no",
                  r.seconds, r.livesLost, r.shotsFired, r.shotsHit, r.score, r.bRetry ? "  (from its save)" : "");
    out += line;
  }
  return out;
}
