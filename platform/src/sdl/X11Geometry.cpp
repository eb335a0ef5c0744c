#include "sdl/X11Geometry.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "posix/SharedLibrary.h"
#include "sdl/SdlApi.h"

namespace plat {

namespace {

// SDL's window information (its own header, which the other SDL backends do
// not include) and Xlib's few functions asked here, from the libraries that
// SDL's X driver has already loaded when a window is open.
#define ZK5_SDL_WINDOW_INFO_FUNCTIONS(F) F(SDL_GetWindowWMInfo)
struct SdlWindowInfoApi {
  ZK5_SDL_WINDOW_INFO_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_SDL_WINDOW_INFO_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

#define ZK5_XLIB_FUNCTIONS(F) F(XSync) F(XGetWindowAttributes) F(XTranslateCoordinates)
struct XlibApi {
  ZK5_XLIB_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_XLIB_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

} // namespace

bool x11WindowGeometry(SDL_Window* window, int& x, int& y, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const SdlWindowInfoApi& sdlWindowInfo = libraryTable<SdlWindowInfoApi>(kSdlLibraryName);
  if (!sdlWindowInfo.SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const XlibApi& xlib = libraryTable<XlibApi>("libX11.so.6");
  Display* display = info.info.x11.display;
  const Window own = info.info.x11.window;
  xlib.XSync(display, False);
  XWindowAttributes attributes;
  if (!xlib.XGetWindowAttributes(display, own, &attributes)) return false;
  Window child;
  if (!xlib.XTranslateCoordinates(display, own, attributes.root, 0, 0, &x, &y, &child)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

} // namespace plat
