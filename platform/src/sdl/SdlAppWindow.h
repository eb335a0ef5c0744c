#pragma once
// The application window's SDL handle, for the other SDL backends of the
// platform layer (presenting frames, keyboard state).

struct SDL_Window;

namespace plat {

// The open window; nullptr when there is none.
SDL_Window* sdlAppWindow();

} // namespace plat
