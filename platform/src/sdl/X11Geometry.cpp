#include "sdl/X11Geometry.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "posix/SharedLibrary.h"
#include "sdl/SdlApi.h"

namespace plat {

namespace {

// SDL's window information and Xlib's few functions asked here, from the
// libraries that SDL's X driver has already loaded when a window is open.
struct XlibApi {
  decltype(&::SDL_GetWindowWMInfo) getWindowWMInfo = nullptr;
  decltype(&::XSync) sync = nullptr;
  decltype(&::XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&::XTranslateCoordinates) translateCoordinates = nullptr;
};

const XlibApi& xlibApi() {
  static const XlibApi api = [] {
    static SharedLibrary* library = new SharedLibrary("libX11.so.6");
    XlibApi table;
    table.getWindowWMInfo = reinterpret_cast<decltype(&::SDL_GetWindowWMInfo)>(sdlSymbol("SDL_GetWindowWMInfo"));
    table.sync = reinterpret_cast<decltype(&::XSync)>(library->symbol("XSync"));
    table.getWindowAttributes =
        reinterpret_cast<decltype(&::XGetWindowAttributes)>(library->symbol("XGetWindowAttributes"));
    table.translateCoordinates =
        reinterpret_cast<decltype(&::XTranslateCoordinates)>(library->symbol("XTranslateCoordinates"));
    if (!table.sync || !table.getWindowAttributes || !table.translateCoordinates) library->failStart();
    return table;
  }();
  return api;
}

} // namespace

bool x11WindowGeometry(SDL_Window* window, int& x, int& y, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const XlibApi& xlib = xlibApi();
  if (!xlib.getWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Window own = info.info.x11.window;
  xlib.sync(display, False);
  XWindowAttributes attributes;
  if (!xlib.getWindowAttributes(display, own, &attributes)) return false;
  Window child;
  if (!xlib.translateCoordinates(display, own, attributes.root, 0, 0, &x, &y, &child)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

} // namespace plat
