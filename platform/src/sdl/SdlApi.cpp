/*
 * Loads SDL's function table once, on first use, and records that for sdlApiLoaded(), which itself
 * loads nothing.
 */
#include "sdl/SdlApi.h"

#include <atomic>

namespace plat {

namespace {

std::atomic<bool> g_loaded{false};

} // namespace

const SdlApi& sdlApi() {
  static const SdlApi& api = libraryTable<SdlApi>(kSdlLibraryName);
  g_loaded.store(true, std::memory_order_relaxed);
  return api;
}

bool sdlApiLoaded() { return g_loaded.load(std::memory_order_relaxed); }

} // namespace plat
