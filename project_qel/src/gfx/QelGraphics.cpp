/*
 * Chooses the back-buffer size, format and viewport, owns the Direct3D device built from them, and
 * offers the frame, screenshot and restart steps that work on that device. Construction reads the
 * configuration, lists the display modes, derives the presentation parameters and creates the
 * device; restorePresentation() can later derive them again and reset the same device.
 * calcClosestMatchParameters() sits at the centre: it takes the requested mode from the members
 * and writes the obtained one back over it. The static fatal-error step reaches the device through
 * one file-level pointer, which releaseDevice() clears.
 */
#include "gfx/QelGraphics.h"

#include "base/ScreenMapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileSettings.h"
#include "file/MemoryIniFile.h"
#include "gfx/GlobalRenderState.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/ScreenView.h"
#include "gfx/VideoMode.h"
#include "object/ChildIterator.h"
#include "object/ObjectListEntry.h"
#include "object/QelCore.h"
#include "plat/App.h"

using namespace plat;

QEL_REGISTER_CLASS(QelGraphics, QelGraphics, QEL_NO_FACTORY);

namespace {

// The graphics service whose device the fatal error's step releases.
QelGraphics* g_fatalErrorTarget = nullptr;

// The back-buffer formats of a full screen, best first; the first is tried twice.
constexpr GfxFormat kFullScreenFormats[] = {GfxFormat::X8R8G8B8, GfxFormat::X8R8G8B8, GfxFormat::A8R8G8B8,
                                            GfxFormat::R5G6B5, GfxFormat::X1R5G5B5};

// Colours are packed as 0xAARRGGBB. beginFrame() picks between these two by bDebugLocked, and the
// alpha mask starts from the black one.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

// A window or viewport side is never below this, whatever the configuration asks for.
constexpr int32_t kSmallestWindowSide = 2;

// Clears the lowest bit: 1023 becomes 1022 and 1024 stays. With the window and the viewport both
// even, their difference halves without a remainder when the viewport is centred.
int32_t roundDownToEven(int32_t v) { return v & ~1; }

// The text after the last full stop of the file name (not of a folder).
UString finalExtension(const UString& fileName) {
  const size_t slash = fileName.find_last_of(u"/\\");
  // A full stop that lies before the last slash belongs to a folder: in "dir.v2/shot" the dot is
  // at 3 and the slash at 6, so the result is empty. "a.b.tga" gives "tga".
  const size_t dot = fileName.rfind(u'.');
  if (dot == UString::npos || (slash != UString::npos && dot < slash)) return UString();
  return fileName.substr(dot + 1);
}

} // namespace

