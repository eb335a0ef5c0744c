#pragma once
#include "overlays/Pause.h"
