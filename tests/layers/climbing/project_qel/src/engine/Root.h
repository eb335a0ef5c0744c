#pragma once
#include "gfx/Sprite.h"
#include "session/Game.h"
