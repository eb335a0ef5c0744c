#pragma once
#include "world/Rock.h"
