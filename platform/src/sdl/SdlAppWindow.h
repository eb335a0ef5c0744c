#pragma once
// The application window's SDL handle, for the other SDL backends of the
// platform layer (input devices, message boxes).

struct SDL_Window;

namespace plat {

// The open window of a display; nullptr when there is none (or the window has
// no display).
SDL_Window* sdlAppWindow();

} // namespace plat
