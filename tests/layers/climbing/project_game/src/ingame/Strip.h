#pragma once
// The in-game screens sit below the level documents.
#include "editor/Level.h"
