#pragma once
// The application window's SDL handle, for the other SDL backends of the
// platform layer (presenting frames, input devices).

struct SDL_Window;

namespace plat {

// The open window; nullptr when there is none.
SDL_Window* sdlAppWindow();

// True while the window counts as in front for the input devices: it exists,
// has the focus (headless windows always do) and no scripted focus loss stands.
bool sdlInputForeground();

} // namespace plat
