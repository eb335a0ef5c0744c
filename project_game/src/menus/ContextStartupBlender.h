#pragma once
// The start-up backdrop, the background of the intro and of the menu screens:
// a blending screen. Its starfield comes when that class exists; until then
// it shows nothing.

#include "engine/ContextBlender.h"

class ContextStartupBlender : public ContextBlender {};
