#include "plat/App.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}
} // namespace

bool isHeadless() { return isSet("ZK5_HEADLESS") || (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")); }

void showMessageBox(const std::string& title, const std::string& text) {
  if (!isHeadless() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
    return;
  // No box could be shown: the text must still reach the user.
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
}

} // namespace plat
