#pragma once
#include "gfx/Sprite.h"
