#pragma once
// The graphics service, as far as the engine object and its frame use it: the
// device test at the start of a frame, the scene calls, the presentation, the
// device restore after a loss and the settings that go into the user
// configuration. The drawing device itself comes with the graphics service's
// own implementation; until then there is nothing to draw on.

#include <cstdint>

#include "core/ClassInfo.h"
#include "core/QelMode.h"
#include "core/UString.h"
#include "core/V3.h"

class QelBase;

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
  // The logical screen in units.
  int32_t screenWidth = 800;
  int32_t screenHeight = 480;
  // The game viewport in back-buffer pixels: left, top, bottom, right (in this
  // order). Until modes are chosen, a window of exactly the logical screen.
  int32_t viewportRect[4] = {0, 0, 480, 800};
};
