#pragma once
// The ship's paint of a profile: twelve 32-bit words (colours ARGB), stored
// raw inside the profile.

#include <cstdint>

class SpaceshipCustomizationData {
 public:
  // The highest shininess and paint density level.
  static constexpr int32_t kMaxLevel = 4;
  // The highest paint job of a part (0 is none).
  static constexpr int32_t kMaxPaintJob = 4;
  // The pods' highest paint job: they have three.
  static constexpr int32_t kMaxPodsPaintJob = 3;

  SpaceshipCustomizationData() { setDefaults(); }
  void setDefaults();

  uint32_t baseColour;
  uint32_t cockpitColour;
  int32_t fuselagePaintJob;
  uint32_t fuselageColour;
  int32_t podsPaintJob;
  uint32_t podsColour;
  int32_t wingPaintJob;
  uint32_t wingColour;
  uint32_t engineOuterColour;
  uint32_t engineInnerColour;
  int32_t shininess;
  int32_t paintDensity;
};

static_assert(sizeof(SpaceshipCustomizationData) == 48);
