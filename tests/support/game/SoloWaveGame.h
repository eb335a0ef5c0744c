#pragma once
// A solo game of a session harness set on one wave, its players with lives
// to spare, for the wave tests: the wave started from the server, the frames
// until it is played, and the wave flown by the scripted pilot's aimed fire
// alone to its end.
//
//   SoloWaveGame game(18, 0.05, false);
//   EXPECT_TRUE(game.pilotWins(8 * 60)) << game.left();

#include <cstdint>
#include <string>

#include "enemies/Bomb.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "world/ShipWeapon.h"

struct SoloWaveGame {
  // With bKillOnSpawn the harness kills each counting enemy as it comes
  // into play (and nothing else).
  SoloWaveGame(int32_t wave, double step, bool bCompare = true, bool bKillOnSpawn = false)
      : h({.gameType = 0, .clients = 1, .timeStep = step, .bCompare = bCompare, .killOnSpawn = bKillOnSpawn}),
        wave(wave),
        step(step) {
    h.profile().startChapter = 1;
    // A bomb's tilt is each machine's own look.
    h.comparer.ignoredOfClass[Bomb::staticClass()] = {"rotation.z", "(state bytes)"};
    h.start();
    server = h.serverRoot()->getGameController();
    client = h.clientRoot(0)->getGameController();
    h.asServer([&] {
      for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        it.get<PlayerInfo>()->setLives(99);
      server->setWave(wave);
    });
  }
  // Frames until the wave is played on both sides (at most 20 s).
  bool toPlay() {
    return h.runUntil(
        [&] {
          return server->state == GameWorld::GAMESTATE_WAVE_PLAY && client->state == GameWorld::GAMESTATE_WAVE_PLAY &&
                 server->getCurrentWave();
        },
        int(20 / step));
  }
  // The pilot flies until the server has ended the wave, at most that many
  // seconds; whether it did. With a power level, the first ship's gun is
  // raised to it once the ship is there, as a player's who has come so far.
  bool pilotWins(double seconds, int32_t powerLevel = ShipWeapon::kNoPowerLevel) {
    WavePilot pilot(h);
    bool bPowered = powerLevel == ShipWeapon::kNoPowerLevel;
    return pilot.flyUntil(
        [&] {
          if (PlayerObject* ship = bPowered ? nullptr : PlayerObject::of(firstPlayer(h.serverRoot()));
              ship && ship->getWeapon()) {
            h.asServer([&] { ship->setWeapon(ship->getWeaponType(), powerLevel); });
            bPowered = true;
          }
          return server->wave == wave + 1 && server->state == GameWorld::GAMESTATE_WAVE_DONE;
        },
        int(seconds / step));
  }
  // What is left, for a failure's message.
  std::string left() const {
    return "state " + std::to_string(server->state) + ", " + std::to_string(WavePilot::enemiesInPlay(*server).size()) +
           " in play after " + std::to_string(double(h.frames) * step) + " s";
  }

  GameSessionHarness h;
  int32_t wave;
  double step;
  GameController* server = nullptr;
  GameController* client = nullptr;
};
