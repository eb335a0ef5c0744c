/*
 * Chooses the run's backends by the whole value of ZK5_HEADLESS: "1" alone gives the null ones,
 * while "true" or an unset variable gives the system's.
 */
#include "common/Backends.h"

#include <cstdlib>
#include <string>

#include "null/NullBackends.h"
#include "plat/App.h"
#include "plat/Input.h"
#include "sdl/SdlBackends.h"

namespace plat {

bool isHeadlessRun() {
  const char* value = std::getenv("ZK5_HEADLESS");
  return value && std::string(value) == "1";
}

Backends& runBackends() { return isHeadlessRun() ? nullBackends() : sdlBackends(); }

int32_t createInputSystem(std::unique_ptr<InputSystem>& system) {
  system = runBackends().createInputSystem();
  return InputResult::Ok;
}

} // namespace plat
