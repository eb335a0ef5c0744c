#include "support/pilot/CampaignRun.h"

#include <cstdio>

#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "world/Stats.h"

CampaignRun::CampaignRun(int32_t chapter_, double step)
    : h({.gameType = 0, .clients = 1, .timeStep = step, .bCompare = false}), chapter(chapter_) {
  h.profile().startChapter = chapter;
}

double CampaignRun::waveLimit(int32_t wave) { return wave % 10 == 9 ? 15 * 60.0 : 10 * 60.0; }

CampaignRun::WaveReport CampaignRun::flyWave(int32_t wave) {
  WaveReport report;
  report.wave = wave;
  GameWorld* gc = h.clientRoot(0)->getGameWorld();
  const GameWorld* server = h.serverRoot()->getGameWorld();
  WavePilot pilot(h);
  pilot.bReckonCourses = true;
  pilot.bAimAtCounting = true;
  pilot.bDodgeBodies = true;
  pilot.bTakePickUps = false;
  pilot.bTapFire = true;
  pilot.bMissilesAtBosses = true;
  const int startFrame = h.frames;
  int32_t lastLives = -1;
  const auto watch = [&] {
    if (PlayerInfo* record = firstPlayer(h.clientRoot(0))) {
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
  };
  const int maxFrames = int(waveLimit(wave) / h.timeStep());
  pilot.flyUntil(
      [&] {
        watch();
        if (onFrame) onFrame(wave);
        return gc->wave > wave || gc->state == GameWorld::GAMESTATE_GAME_OVER || gc->state == GameWorld::GAMESTATE_END;
      },
      maxFrames);
  report.bWon = gc->wave == wave + 1 || (gc->state == GameWorld::GAMESTATE_END && wave == GameWorld::LAST_WAVE);
  report.seconds = double(h.frames - startFrame) * h.timeStep();
  return report;
}

std::vector<CampaignRun::WaveReport> CampaignRun::flyChapter() {
  std::vector<WaveReport> reports;
  h.start();
  const int32_t first = 10 * (chapter - 1);
  for (int32_t wave = first; wave < first + 10; ++wave) {
    reports.push_back(flyWave(wave));
    if (!reports.back().bWon) break;
  }
  return reports;
}

std::string CampaignRun::table(const std::vector<WaveReport>& reports) {
  std::string out = "wave  won  seconds  lives lost  shots  hits  score\n";
  for (const WaveReport& r : reports) {
    char line[96];
    std::snprintf(line, sizeof line, "%4d  %-3s  %7.1f  %10d  %5d  %4d  %5d\n", r.wave, r.bWon ? "yes" : "no",
                  r.seconds, r.livesLost, r.shotsFired, r.shotsHit, r.score);
    out += line;
  }
  return out;
}