// The order of the steps matters. The screen aspect, mode list, desktop format and work area must
// be set before buildPresentationParameters(), which reads them, and the device must exist before
// restorePresentation(), which returns at once without one.
QelGraphics::QelGraphics() {
  QEL_LOG(u"Starting...");

  screenWidth = kLogicalScreenWidth;
  screenHeight = kLogicalScreenHeight;
  // The core receives the member's address, so a viewport computed later is visible there without
  // being handed over again. The destructor takes the pointer back.
  qelCore->pViewportRect = &viewportRect;
  MemoryIniFile& config = *qelCore->pUserConfig;
  const UString section = getClass()->getName();
  // A negative size means "as large as the desktop"; it is replaced once the desktop mode has been
  // read.
  videoModeWidth = config.readInt(section, u"videoModeWidth", -1);
  videoModeHeight = config.readInt(section, u"videoModeHeight", -1);
  texelAlignment.x = float(config.readDouble(section, u"texelAlignment.x", 0.5));
  texelAlignment.y = float(config.readDouble(section, u"texelAlignment.y", -0.5));
  texelAlignment.z = float(config.readDouble(section, u"texelAlignment.z", 0.0));
  bFullScreen = config.readBool(section, u"bFullScreen", true);
  bBilinearFilter = config.readBool(section, u"bBilinearFilter", true);
  bUseHardwareTL = config.readBool(section, u"bUseHardwareTL", true);
  bUseVSync = config.readBool(section, u"bUseVSync", false);
  bEnableFontCache = config.readBool(section, u"bEnableFontCache", true);
  bSimulate256x256TextureHW = config.readBool(section, u"bSimulate256x256TextureHW", true);
  bAllowLetterbox = config.readBool(section, u"bAllowLetterbox", true);

  // Comes after the configuration is read, so that it overrides the stored mode for this run. The
  // flag stops writeSettings() from storing 800x600 windowed over the player's own values.
  if (hasCommandLineParameter(u"-safe")) {
    videoModeWidth = 800;
    videoModeHeight = 600;
    bFullScreen = false;
    bKeepStoredDisplaySettings = true;
  }
  // Height over width, so a 4:3 screen gives 0.75. Multiplying a width by it gives the height;
  // dividing a height by it gives the width.
  screenAspect = float(screenHeight) / float(screenWidth);

  dxD3D = Gfx::create(GFX_SDK_VERSION);
  if (!dxD3D) QEL_FATAL(u"Could not create DirectX object. Make sure you have DirectX 8.1 (or later) installed.");
  if (!gfxSucceeded(dxD3D->getDeviceCaps(GfxDeviceType::Hal, caps)))
    QEL_FATAL(u"Cannot find Direct3D hardware acceleration on your primary display device.");

  dumpAdapterInfo();
  dumpDeviceCaps();
  buildVideoModeList();

  // Needs both the setting and the device's capability; otherwise the device is created with
  // software vertex processing.
  const bool bAllowTL = bUseHardwareTL && (caps.DevCaps & GFXDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  QEL_LOG(bAllowTL ? u"Using hardware T&L." : u"Hardware T&L is not available (or disabled).");

  GfxDisplayMode desktopMode;
  const GfxResult modeResult = dxD3D->getAdapterDisplayMode(desktopMode);
  if (!gfxSucceeded(modeResult))
    ErrorManager::failedCheck(ErrorManager::describeHResult(modeResult),
                              "dxD3D->GetAdapterDisplayMode( D3DADAPTER_DEFAULT, &desktopMode )", QEL_FUNCTION,
                              __FILE__, __LINE__);
  QEL_LOG(u"Desktop resolution is %dx%d %s @ %d Hz.", desktopMode.width, desktopMode.height,
          D3DFORMAT2string(desktopMode.format), desktopMode.refreshRate);
  desktopWidth = int32_t(desktopMode.width);
  desktopHeight = int32_t(desktopMode.height);
  desktopFormat = desktopMode.format;

  if (videoModeWidth < 0) videoModeWidth = desktopWidth;
  if (videoModeHeight < 0) videoModeHeight = desktopHeight;

  // Without a work area from the system, the whole desktop counts as available for the window.
  if (!dxD3D->getWorkArea(workArea)) workArea = GfxRect{0, 0, desktopWidth, desktopHeight};

  GfxPresentParameters d3dpp;
  // This also overwrites bFullScreen and the video mode with what could be matched, so the code
  // below sees the obtained mode and not the configured one.
  buildPresentationParameters(d3dpp);
  std::unique_ptr<GfxDevice> device;
  const GfxResult createResult =
      dxD3D->createDevice(GfxDeviceType::Hal, appWindowHandle(),
                          bAllowTL ? GFXCREATE_HARDWARE_VERTEXPROCESSING : GFXCREATE_SOFTWARE_VERTEXPROCESSING,
                          d3dpp, device);
  if (!gfxSucceeded(createResult))
    ErrorManager::failedCheck(ErrorManager::describeHResult(createResult),
                              "dxD3D->CreateDevice( D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, qelCore->hWindowHandle, "
                              "bAllowTL?D3DCREATE_HARDWARE_VERTEXPROCESSING:D3DCREATE_SOFTWARE_VERTEXPROCESSING, "
                              "&d3dpp, &dxDevice )",
                              QEL_FUNCTION, __FILE__, __LINE__);
  dxDevice = std::move(device);
  // The target is set before the hook is installed, and both after the device exists, because
  // onFatalError() needs the device for its screenshot and reset.
  g_fatalErrorTarget = this;
  ErrorManager::setBeforeMessageBoxHook(&QelGraphics::onFatalError);

  QEL_LOG(u"Available texture memory: %lu", dxDevice->getAvailableTextureMem());
  if (bFullScreen) resetGammaRamp();
  // The device was just created with these parameters, so no reset is needed and no objects are
  // notified. The call still sets the pixel scale, the render state and the window's place.
  restorePresentation(false);
  QEL_LOG(u"Started.");
}

// Leaves full screen while the device still exists, since that takes a reset. bFullScreen must be
// cleared first, because the reset derives its parameters from it. The reset also notifies the
// live objects.
QelGraphics::~QelGraphics() {
  if (bFullScreen && dxDevice) {
    bFullScreen = false;
    restorePresentation(true);
  }
  releaseDevice();
  // Cleared just when it still points here, so a rectangle that another object has put in its
  // place is kept.
  if (qelCore->pViewportRect == &viewportRect) qelCore->pViewportRect = nullptr;
  videoModes.deleteChildren();
}

// Takes the error hook away first, so that a later fatal error does not reach this object, then
// drops the device before the interface that created it. A second call, as from the destructor
// after a fatal error, finds both pointers null and changes nothing.
void QelGraphics::releaseDevice() {
  if (g_fatalErrorTarget == this) {
    ErrorManager::setBeforeMessageBoxHook(nullptr);
    g_fatalErrorTarget = nullptr;
  }
  dxDevice = nullptr;
  dxD3D = nullptr;
}

// Runs before the error's message box. The screenshot comes first because a reset discards the
// back buffer, and the reset comes before the release because it needs the device. With no target
// registered, nothing happens.
void QelGraphics::onFatalError() {
  QelGraphics* graphics = g_fatalErrorTarget;
  if (!graphics) return;
  graphics->saveScreenshot(nullptr, getCrashScreenshotPath());
  if (graphics->bFullScreen) {
    graphics->bFullScreen = false;
    graphics->restorePresentation(true);
  }
  graphics->releaseDevice();
}

void QelGraphics::onQELmodeChange(QelMode, QelMode) {}

// Stores the mode that was matched, which in full screen can be smaller than the one asked for.
// The hardware T&L, font cache and 256x256 texture settings are read at start but not written back
// here.
void QelGraphics::writeSettings() {
  MemoryIniFile& config = *qelCore->pUserConfig;
  const UString section = getClass()->getName();
  if (!bKeepStoredDisplaySettings) {
    config.setInt(videoModeWidth, section, u"videoModeWidth");
    config.setInt(videoModeHeight, section, u"videoModeHeight");
    config.setBool(bFullScreen, section, u"bFullScreen");
  }
  config.setBool(bBilinearFilter, section, u"bBilinearFilter");
  config.setBool(bUseVSync, section, u"bUseVSync");
  config.setBool(bAllowLetterbox, section, u"bAllowLetterbox");
  config.setDouble(texelAlignment.x, section, u"texelAlignment.x");
  config.setDouble(texelAlignment.y, section, u"texelAlignment.y");
  config.setDouble(texelAlignment.z, section, u"texelAlignment.z");
}

// A format without a known name is shown by its number, so the log still identifies it.
UString QelGraphics::D3DFORMAT2string(GfxFormat format) {
  if (const char* name = gfxFormatName(format)) return fromUtf8(name);
  return formatString(u"unknown(%d)", int32_t(format));
}

// Counts storage bits, unused ones included: X8R8G8B8 is 32 although 24 of them carry colour, and
// A8R3G3B2 is 8+3+3+2 = 16. An unlisted format is logged and gives 0.
int32_t QelGraphics::D3DFORMAT2bits(GfxFormat format) {
  switch (format) {
    case GfxFormat::A8R8G8B8:
    case GfxFormat::X8R8G8B8:
    case GfxFormat::A2B10G10R10:
      return 32;
    case GfxFormat::R5G6B5:
    case GfxFormat::X1R5G5B5:
    case GfxFormat::A1R5G5B5:
    case GfxFormat::A4R4G4B4:
    case GfxFormat::A8R3G3B2:
    case GfxFormat::X4R4G4B4:
      return 16;
    default:
      QEL_LOG(u"Unhandled pixel format: %s", D3DFORMAT2string(format));
      return 0;
  }
}

// ---- Display modes and the viewport ---------------------------------------------

void QelGraphics::buildVideoModeList() {
  QEL_LOG(u"Supported adapter modes:");
  const uint32_t count = dxD3D->getAdapterModeCount();
  for (uint32_t k = 0; k < count; ++k) {
    GfxDisplayMode mode;
    // A mode that cannot be read is skipped and the rest are still listed. The adapter reports a
    // size once per format and refresh rate; addVideoMode() reduces these to one entry.
    if (!gfxSucceeded(dxD3D->enumAdapterModes(k, mode))) continue;
    QEL_LOG(u" %dx%d %s @ %d Hz.", mode.width, mode.height, D3DFORMAT2string(mode.format), mode.refreshRate);
    addVideoMode(int32_t(mode.width), int32_t(mode.height));
  }
  if (!fileSettings().bDebugLocked) {
    addVideoMode(320, 240);
    addVideoMode(480, 360);
  }
  QEL_LOG(u"Sorted adapter modes:");
  for (BasicLink* child = videoModes.pFirstChild; child; child = child->pNext)
    QEL_LOG(u" %s", static_cast<VideoMode*>(child)->toString());
}

// Keeps the list free of duplicates and sorted by width, then height, both rising;
// calcClosestMatchParameters() relies on this order. The list owns the new entry until the
// destructor deletes its children.
void QelGraphics::addVideoMode(int32_t width, int32_t height) {
  VideoMode* before = nullptr;
  for (BasicLink* child = videoModes.pFirstChild; child; child = child->pNext) {
    VideoMode* mode = static_cast<VideoMode*>(child);
    if (mode->width == width && mode->height == height) return;
    // Ends as the last entry smaller than the new one. Adding 800x500 to 640x480, 800x600 leaves
    // it at 640x480, so the new mode lands between the two.
    if (mode->width < width || (mode->width == width && mode->height < height)) before = mode;
  }
  VideoMode* mode = new VideoMode(width, height);
  // No smaller entry exists, which is also the case for an empty list.
  if (!before) {
    videoModes.addChildFirst(mode);
  } else {
    videoModes.insertChildAfter(mode, before);
  }
}

// Turns a request into the mode, window and viewport that will be used. It works on locals and
// writes the members at the end; a full-screen request falls back to a window when no listed
// format or no mode is available.
void QelGraphics::calcClosestMatchParameters(bool full, int32_t reqW, int32_t reqH) {
  QEL_LOG(u"Requested mode %dx%d, %s %s (%dbpp).", reqW, reqH, full ? u"fullscreen" : u"windowed",
          u"D3DFMT_X8R8G8B8", 32);

  GfxFormat format = GfxFormat::Unknown;
  bool found = false;
  const uint32_t modeCount = dxD3D->getAdapterModeCount();
  // The first format that some adapter mode offers wins. The search runs for a windowed request
  // too, but its result is then replaced by the desktop's format.
  for (GfxFormat candidate : kFullScreenFormats) {
    QEL_LOG(u"Checking for video format %s.", D3DFORMAT2string(candidate));
    for (uint32_t k = 0; k < modeCount && !found; ++k) {
      GfxDisplayMode mode;
      if (gfxSucceeded(dxD3D->enumAdapterModes(k, mode)) && mode.format == candidate) found = true;
    }
    if (found) {
      QEL_LOG(u"Found.");
      format = candidate;
      break;
    }
  }
  if (!found) {
    QEL_LOG(u"No suitable format found, trying windowed.");
    full = false;
  }

  int32_t modeW = reqW, modeH = reqH, winW = 0, winH = 0;
  if (full) {
    // The widest mode that fits, and of those the tallest; a request below
    // every mode takes the smallest.
    const VideoMode* best = nullptr;
    for (BasicLink* child = videoModes.pFirstChild; child; child = child->pNext) {
      const VideoMode* mode = static_cast<const VideoMode*>(child);
      // The list rises in size, so the last fitting mode is the best one. The loop must not stop
      // at a misfit: for a request of 1280x720, 1024x768 is too tall, yet 1280x720 further on
      // fits.
      if (mode->width <= reqW && mode->height <= reqH) best = mode;
    }
    if (!best && videoModes.pFirstChild) best = static_cast<const VideoMode*>(videoModes.pFirstChild);
    if (best) {
      modeW = winW = best->width;
      modeH = winH = best->height;
    } else {
      full = false;
    }
  }
  if (!full) {
    // A windowed back buffer shares the display with the desktop, so it takes the desktop's
    // format.
    format = desktopFormat;
    QEL_LOG(u"Running windowed, forcing desktop video mode %s.", D3DFORMAT2string(format));
    winW = reqW;
    // The window's height follows from the requested width and the logical screen's shape; the
    // requested height is kept just as the stored mode.
    winH = int32_t(screenAspect * float(reqW));
    const int32_t availW = workArea.right - workArea.left - 20;
    const int32_t availH = workArea.bottom - workArea.top - 40;
    QEL_LOG(u"Limiting resolution to %dx%d, available space (%d,%d)-(%d,%d).", availW, availH, workArea.left,
            workArea.top, workArea.right, workArea.bottom);
    // Both sides shrink by the same factor, which keeps the shape. For a 4:3 screen, a request
    // 1280 wide and 1024x600 available, 1280x960 first becomes 1024x768.
    if (reqW > availW) {
      const float scale = float(availW) / float(reqW);
      winW = int32_t(float(winW) * scale);
      winH = int32_t(float(winH) * scale);
    }
    // Tests the height left by the width step, not the requested one. In the same example 768
    // exceeds 600, the factor is 0.78125, and the window ends at 800x600.
    if (winH > availH) {
      const float scale = float(availH) / float(winH);
      winW = int32_t(float(winW) * scale);
      winH = int32_t(float(winH) * scale);
    }
    // The settings are the player's file: a size the device cannot make is
    // raised to the smallest window instead.
    winW = std::max(roundDownToEven(winW), kSmallestWindowSide);
    // A minimum above zero also keeps the aspect divisions below valid.
    winH = std::max(roundDownToEven(winH), kSmallestWindowSide);
  }
  QEL_LOG(u"Best mode found %dx%d (window %dx%d), %s %s (%dbpp).", modeW, modeH, winW, winH,
          full ? u"fullscreen" : u"windowed", D3DFORMAT2string(format), D3DFORMAT2bits(format));

  const float windowAspect = 1.0f / (float(winH) / float(winW));
  const float fovAspect = 1.0f / screenAspect;
  QEL_LOG(u"Window aspect ratio = %.6lf, fov aspect ratio = %.6lf", windowAspect, fovAspect);
  // Small differences in shape are accepted and the picture fills the window. Against a 4:3 screen
  // (1.333), 1280x1024 (1.25) differs by 0.083 and gets no bars; 1920x1080 (1.778) differs by
  // 0.444 and does.
  const bool bCloseEnough = std::fabs(windowAspect - fovAspect) < 0.2f;
  QEL_LOG(u"bCloseEnough=%d", bCloseEnough ? 1 : 0);

  // Starts as the whole back buffer; the branches below move one pair of edges inwards. The height
  // comes before the width here, unlike in the GfxRect made from the desktop size.
  ViewportRect rect{0, 0, winH, winW};
  if (!bCloseEnough && bAllowLetterbox) {
    // The window is wider in shape than the screen, so the bars go left and right. For 1920x1080
    // and a 4:3 screen the viewport is 1080 / 0.75 = 1440 wide, from 240 to 1680.
    if (screenAspect > float(winH) / float(winW)) {
      QEL_LOG(u"Pillarboxing.");
      const int32_t vw = std::max(roundDownToEven(int32_t(float(winH) / screenAspect)), kSmallestWindowSide);
      rect.left = (winW - vw) / 2;
      rect.right = rect.left + vw;
    } else {
      QEL_LOG(u"Letterboxing.");
      // Bars above and below: a 1024x1280 buffer with a 4:3 screen gives a height of 768, from 256
      // to 1024.
      const int32_t vh = std::max(roundDownToEven(int32_t(float(winW) * screenAspect)), kSmallestWindowSide);
      rect.top = (winH - vh) / 2;
      rect.bottom = rect.top + vh;
    }
  }
  QEL_LOG(u"Viewport %dx%d (%d,%d)-(%d,%d)", rect.right - rect.left, rect.bottom - rect.top, rect.left, rect.top,
          rect.right, rect.bottom);

  // The result replaces the request. After a fallback to a window bFullScreen stays false, so a
  // later reset starts from the window unless full screen is asked for again.
  backBufferFormat = format;
  bFullScreen = full;
  videoModeWidth = modeW;
  videoModeHeight = modeH;
  viewportRect = rect;
  backBufferWidth = winW;
  backBufferHeight = winH;
  viewportWidth = rect.right - rect.left;
  viewportHeight = rect.bottom - rect.top;
  viewportAspect = float(viewportHeight) / float(viewportWidth);
}

void QelGraphics::buildPresentationParameters(GfxPresentParameters& pp) {
  // Must come first: the fields below are filled from the members that this call sets.
  calcClosestMatchParameters(bFullScreen, videoModeWidth, videoModeHeight);
  pp = GfxPresentParameters();
  pp.backBufferWidth = uint32_t(backBufferWidth);
  pp.backBufferHeight = uint32_t(backBufferHeight);
  pp.backBufferFormat = backBufferFormat;
  pp.backBufferCount = 1;
  pp.multiSampleType = 0;
  // With this swap effect the back buffer's contents are undefined after present(), so a frame has
  // to be grabbed before flip().
  pp.swapEffect = GfxSwapEffect::Discard;
  pp.deviceWindow = nullptr;
  pp.windowed = !bFullScreen;
  // The device gets no depth buffer, which is why the clears here name just the colour target.
  pp.enableAutoDepthStencil = false;
  pp.flags = 0;
  pp.fullScreenRefreshRateInHz = 0;
  // Direct3D 8 accepts only the default interval for a windowed device, so bUseVSync takes effect
  // in full screen alone.
  pp.fullScreenPresentationInterval =
      bFullScreen ? (bUseVSync ? GFXPRESENT_INTERVAL_ONE : GFXPRESENT_INTERVAL_IMMEDIATE) : GFXPRESENT_INTERVAL_DEFAULT;
  bitsPerPixel = D3DFORMAT2bits(backBufferFormat);
}

V3 QelGraphics::windowToScreen(const V3& p) const {
  // The mapping is built anew from the current viewport, so it stays right after a reset has moved
  // the bars.
  return ScreenMapping{viewportRect, screenWidth, screenHeight}.windowToScreen(p);
}

// ---- The frame ----------------------------------------------------------------------

void QelGraphics::setGlobalRenderState() {
  // Has to run again after a device reset, which returns the render states to their defaults, and
  // after a change of bBilinearFilter or bRenderingAlphaMask, since the flags alone do not touch
  // the device. The validation result is logged and changes nothing else.
  applyGlobalRenderState(*dxDevice, bBilinearFilter, bRenderingAlphaMask);
  uint32_t passes = 0;
  const GfxResult result = dxDevice->validateDevice(passes);
  QEL_LOG(u"Device validation: %s (%s, %d passes required).", gfxSucceeded(result) ? u"PASSED" : u"FAILED",
          ErrorManager::describeHResult(result), passes);
}

// Direct3D clears within the current viewport, so the viewport is first widened to the whole back
// buffer to paint the bars, then narrowed to the game's area. Opening the scene is left to the
// caller.
void QelGraphics::beginFrame() {
  GfxViewport whole;
  whole.width = uint32_t(backBufferWidth);
  whole.height = uint32_t(backBufferHeight);
  dxDevice->setViewport(whole);
  dxDevice->clear(0, nullptr, GFXCLEAR_TARGET, fileSettings().bDebugLocked ? kOpaqueBlack : kOpaqueRed, 1.0f, 0);
  GfxViewport game;
  game.x = uint32_t(viewportRect.left);
  game.y = uint32_t(viewportRect.top);
  game.width = uint32_t(viewportRect.right - viewportRect.left);
  game.height = uint32_t(viewportRect.bottom - viewportRect.top);
  dxDevice->setViewport(game);
}

// Covers the current viewport; after beginFrame() that is the game's area without the bars.
void QelGraphics::clear(uint32_t color) { dxDevice->clear(0, nullptr, GFXCLEAR_TARGET, color, 1.0f, 0); }

void QelGraphics::flip() {
  const GfxResult result = dxDevice->present();
  // A failed present is logged and the run goes on; the frame is not presented again.
  if (!gfxSucceeded(result)) QEL_LOG(u"Present failed with code %s.", ErrorManager::describeHResult(result));
}

// In the mask pass the colour turns white and the object's own alpha stays: 0x80FF0000 becomes
// 0x80FFFFFF.
uint32_t QelGraphics::getTextureFactor(uint32_t objectColor) const {
  if (!bRenderingAlphaMask) return objectColor;
  return (objectColor & 0xFF000000u) | 0x00FFFFFFu;
}

// Returns an image even on failure: it is filled with zeros first, and each failing step hands
// back that blank picture. Copying through an A8R8G8B8 surface gives 32-bit pixels whatever the
// back buffer's format is.
std::unique_ptr<MemoryImageFile> QelGraphics::grabBackBuffer() {
  auto image = std::make_unique<MemoryImageFile>(backBufferWidth, backBufferHeight);
  std::fill_n(image->pImageData, size_t(image->width) * size_t(image->height), 0u);
  std::shared_ptr<GfxSurface> back, copy;
  if (!gfxSucceeded(dxDevice->getBackBuffer(0, back))) return image;
  if (!gfxSucceeded(dxDevice->createImageSurface(uint32_t(backBufferWidth), uint32_t(backBufferHeight),
                                                 GfxFormat::A8R8G8B8, copy)))
    return image;
  if (!gfxSucceeded(gfxLoadSurfaceFromSurface(*copy, nullptr, *back, nullptr))) return image;
  back.reset();
  GfxLockedRect locked;
  if (!gfxSucceeded(copy->lockRect(locked, nullptr, GFXLOCK_READONLY))) return image;
  const auto* bytes = static_cast<const uint8_t*>(locked.bits);
  // Copied row by row because the surface's pitch can be larger than the width times 4 bytes.
  for (int32_t y = 0; y < image->height; ++y)
    std::memcpy(image->pImageData + size_t(y) * size_t(image->width), bytes + size_t(locked.pitch) * size_t(y), size_t(image->width) * 4);
  copy->unlockRect();
  return image;
}

// The extension chooses the file type and must be in lower case; other names, or a released
// device, save nothing. Call it after drawing and before flip(). With a null drawer a tga gets a
// mask of bare black. After a tga the back buffer holds the mask, not the frame.
void QelGraphics::saveScreenshot(ScreenView* drawer, const UString& fileName) {
  if (!dxD3D || !dxDevice) return;
  const UString extension = finalExtension(fileName);
  if (extension != u"tga" && extension != u"bmp" && extension != u"jpg") return;
  // Grabbed before the mask pass, which draws over the same back buffer.
  std::unique_ptr<MemoryImageFile> image = grabBackBuffer();

  if (extension == u"tga") {
    // Every object again in opaque white with its own alpha, over black: the
    // red channel is then how much of the frame covers each pixel.
    bRenderingAlphaMask = true;
    setGlobalRenderState();
    clear(kOpaqueBlack);
    // The mask gets a scene of its own; the frame's scene, when one is open,
    // is closed for it and opened again afterwards.
    const bool bFrameScene = gfxSucceeded(dxDevice->endScene());
    dxDevice->beginScene();
    if (drawer) drawer->doRender();
    dxDevice->endScene();
    if (bFrameScene) dxDevice->beginScene();
    // The flag and the device state are put back together, so that later drawing uses the objects'
    // colours again.
    bRenderingAlphaMask = false;
    setGlobalRenderState();
    std::unique_ptr<MemoryImageFile> mask = grabBackBuffer();
    const size_t count = size_t(image->width) * size_t(image->height);
    for (size_t k = 0; k < count; ++k) {
      const uint32_t a = (mask->pImageData[k] >> 16) & 0xFF;
      uint32_t p = image->pImageData[k];
      // At 0 there is nothing to divide by, and at 255 the division would leave the colour as it
      // is.
      if (a >= 1 && a <= 254) {
        // The frame was blended over black: the coverage is divided out again.
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
          const uint32_t c = (p >> shift) & 0xFF;
          // A channel of 64 under a coverage of 128 becomes 64 * 255 / 128 = 127. The limit of 255
          // keeps a channel brighter than its coverage, such as 130 over 128 giving 258, from
          // spilling into the next one.
          out |= std::min<uint32_t>(255, c * 255 / a) << shift;
        }
        p = out;
      }
      // The coverage replaces the alpha that came with the grabbed frame.
      image->pImageData[k] = (p & 0x00FFFFFFu) | a << 24;
    }
    mask.reset();
    image->saveTGA(fileName);
  } else if (extension == u"bmp") {
    image->saveBMP(fileName);
  } else {
    image->saveJPG(60, fileName);
  }
}

