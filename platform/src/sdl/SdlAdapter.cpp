/*
 * Describes display 0 from SDL's desktop mode, mode list and usable bounds, failing when video is
 * not running or the desktop mode cannot be read; a missing mode list or work area is tolerated.
 */
#include "sdl/SdlAdapter.h"

#include "sdl/SdlApi.h"

namespace plat {

namespace {

GfxDisplayMode toMode(const SDL_DisplayMode& m) {
  GfxDisplayMode d;
  d.width = uint32_t(m.w);
  d.height = uint32_t(m.h);
  d.refreshRate = m.refresh_rate > 0 ? uint32_t(m.refresh_rate) : 0;
  d.format = GfxFormat::X8R8G8B8;
  return d;
}

} // namespace

bool sdlAdapterFacts(GfxAdapterFacts& out, std::string& videoDriver) {
  // The loaded check comes first because sdlApi() would itself load the library.
  if (!sdlApiLoaded() || sdlApi().SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_DisplayMode desktop;
  if (sdlApi().SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
  out = GfxAdapterFacts();
  out.desktop = toMode(desktop);
  const int count = sdlApi().SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (sdlApi().SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0) out.modes.push_back(toMode(m));
  }
  if (out.modes.empty()) out.modes.push_back(out.desktop);
  SDL_Rect usable;
  if (sdlApi().SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    out.hasWorkArea = true;
    // Stored by its edges: x 0, y 30, 1920 by 1050 becomes 0, 30, 1920, 1080.
    out.workArea = GfxRect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  }
  const char* driver = sdlApi().SDL_GetCurrentVideoDriver();
  videoDriver = driver ? driver : "";
  return true;
}

} // namespace plat
