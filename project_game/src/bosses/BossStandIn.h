#pragma once
// The common body of the bosses whose fights are not built yet: a counting
// enemy with the boss's health and points, one hit sphere and the boss's
// sheet, placed where the boss first shows up and gliding from there to the
// middle of the upper half of the play field, where it waits to be shot
// down. Each boss class is a row of the table below.

#include <cstdint>

#include "enemies/Enemy.h"

class BossStandIn : public Enemy {
 public:
  enum Kind : int32_t {
    HENPEROR2,
    KINDS,
  };
  struct Values {
    const char16_t* skin;
    int32_t health;
    int32_t points;
    // Whether the construct places it (else it keeps where it is) at
    // startY play-field half-heights with that heading.
    bool bPlaced;
    float startY;
    float heading;
  };
  static const Values& valuesOf(Kind kind);

  static constexpr float kSphereRadius = 60.0f;
  // The glide's end, as a share of the play field's half-height, and its time.
  static constexpr double kGlideY = 0.5;
  static constexpr double kGlideSeconds = 4.0;
  static constexpr int32_t kGlideEasing = 3;
  static constexpr float kGlideRate = 0.25f;

  // Enemy's construct, the health, the sheet, the sphere, the start, then
  // the glide.
  void local_construct() override;

  const Kind kind;

 protected:
  // The row's points.
  explicit BossStandIn(Kind newKind);
};
