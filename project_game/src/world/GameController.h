#pragma once
// The rules of a session, a screen under the session root: the wave and
// chapter being played, the difficulty, whether the session was resumed from
// a saved game, and the game state machine, which construction starts in
// GameState 1.

#include <cstdint>

#include "engine/Context.h"

class PointerPacket;

class GameController : public Context {
  QEL_DECLARE_CLASS(GameController)

 public:
  static constexpr int32_t LAST_WAVE = 120;
  static constexpr int32_t LAST_PLANET = 12;
  static constexpr int32_t MAX_DIFFICULTY = 2;

  // The child list; state and stateGoto as signed varints; cameraDistance as
  // a raw float; bResumed as one bit; wave, planet, waveInPlanet, difficulty
  // and sceneryPlanet as signed varints.
  void netSerializeState(Packet& packet) override;
  // Every side takes the new state.
  void onStateChange() override;

  // The controller's part of a saved game, written or read by the packet's
  // direction: wave, planet, waveInPlanet and difficulty as signed varints. A
  // wave beyond the campaign, a chapter or a wave in the chapter that does not
  // follow from the wave, or a difficulty beyond 2 puts the packet into its
  // error state.
  virtual void serializeSavegame(int32_t kind, PointerPacket& packet);
  // Enters GameState 1.
  virtual void local_construct();

  // Runs construction on every side.
  void construct();

  int32_t wave = 0;
  int32_t planet = 0;
  int32_t waveInPlanet = 0;
  int32_t difficulty = 0;
  int32_t sceneryPlanet = 0;
  bool bResumed = false;
  float cameraDistance = 1.0f;
};

#include "world/PlayerInfo.h"
#include "rpc/WorldRPCTable.h"
