#pragma once
// The engine's graphics service: owns the drawing system and its device, reads
// and writes the graphics settings of the user configuration, lists the
// adapter's display modes, chooses the mode, the window and the game viewport
// (with bars when the window's shape is far from the logical screen's), runs
// the frame's begin, clear and present steps and the screenshots, restores the
// device after a loss or a change of settings, and writes the adapter and
// capability report into the log at start-up.
//
// All game positions lie on a logical screen of 800 x 480 units, whatever the
// window's pixels; its origin is the viewport's bottom-left corner, y upward.

#include <cstdint>
#include <memory>

#include "base/ClassInfo.h"
#include "base/IntRect.h"
#include "base/LogicalScreen.h"
#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"
#include "object/QelMode.h"
#include "plat/Gfx.h"
#include "plat/GfxCaps.h"

class ScreenView;
class MemoryImageFile;

class QelGraphics {
  QEL_DECLARE_CLASS(QelGraphics)

 public:
  // The game viewport in back-buffer pixels: left and top inclusive, right and
  // bottom exclusive (fields in this order).
  using ViewportRect = IntRect;

  // Reads the settings, creates the drawing system and the device on the
  // application window (none in tests: frames stay in memory), logs the report
  // and the mode list, and sets up the presentation. Fatal when there is no
  // drawing system or device.
  QelGraphics();
  // Leaves full screen first, then releases the device and the system.
  virtual ~QelGraphics();
  QelGraphics(const QelGraphics&) = delete;
  QelGraphics& operator=(const QelGraphics&) = delete;

  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);

  // Stores videoModeWidth, videoModeHeight, bFullScreen, bBilinearFilter,
  // bUseVSync, bAllowLetterbox and texelAlignment in the user configuration.
  // A "-safe" run keeps the stored mode and full-screen setting unless the
  // player chose new ones during the run.
  void writeSettings();

  // "D3DFMT_X8R8G8B8" and the like; "unknown(%d)" for other values.
  static UString D3DFORMAT2string(plat::GfxFormat format);
  // 32 or 16 for the formats of displays; 0 (and a log line) for others.
  static int32_t D3DFORMAT2bits(plat::GfxFormat format);

  // ---- Display modes and the viewport ----
  // Adds a mode to the sorted list unless one of that size is there.
  void addVideoMode(int32_t width, int32_t height);
  // Chooses mode, window size, back-buffer format and viewport for the request.
  void calcClosestMatchParameters(bool full, int32_t reqW, int32_t reqH);
  // The mode choice for the current settings, then the device parameters.
  void buildPresentationParameters(plat::GfxPresentParameters& pp);
  // Window client pixels (y down) to the logical screen; points in the bars
  // land on the nearest edge. z passes through.
  V3 windowToScreen(const V3& p) const;

  // ---- The frame ----
  // The render states and texture stage 0 that all drawing relies on
  // (gfx/GlobalRenderState.h) with this service's filter and alpha-pass
  // settings, then the device's validation in the log.
  void setGlobalRenderState();
  // Clears the whole back buffer (black; red while the debug lock is open),
  // then makes the game viewport current.
  void beginFrame();
  // Clears the current viewport to the colour (A8R8G8B8).
  void clear(uint32_t color);
  void flip();
  // The texture factor a draw sets for an object of that colour (A8R8G8B8):
  // the colour, or during a screenshot's alpha pass white with the object's
  // alpha, so that the pass measures how much of the object the frame shows.
  uint32_t getTextureFactor(uint32_t objectColor) const;
  // A copy of the back buffer, rows from the top; its pixels stay 0 where the
  // back buffer could not be read.
  std::unique_ptr<MemoryImageFile> grabBackBuffer();
  // Writes the back buffer to the file in the format its final extension names
  // ("tga": with an alpha channel from a second drawing by the drawer, "bmp",
  // "jpg" at quality 60); other names write nothing. Nothing without a device.
  void saveScreenshot(ScreenView* drawer, const UString& fileName);

  // ---- Restore and reconfiguration ----
  // With reset: new device parameters from the settings and a device reset;
  // false when that failed. Then the pixel scale, the render states, the window
  // and, after a reset, every live object is told.
  bool restorePresentation(bool reset);
  // New settings (negative sizes keep the mode); a change that needs a new
  // device asks the engine for a restart, a filter change applies at once.
  void changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                    bool bilinearFilter, bool vsync);
  // The window's style, size and place for the current mode.
  void updateWindowPlacement();
  void resetGammaRamp();

  // ---- Start-up report ----
  void dumpAdapterInfo();
  void dumpDeviceCaps();

  // The fatal error's step before its message box: the crash screenshot, then
  // out of full screen, then the device and the system are released.
  static void onFatalError();

  V3 pixelScale{1.0f, 1.0f, 1.0f};
  V3 texelAlignment{0.5f, -0.5f, 0.0f};
  bool bFullScreen = true;
  bool bBilinearFilter = true;
  bool bUseVSync = false;
  bool bEnableFontCache = true;
  bool bUseHardwareTL = true;
  bool bSimulate256x256TextureHW = true;
  int32_t screenWidth = kLogicalScreenWidth;
  int32_t screenHeight = kLogicalScreenHeight;
  int32_t videoModeWidth = -1;
  int32_t videoModeHeight = -1;
  int32_t viewportWidth = 0;
  int32_t viewportHeight = 0;
  int32_t bitsPerPixel = 0;
  float screenAspect = 0.6f;
  float viewportAspect = 0.6f;
  bool bRenderingAlphaMask = false;
  bool bTextShadows = false;
  // The VideoMode children, sorted by width, then height.
  QelBase videoModes;
  ViewportRect viewportRect;
  // Every drawing class reaches the device through it.
  Owned<plat::GfxDevice> dxDevice;
  bool bAllowLetterbox = true;
  int32_t backBufferWidth = 0;
  int32_t backBufferHeight = 0;
  int32_t desktopWidth = 0;
  int32_t desktopHeight = 0;
  plat::GfxFormat desktopFormat = plat::GfxFormat::Unknown;
  plat::GfxRect workArea;
  Owned<plat::Gfx> dxD3D;
  plat::GfxCaps caps;
  plat::GfxFormat backBufferFormat = plat::GfxFormat::Unknown;

 private:
  void buildVideoModeList();
  void releaseDevice();

  // A "-safe" run's stand-in mode is not the player's: the stored settings stay.
  bool bKeepStoredDisplaySettings = false;
};
