#pragma once
// A wave without enemies for whole-session runs: it counts as finished once
// the game controller has been in play (state 7) for playTime seconds. While
// a StubWaves lives, the game controller makes a StubWave for every wave
// number, a boss wave as the tenth of each chapter.

#include "support/game/ServicesOverride.h"
#include "world/Wave.h"

class GameWorld;

// Not a class of the class table: it goes by Wave's class information.
class StubWave : public Wave {
 public:
  bool isFinished() override;
  void local_createWave() override {}

  // Seconds of play before a stub wave is finished.
  static inline double playTime = 0.5;
  // Whether the stub waves offer the Clean sweep bonus.
  static inline bool bOfferCleanSweep = false;
  // The stub waves made so far, on every side.
  static inline int created = 0;
};

// Installs the stub waves for its lifetime.
struct StubWaves : ServicesOverride {
  explicit StubWaves(double playTime = 0.5);

  ReplicatedPtr<Wave> createWave(GameWorld& controller) override;
};
