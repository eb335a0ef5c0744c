#pragma once
// The place and size that the X server gives an SDL window. SDL's own
// figures take a full-screen request as done at once, even where no window
// manager carries it out; the server's are what the screen shows.

struct SDL_Window;

namespace plat {

// False when the window is not an X11 window (other video drivers keep SDL's
// figures) or the server does not answer.
bool x11WindowGeometry(SDL_Window* window, int& x, int& y, int& width, int& height);

} // namespace plat
