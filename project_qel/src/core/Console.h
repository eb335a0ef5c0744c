#pragma once
// The developer console, as far as the frame uses it: a screen that is ticked
// and drawn over every frame. Its commands and its text come with its own
// implementation.

#include "core/Context.h"

class Console : public Context {};
