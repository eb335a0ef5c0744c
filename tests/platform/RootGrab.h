#pragma once
// A grab of the X server's root window: what the screen shows, for the tests
// that run on the virtual X server of scripts/with-xvfb.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

struct RootGrab {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, rows from the top
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The whole root window; empty when there is no X server.
inline RootGrab grabRoot() {
  RootGrab grab;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return grab;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  if (XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                AllPlanes, ZPixmap)) {
    grab.width = attributes.width;
    grab.height = attributes.height;
    grab.pixels.resize(size_t(grab.width) * size_t(grab.height));
    for (int y = 0; y < grab.height; ++y)
      for (int x = 0; x < grab.width; ++x) grab.pixels[size_t(y) * size_t(grab.width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return grab;
}
