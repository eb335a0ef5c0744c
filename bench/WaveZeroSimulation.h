#pragma once
// The first wave simulated from its set-up to the next wave: a solo game's
// server and client roles through the tests' session harness with its
// comparison off, one frame after another on one thread, nothing drawn, the
// scripted pilot flying under the enemies with the fire key held until every
// enemy is dead. The figure is how many times faster than real time the
// wave ran; 0 with the reason when it was not won.

#include <chrono>
#include <string>

#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

struct SimulationFigure {
  double timesRealTime = 0.0;
  double gameSeconds = 0.0;
  std::string problem;
};

inline SimulationFigure simulateWaveZero(double step, int maxFrames) {
  SimulationFigure figure;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot() ? h.serverRoot()->getGameWorld() : nullptr;
  if (h.firstDifference || !server || server->wave != 0) {
    figure.problem = "the game did not start at wave 0";
    return figure;
  }
  WavePilot pilot(h);
  const auto start = std::chrono::steady_clock::now();
  const int from = h.frames;
  const bool bWon = pilot.flyUntil([&] { return server->wave == 1; }, maxFrames);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!bWon) {
    figure.problem = "wave 0 not won in " + std::to_string(h.frames - from) + " frames";
    return figure;
  }
  figure.gameSeconds = double(h.frames - from) * step;
  figure.timesRealTime = figure.gameSeconds / seconds;
  return figure;
}
