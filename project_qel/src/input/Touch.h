#pragma once
// One mouse press or touch contact, from the moment it went down until the
// input service drops it.

#include <cstdint>

#include "core/QelBase.h"

class Touch : public QelBase {
 public:
  struct Point {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool operator==(const Point&) const = default;
  };

  // Takes the next serial number; the id and the three frame numbers start at -1.
  Touch();

  uint32_t serial = 0;
  uint32_t flags = 0;
  Point startPosition;
  Point position;
  Point previousPosition;
  // Engine time of the last change and of the one before it.
  double time = 0.0;
  double previousTime = 0.0;
  // 0 for the mouse's contact, the window system's id for a touch, -1 once it went up.
  int32_t id = -1;
  int32_t frameWentDown = -1;
  int32_t frameWentUp = -1;
  int32_t frameMoved = -1;
};
