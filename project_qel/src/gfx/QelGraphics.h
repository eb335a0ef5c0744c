#pragma once
// The graphics service, as far as the engine object and its frame use it: the
// device test at the start of a frame, the scene calls, the presentation, the
// device restore after a loss and the settings that go into the user
// configuration, and the fields that the drawing classes read (the device, the
// logical screen and the viewport). Creating the device comes with the graphics
// service's own implementation; until then whoever has a device puts it in.

#include <cstdint>

#include "core/ClassInfo.h"
#include "core/QelMode.h"
#include "core/UString.h"
#include "core/V3.h"

class QelBase;
namespace plat {
class GfxDevice;
}

class QelGraphics {
  QEL_DECLARE_CLASS(QelGraphics)

  QelGraphics();
  virtual ~QelGraphics();
  QelGraphics(const QelGraphics&) = delete;
  QelGraphics& operator=(const QelGraphics&) = delete;

  // Called on every step of an engine mode change; the frame restores the device.
  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);

  // The device's cooperative-level test: S_OK (0) while it can draw, else the
  // failure code (D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET).
  int32_t testCooperativeLevel() const { return cooperativeLevel; }
  // Resets the device (with true) and then tells every live object; false when
  // the reset failed. A device that was waiting for its reset can draw again.
  bool restorePresentation(bool reset);
  void beginScene();
  void endScene();
  // Clears the whole back buffer and sets the game viewport.
  void beginFrame();
  // Presents the back buffer.
  void flip();
  // Writes the back buffer to the path in the format of its ending.
  void saveScreenshot(QelBase* object, const UString& path);
  // Stores the graphics settings in the user configuration.
  void writeSettings();
  // A window client point (pixels, y downward) on the logical screen (origin at
  // the viewport's bottom-left corner, y upward); points outside the viewport
  // land on its nearest edge. z passes through.
  V3 windowToScreen(const V3& point) const;

  // The device's state as its cooperative-level test reports it.
  int32_t cooperativeLevel = 0;

  // What the drawing classes read. The device is not owned here: whoever made
  // it (a test) puts it in and takes it out.
  plat::GfxDevice* dxDevice = nullptr;
  // The logical screen and the game viewport (in back-buffer pixels).
  int32_t screenWidth = 800;
  int32_t screenHeight = 480;
  // The game viewport in back-buffer pixels: left, top, bottom, right (in this
  // order). Until modes are chosen, a window of exactly the logical screen.
  int32_t viewportRect[4] = {0, 0, 480, 800};
  float screenAspect = 480.0f / 800.0f;
  int32_t viewportWidth = 800;
  int32_t viewportHeight = 480;
  float viewportAspect = 480.0f / 800.0f;
  // Logical units per back-buffer pixel in x and y, pixel-art zoom in z.
  V3 pixelScale{1.0f, 1.0f, 1.0f};
  // The view offset in screen pixels that the cameras add.
  V3 texelAlignment{0.5f, -0.5f, 0.0f};
  // Set only while a screenshot's alpha pass is drawn.
  bool bRenderingAlphaMask = false;
  // Texture sizes are rounded up to multiples of 256 and limited (the
  // configuration's default is on).
  bool bSimulate256x256TextureHW = true;
  // Bits per pixel of the back buffer's format (16 or 32); pictures are
  // dithered on 16-bit displays.
  int32_t bitsPerPixel = 32;
};
