#pragma once
// The level generator's documents for the scenery planets, for the
// override's lifetime: each side that loads a planet's scenery gets the
// generator's level, written to a level file's bytes and read back as a
// loaded level is. The planet's own level, or one planet's for every level
// planet (earth's quick one, 10, is the rail alone), played or quick.
//
//   GeneratedLevels rails(10, true);                // the rail alone everywhere
//   GeneratedLevels quick(GeneratedLevels::kOwn, true);

#include <cstdint>
#include <memory>
#include <vector>

#include "support/game/ServicesOverride.h"

class GeneratedLevels : public ServicesOverride {
 public:
  static constexpr int32_t kOwn = -1;
  explicit GeneratedLevels(int32_t levelPlanet = kOwn, bool bQuick = false)
      : levelPlanet(levelPlanet), bQuick(bQuick) {}
  std::unique_ptr<SceneryLevel> createLevel(int32_t planet) override;

  // The bytes of a generated level file (under the current engine's skins,
  // none while no engine names resources).
  static std::vector<uint8_t> levelFile(int32_t planet, bool bQuick);

  int32_t levelPlanet;
  bool bQuick;
};
