#include "sdl/SdlApi.h"

#include <atomic>

#include "posix/SharedLibrary.h"

namespace plat {

namespace {

std::atomic<bool> g_loaded{false};

SharedLibrary& sdlLibrary() {
  // Never closed: SDL's threads and the window live to the process's end.
  static SharedLibrary* library = new SharedLibrary("libSDL2-2.0.so.0");
  return *library;
}

const SdlApi& loadSdlApi() {
  SharedLibrary* library = &sdlLibrary();
  static SdlApi api;
  bool complete = library->isOpen();
#define ZK5_SDL_LOAD(name) \
  if (complete) { \
    api.name = reinterpret_cast<decltype(&::name)>(library->symbol(#name)); \
    complete = api.name != nullptr; \
  }
  ZK5_SDL_FUNCTIONS(ZK5_SDL_LOAD)
#undef ZK5_SDL_LOAD
  if (!complete) library->failStart();
  g_loaded = true;
  return api;
}

} // namespace

const SdlApi& sdlApi() {
  static const SdlApi& api = loadSdlApi();
  return api;
}

void* sdlSymbol(const char* name) {
  sdlApi();
  void* address = sdlLibrary().symbol(name);
  if (!address) sdlLibrary().failStart();
  return address;
}

bool sdlApiLoaded() { return g_loaded; }

} // namespace plat
