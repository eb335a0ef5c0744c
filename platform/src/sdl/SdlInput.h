#pragma once
// The input system of the system: the scripted devices (null/ScriptedInput),
// then the keys pressed on the system's keyboard and, with a window of a display,
// the system's joysticks and game controllers.

#include <cstdint>
#include <memory>

namespace plat {

class InputSystem;

std::unique_ptr<InputSystem> createSdlInputSystem();

// A key of the system's keyboard went down or up (by DirectInput code), as
// the window's events report it: the keyboard table shows every such change.
void noteSystemKey(uint8_t code, bool down);
// Every key of the system's keyboard up, nothing left to read (a new window).
void releaseSystemKeys();

} // namespace plat
