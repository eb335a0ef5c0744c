#pragma once
// The wave titled "Cardinality of Four": four stages, one after the other,
// from the top, left, bottom and right edges. Each turns the background's
// scroll toward its edge, places a 6 x 4 formation grid at the middle of
// that edge and streams 24 creatures in from beyond it onto the grid's knots:
// a row of eggs holding egg layers, a row of egg layers, a row of Morblets
// and a row of morblings. When the last of a stage has gone the next begins;
// the wave ends once the fourth is cleared. The wave's own state number is
// the stage: 1 to 4 in play, 5 cleared.

#include <cstdint>

#include "world/Wave.h"

class Wave4CardinalDirections : public Wave {
  QEL_DECLARE_CLASS(Wave4CardinalDirections)

 public:
  static constexpr int32_t STAGES = 4;
  static constexpr int32_t STATE_CLEARED = STAGES + 1;

  Wave4CardinalDirections();
  // Wave's state, then the stage number, the pending state and the time in
  // it. A client that joins takes the copied stage as built: the objects of
  // that stage come to it with the rest of the world.
  void netSerializeState(Packet& packet) override;
  // The state machine; then, on the server, the next stage once the enemy
  // container is empty.
  void tick(double time, double delta) override;
  // Not before the last stage is cleared; then when no enemy is counted.
  bool isFinished() override;
  // Enters stage 1, whose state change builds it.
  void local_createWave() override;
  // Builds the stage of the new state, each stage once and in turn: a
  // change back, a repeated one or one that skips a stage builds nothing.
  void local_onStateChange() override;

  // The last stage built on this machine (0 before the first).
  int32_t lastBuiltStage = 0;

 private:
  void buildStage(int32_t stage);
};
