/*
 * Sends a generated level through the bytes of a level file, so that createLevel hands out what
 * the reader makes of them.
 */
#include "support/game/GeneratedLevels.h"

#include <optional>

#include "BareCore.h"
#include "LevelGenerator.h"
#include "editor/EditorLevel.h"

std::vector<uint8_t> GeneratedLevels::levelFile(int32_t planet, bool bQuick) {
  std::optional<BareCore> core;
  // A core is made only when none is current; declared before the level, it is destroyed after it.
  if (!qelCore) core.emplace();
  std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, bQuick));
  return level ? LevelGenerator::write(level.get()) : std::vector<uint8_t>();
}

std::unique_ptr<SceneryLevel> GeneratedLevels::createLevel(int32_t planet) {
  std::string problem;
  EditorLevel* level = LevelGenerator::read(levelFile(levelPlanet == kOwn ? planet : levelPlanet, bQuick), problem);
  return std::unique_ptr<SceneryLevel>(level);
}
