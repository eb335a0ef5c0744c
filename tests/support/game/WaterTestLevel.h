#pragma once
// The test level of planet 3 (tests/e2e/levels/water.lev) as the level writer
// of the tests makes it: a straight rail up the y axis, a lead-in node and
// eleven wave starts 1000 units apart from the origin on (rail distance d at
// y = d - 1000), slow (40 units a second) until a pass node at rail distance
// 1200 speeds the camera up to 200.
//
// Wave 30 (the planet's first) holds two triggers: one 80 units past the
// wave's start (two seconds into the wave) showing a danger zone of radius
// 100 above the rail, and one at 1250 that spawns eight Morbling
// placeholders in a row near the top of the play field. Morbling i's list
// waits 0.4 s x i where it stands, flies one shared 3-segment path across the
// upper half of the play field in 4 s, then removes it; their automatic fire
// waits 1000 s.

#include <cstdint>

class EditorLevel;

struct WaterTestLevel {
  static constexpr float kZoneTrigger = 1080.0f;
  static constexpr float kSpeedUp = 1200.0f;
  static constexpr float kSlowSpeed = 40.0f;
  static constexpr float kFastSpeed = 200.0f;
  static constexpr float kMorblingTrigger = 1250.0f;
  static constexpr int32_t kMorblings = 8;
  static constexpr int32_t kZoneUID = 100;
  static constexpr int32_t kZoneTriggerUID = 200;
  static constexpr int32_t kMorblingTriggerUID = 201;
  static constexpr int32_t kPathUID = 300;
  static constexpr int32_t kPathCommandUID = 301;
  // Placeholder i, its list and its delay item.
  static constexpr int32_t kPlaceholderUID = 400;
  static constexpr int32_t kListUID = 500;
  static constexpr int32_t kDelayUID = 600;

  // A new level (the caller owns it), as the writer stores it: not numbered.
  static EditorLevel* make();
};
