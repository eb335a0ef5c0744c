#pragma once
// The star map: the galaxy with the route through it; a marker ship travels
// the leg from one chapter's place to the next, drawing the travelled route
// behind it, and every place reached or being reached carries a marker and
// its chapter's title. It stands 4 s, travels 8 s, rests 2 s, darkens and
// closes at 16 s.

#include <array>
#include <cstdint>

#include "cutscenes/Cutscene.h"
#include "nav/BezierPath.h"
#include "object/InterpolatedValue.h"

class StarMapTrail;

class CutsceneStarMap : public Cutscene {
 public:
  static constexpr int32_t STOP_COUNT = 12;

  // leg 0 to 10: the chapter whose place the trip leaves (fatal otherwise).
  CutsceneStarMap(int32_t leg, SoundStream* music);

  // The state steps: 1 at 4 s schedules 2 after 10 s; 2 darkens the screen
  // and schedules 3 after 2 s; 3 closes.
  void onStateChange() override;

  BezierPath route;
  StarMapTrail* trail = nullptr;
  std::array<float, STOP_COUNT> stops{};
  InterpolatedValue marker{0.125f, 6};

 protected:
  // The marker (only in state 1), the trail, the ship on the route at the
  // marker, its thrust swinging with the marker's progress.
  void script(double t, double dt) override;

 private:
  // Schedules a state after a delay unless it is already the scheduled one.
  void scheduleState(int32_t next, double delay);
};
