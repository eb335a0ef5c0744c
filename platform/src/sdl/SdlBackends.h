#pragma once
// The system's backends (see common/Backends.h): SDL's window, presenter,
// adapter, audio devices, keyboard, joysticks and message boxes.

namespace plat {

class Backends;

Backends& sdlBackends();

} // namespace plat