// ---- Restore and reconfiguration ------------------------------------------------------

bool QelGraphics::restorePresentation(bool reset) {
  // Brings everything that depends on the mode up to date, after a reset when asked for. It
  // returns false without a device or when the reset fails, and then the render state, the window
  // and the live objects are left alone.
  if (!dxDevice) return false;
  if (reset) {
    GfxPresentParameters d3dpp;
    buildPresentationParameters(d3dpp);
    const GfxResult result = dxDevice->reset(d3dpp);
    QEL_LOG(u"dxDevice->Reset() returned %s.", ErrorManager::describeHResult(result));
    if (!gfxSucceeded(result)) return false;
  }

  const float zoom = float(viewportWidth) / float(screenWidth);
  // Logical units per viewport pixel, the inverse of zoom. With a logical width of 640, a viewport
  // 800 wide gives a zoom of 1.25 and a scale.x of 0.8.
  V3 scale(float(screenWidth) / float(viewportWidth), float(screenHeight) / float(viewportHeight), 1.0f);
  // Small viewports halve the scale and large ones fix it at 1. With the same 640, a width of 512
  // (zoom 0.8) gives 1.25 * 0.5 = 0.625, and 960 (zoom 1.5) gives 1.
  if (zoom < 0.85f) {
    scale.x *= 0.5f;
    scale.y *= 0.5f;
    scale.z = 0.5f;
  } else if (zoom >= 1.5f) {
    scale = V3(1.0f, 1.0f, 1.0f);
  }
  pixelScale = scale;
  setGlobalRenderState();
  updateWindowPlacement();

  // Comes last, so that objects rebuilding their device data find the new scale, viewport and
  // render state in place. Entries without an owner, or with a dead one, are passed over.
  if (reset) {
    LiveObjectList& live = qelCore->liveObjects;
    QEL_LOG(u"Notifying %d objects.", live.getCount());
    for (ChildIterator it(&live.anchor); !it.bAtEnd; it.step()) {
      QelBase* owner = it.get<ObjectListEntry>()->pOwner;
      if (owner && !owner->bDead) owner->onPresentationRestored();
    }
  }
  return true;
}

