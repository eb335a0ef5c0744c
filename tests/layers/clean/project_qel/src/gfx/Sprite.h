#pragma once
#include "input/Keys.h"
#include "object/Node.h"
#include "plat/Gfx.h"
