#pragma once
// The start-up backdrop, the background of the intro and of the menu screens.
// It becomes a blending screen with a starfield when those classes exist;
// until then it is an empty screen.

#include "core/Context.h"

class ContextStartupBlender : public Context {};