// Takes over new settings. A negative width or height keeps the current one. A change of filter
// alone is applied at once; a new mode, letterbox or vsync setting needs new presentation
// parameters and so asks for a restart.
void QelGraphics::changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                               bool bilinearFilter, bool vsync) {
  if (width < 0) width = videoModeWidth;
  if (height < 0) height = videoModeHeight;
  // Compared before the members are overwritten below; afterwards there would be no difference
  // left to find.
  const bool bNewMode = width != videoModeWidth || height != videoModeHeight || fullScreen != bFullScreen;
  const bool bRestart = bNewMode || allowLetterbox != bAllowLetterbox || vsync != bUseVSync;
  bAllowLetterbox = allowLetterbox;
  bBilinearFilter = bilinearFilter;
  bUseVSync = vsync;
  videoModeWidth = width;
  videoModeHeight = height;
  bFullScreen = fullScreen;
  // A new size or full-screen setting is the player's choice: it is stored
  // even in a "-safe" run, whose stand-in mode otherwise stays unstored.
  if (bNewMode) bKeepStoredDisplaySettings = false;
  if (bRestart) {
    QEL_LOG(u"Restarting to apply configuration.");
    // The device is not touched here. The members already hold the new request for whatever
    // handles the flag.
    qelCore->bDeviceRestartRequested = true;
  } else {
    setGlobalRenderState();
  }
}

