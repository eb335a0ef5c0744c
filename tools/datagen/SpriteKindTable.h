#pragma once
// Chooses the kind of sprite a sheet shows from its name and its file's
// folder: an ordered table of rules, the first that matches wins; a sheet no
// rule names is a creature in its folder of game pictures or a panel among
// the interface's pictures.

#include <string>

#include "SpriteKind.h"

class SpriteKindTable {
 public:
  static SpriteKind kindOf(const std::string& file, const std::string& name);
};
