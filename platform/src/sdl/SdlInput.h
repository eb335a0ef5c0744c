#pragma once
// The input system of the system: the scripted devices (null/ScriptedInput),
// then the keys held on the system's keyboard and, with a window of a display,
// the system's joysticks and game controllers.

#include <memory>

namespace plat {

class InputSystem;

std::unique_ptr<InputSystem> createSdlInputSystem();

} // namespace plat