// Uses the back-buffer size, so it must run after the parameters have been derived. Full-screen
// mode is switched on after sizing and moving the window, and switched off before them.
void QelGraphics::updateWindowPlacement() {
  if (bFullScreen) {
    setAppWindowClientSize(backBufferWidth, backBufferHeight);
    setAppWindowPosition(0, 0);
    setAppWindowFullScreen(true);
    return;
  }
  setAppWindowFullScreen(false);
  // Centred by the work area's size, measured from the screen's origin.
  const int32_t left = (workArea.right - workArea.left - backBufferWidth) / 2;
  // With a work area of 1920x1040 and a window of 800x600 the position is (560, 220).
  const int32_t top = (workArea.bottom - workArea.top - backBufferHeight) / 2;
  setAppWindowClientSize(backBufferWidth, backBufferHeight);
  setAppWindowPosition(left, top);
}

void QelGraphics::resetGammaRamp() {
  GfxGammaRamp ramp;
  // A straight ramp with the same value for the three colours. The last entry, 255 * 256 = 65280,
  // still fits in 16 bits.
  for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = uint16_t(i * 256);
  dxDevice->setGammaRamp(GFXSGR_NO_CALIBRATION, ramp);
}

// ---- Start-up report --------------------------------------------------------------------

void QelGraphics::dumpAdapterInfo() {
  GfxAdapterIdentifier id;
  // The flag leaves out the WHQL check, which can take noticeable time. A failure is logged and
  // start-up goes on.
  const GfxResult result = dxD3D->getAdapterIdentifier(GFXENUM_NO_WHQL_LEVEL, id);
  QEL_LOG(u"Adapter information:");
  if (!gfxSucceeded(result)) {
    QEL_LOG(u"%s: %s", u"Unavailable", ErrorManager::describeHResult(result));
    return;
  }
  QEL_LOG(u"%s: %s", u"Driver", fromUtf8(id.driver));
  QEL_LOG(u"%s: %s", u"Description", fromUtf8(id.description));
  // The version packs four 16-bit parts, highest first: 0x0006000E000A0001 reads as product 6,
  // version 14, subversion 10, build 1.
  const uint32_t product = uint32_t(id.driverVersion >> 48) & 0xFFFF;
  const uint32_t version = uint32_t(id.driverVersion >> 32) & 0xFFFF;
  const uint32_t subVersion = uint32_t(id.driverVersion >> 16) & 0xFFFF;
  const uint32_t build = uint32_t(id.driverVersion) & 0xFFFF;
  QEL_LOG(u"%s: Product(0x%04x), Version(0x%04x), SubVersion(0x%04x), Build(0x%04x)", u"DriverVersion (hex)", product,
          version, subVersion, build);
  QEL_LOG(u"%s: Product(%d), Version(%d), SubVersion(%d), Build(%d)", u"DriverVersion (decimal)", product, version,
          subVersion, build);
  QEL_LOG(u"%s: 0x%lx", u"VendorId", id.vendorId);
  QEL_LOG(u"%s: 0x%lx", u"DeviceId", id.deviceId);
  QEL_LOG(u"%s: 0x%lx", u"SubSysId", id.subSysId);
  QEL_LOG(u"%s: 0x%lx", u"Revision", id.revision);
  const GfxGuid& g = id.deviceIdentifier;
  QEL_LOG(u"%s: %08lx-%04x-%04x-%02x%02x%02x%02x%02x%02x%02x%02x", u"DeviceIdentifier", g.data1, g.data2, g.data3,
          g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  QEL_LOG(u"WHQLLevel: 0x%lx", id.whqlLevel);
}

// Reads the caps member, so the constructor must have filled it first. The helpers below write one
// kind of field each; without a logger there is nothing to do.
void QelGraphics::dumpDeviceCaps() {
  Logger* logger = Logger::current();
  if (!logger) return;
  const GfxCaps& c = caps;

  // Each flag field: the names of the flags it has, then those it lacks.
  auto flags = [&](const char* field, uint32_t value) {
    // The field's name is both the key for its table of flags and the label in the log, so it has
    // to match the table's spelling. Bits without a name in the table do not appear.
    const GfxFlagNames names = gfxCapsFlagNames(field);
    UString set, unset;
    for (size_t k = 0; k < names.count; ++k) {
      UString& list = (value & names.items[k].value) != 0 ? set : unset;
      list += u" ";
      list += fromUtf8(names.items[k].name);
    }
    logger->log(u"\t%s:%s", field, set);
    if (!unset.empty()) logger->log(u"\t%s %s", u"(unsupported)", unset);
  };
  auto count = [&](const char* field, uint32_t value) { logger->log(u"\t%s: %u", field, value); };
  auto real = [&](const char* field, float value) { logger->log(u"\t%s: %f", field, value); };
  auto shader = [&](const char* field, uint32_t value) { logger->log(u"\t%s: 0x%x", field, value); };

  // The device type is one value: only its own name is listed.
  const uint32_t type = uint32_t(c.DeviceType);
  const GfxFlagNames types = gfxDeviceTypeNames();
  UString typeName;
  // A type that is not in the table leaves the name empty.
  for (size_t k = 0; k < types.count; ++k) {
    if (types.items[k].value == type) typeName += u" " + fromUtf8(types.items[k].name);
  }
  logger->log(u"\t%s:%s", u"DeviceType", typeName);

  count("AdapterOrdinal", c.AdapterOrdinal);
  flags("Caps", c.Caps);
  flags("Caps2", c.Caps2);
  flags("PresentationIntervals", c.PresentationIntervals);
  flags("CursorCaps", c.CursorCaps);
  flags("DevCaps", c.DevCaps);
  flags("PrimitiveMiscCaps", c.PrimitiveMiscCaps);
  flags("RasterCaps", c.RasterCaps);
  flags("ZCmpCaps", c.ZCmpCaps);
  flags("SrcBlendCaps", c.SrcBlendCaps);
  flags("DestBlendCaps", c.DestBlendCaps);
  flags("AlphaCmpCaps", c.AlphaCmpCaps);
  flags("ShadeCaps", c.ShadeCaps);
  flags("TextureCaps", c.TextureCaps);
  flags("TextureFilterCaps", c.TextureFilterCaps);
  flags("CubeTextureFilterCaps", c.CubeTextureFilterCaps);
  flags("VolumeTextureFilterCaps", c.VolumeTextureFilterCaps);
  flags("TextureAddressCaps", c.TextureAddressCaps);
  flags("VolumeTextureAddressCaps", c.VolumeTextureAddressCaps);
  flags("LineCaps", c.LineCaps);
  count("MaxTextureWidth", c.MaxTextureWidth);
  count("MaxTextureHeight", c.MaxTextureHeight);
  count("MaxVolumeExtent", c.MaxVolumeExtent);
  count("MaxTextureRepeat", c.MaxTextureRepeat);
  count("MaxTextureAspectRatio", c.MaxTextureAspectRatio);
  count("MaxAnisotropy", c.MaxAnisotropy);
  real("MaxVertexW", c.MaxVertexW);
  real("GuardBandLeft", c.GuardBandLeft);
  real("GuardBandTop", c.GuardBandTop);
  real("GuardBandRight", c.GuardBandRight);
  real("GuardBandBottom", c.GuardBandBottom);
  real("ExtentsAdjust", c.ExtentsAdjust);
  flags("StencilCaps", c.StencilCaps);
  flags("FVFCaps", c.FVFCaps);
  // FVFCaps holds a number in its low bits beside the flags; the mask cuts it out so that it can
  // be logged as a count.
  count("FVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK", c.FVFCaps & GFXFVFCAPS_TEXCOORDCOUNTMASK);
  flags("TextureOpCaps", c.TextureOpCaps);
  count("MaxTextureBlendStages", c.MaxTextureBlendStages);
  count("MaxSimultaneousTextures", c.MaxSimultaneousTextures);
  flags("VertexProcessingCaps", c.VertexProcessingCaps);
  count("MaxActiveLights", c.MaxActiveLights);
  count("MaxUserClipPlanes", c.MaxUserClipPlanes);
  count("MaxVertexBlendMatrices", c.MaxVertexBlendMatrices);
  count("MaxVertexBlendMatrixIndex", c.MaxVertexBlendMatrixIndex);
  real("MaxPointSize", c.MaxPointSize);
  count("MaxPrimitiveCount", c.MaxPrimitiveCount);
  count("MaxVertexIndex", c.MaxVertexIndex);
  count("MaxStreams", c.MaxStreams);
  count("MaxStreamStride", c.MaxStreamStride);
  // Shader versions are logged in hexadecimal because the major and minor numbers sit in the two
  // lowest bytes: an ending of 0101 means 1.1.
  shader("VertexShaderVersion", c.VertexShaderVersion);
  count("MaxVertexShaderConst", c.MaxVertexShaderConst);
  shader("PixelShaderVersion", c.PixelShaderVersion);
  real("MaxPixelShaderValue", c.MaxPixelShaderValue);
}
