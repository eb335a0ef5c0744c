#pragma once
// Synthetic level documents for the camera rail: nodes in rail order at
// points of the plane, numbered as a loaded level is.
//
//   EditorLevel* level = makeRailLevel({{0, 0, 0}, {1000, 0, 1, 200.0f, 100.0f}, {2000, 0, 0}});

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "support/game/ServicesOverride.h"

class EditorLevel;

struct RailNodeSpec {
  float x, y;
  int32_t type;
  float speed = 200.0f, acceleration = 100.0f;
  // Below -9: the rail's own direction.
  float direction = -999.0f;
  float zoom = 1.0f, zoomRate = 1.0f;
};

// A new level (the caller owns it) with those rail nodes, numbered.
EditorLevel* makeRailLevel(std::initializer_list<RailNodeSpec> specs);
EditorLevel* makeRailLevel(const std::vector<RailNodeSpec>& specs);
// The same, its rail list written as a level file writes it and the nodes
// read back from those bytes, as a loaded level holds them.
EditorLevel* makeRailLevelReadBack(std::initializer_list<RailNodeSpec> specs);

// A level whose rail nodes all stand at the origin: the camera stays where
// it is. With a lead-in node and eleven wave starts each level wave ends as
// soon as it is finished; with the lead-in node alone the camera never
// changes node. For games on a level planet that are about something else.
EditorLevel* makePointRailLevel(int32_t waveStarts = 11);

// Every side that loads a planet's scenery gets a point rail level, for the
// override's lifetime.
struct PointRailLevels : ServicesOverride {
  explicit PointRailLevels(int32_t waveStarts = 11) : waveStarts(waveStarts) {}
  std::unique_ptr<SceneryLevel> createLevel(int32_t planet) override;
  int32_t waveStarts;
};
