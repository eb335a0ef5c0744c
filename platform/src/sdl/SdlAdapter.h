#pragma once
// The display adapter as SDL sees it.

#include <string>

#include "plat/Gfx.h"

namespace plat {

// The first display's modes, desktop mode and usable area; false when SDL's
// video is not running. Every mode is given as X8R8G8B8, the format the device
// presents in whatever the screen's own depth. videoDriver: SDL's driver name.
bool sdlAdapterFacts(GfxAdapterFacts& out, std::string& videoDriver);

} // namespace plat
