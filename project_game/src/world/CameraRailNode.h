#pragma once
// A node of a level document's camera rail as the game rules follow it: where
// the camera passes, how fast it travels and accelerates on the stretch that
// starts here, the zoom and scroll direction it takes on arrival, and whether
// it must stop here while a wave runs (type 1) or stop and begin the next
// wave's part of the rail (type 2); and what the level's numbering gives it
// after loading.

#include <cstdint>

#include "base/V3.h"

struct CameraRailNode {
  // The node passes at its item's own place.
  explicit CameraRailNode(const V3& place) : position(place) {}
  CameraRailNode(const CameraRailNode&) = delete;
  CameraRailNode& operator=(const CameraRailNode&) = delete;

  static constexpr int32_t NODE_PASS = 0;
  static constexpr int32_t NODE_STOP = 1;
  static constexpr int32_t NODE_WAVE_START = 2;
  // A directionOfTravel below this takes the rail's own direction.
  static constexpr float DIRECTION_OF_RAIL = -9.0f;

  bool isStop() const { return nodeType == NODE_STOP || nodeType == NODE_WAVE_START; }

  const V3& position;
  int32_t nodeType = NODE_PASS;
  float cameraSpeed = 25.0f;
  float cameraAcceleration = 25.0f;
  float cameraZoomFactor = 1.0f;
  float cameraZoomTimeFactor = 1.0f;
  float directionOfTravel = -999.0f;

  // Filled by the level's numbering.
  int32_t nodeIndex = -1;
  int32_t waveIndex = -1;
  float lengthToNext = 0.0f;
  float railDistance = 0.0f;
};
