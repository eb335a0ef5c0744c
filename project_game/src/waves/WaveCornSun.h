#pragma once
// The wave titled "Popcorn"; its second line reads "Turn up the heat!".
// Three groups of corn, of three, four and five, come one group at a time
// from beyond the side edges and bounce about the play field, heating up
// near its top, above which a sun rises: two glowing coronas far above the
// top edge that swell in a second as the wave starts and shrink away in a
// second once the corn have gone. The coronas are local pictures on the
// machines that show the game. The wave's own states: 1 the sun is up, 2
// the corn are gone and the sun sets, 3 the wave may end.

#include <cstdint>

#include "object/TargetLink.h"
#include "world/Wave.h"

class PictureItem;

class WaveCornSun : public Wave {
  QEL_DECLARE_CLASS(WaveCornSun)

 public:
  static constexpr int32_t STATE_RUNNING = 1;
  static constexpr int32_t STATE_SETTING = 2;
  static constexpr int32_t STATE_OVER = 3;
  static constexpr int32_t GROUPS = 3;

  WaveCornSun();
  // Marks the coronas still there dead, so that their layer releases them.
  ~WaveCornSun() override;

  // Wave's copy, then the state, the pending state and the time in it; a
  // copy outside states 0 .. 3 or with a bad time is ignored.
  void netSerializeState(Packet& packet) override;
  // The state machine; on the server state 2 once the enemy container is
  // empty in state 1; on a machine that shows the game the coronas' size.
  void tick(double time, double delta) override;
  // Makes the coronas, once, on a machine that shows the game.
  void netPostReplicate() override;
  // Only in state 3, then when no enemy is counted.
  bool isFinished() override;
  // Entering state 2 schedules state 3 a second later.
  void local_onStateChange() override;
  void local_createWave() override;

  // The coronas' second scale factor for a state and the seconds in it.
  static float sunSize(int32_t state, double seconds);

  PictureItem* corona1() const;
  PictureItem* corona2() const;

  TargetLink pCorona1;
  TargetLink pCorona2;

 private:
  bool bCoronasMade = false;
};
