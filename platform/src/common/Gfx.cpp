/*
 * Answers questions about the display adapter from a snapshot of facts taken once in create, and
 * builds the software device that draws. The snapshot comes from the first source that has one:
 * facts set for a test, then the running backend, then a made-up 1920 x 1080 desktop. Later
 * queries read only that snapshot, so test facts set afterwards reach the next Gfx created, not an
 * existing one. The gfxTest functions act on the rasteriser and frame code and need no Gfx.
 */
#include "plat/Gfx.h"

#include <mutex>
#include <optional>

#include "common/AppWindowBackend.h"
#include "common/Backends.h"
#include "plat/GfxCaps.h"
#include "soft/SoftCaps.h"
#include "soft/SoftDevice.h"
#include "soft/SoftFrame.h"
#include "soft/SoftRasteriser.h"
#include "soft/SoftSpans.h"

namespace plat {

namespace {

// Guards g_testFacts, both while it is set and while create copies it.
std::mutex g_testMutex;
// Empty means no test adapter is set, and create goes on to the backend.
std::optional<GfxAdapterFacts> g_testFacts;

// An adapter for runs without a display: a 1920 x 1080 desktop and common modes.
GfxAdapterFacts synthesisedFacts() {
  GfxAdapterFacts f;
  f.desktop = GfxDisplayMode{1920, 1080, 60, GfxFormat::X8R8G8B8};
  // The desktop's own size must stay in this list, so that the desktop mode is also found among
  // the enumerated ones.
  const uint32_t sizes[][2] = {{640, 480},   {800, 600},   {1024, 768}, {1280, 720},
                               {1280, 768},  {1280, 800},  {1280, 1024}, {1366, 768},
                               {1600, 900},  {1680, 1050}, {1920, 1080}};
  for (const auto& s : sizes) f.modes.push_back(GfxDisplayMode{s[0], s[1], 60, GfxFormat::X8R8G8B8});
  f.hasWorkArea = true;
  f.workArea = GfxRect{0, 0, 1920, 1080};
  return f;
}

} // namespace

// The facts are copied, so the caller's object may go after the call. Null takes the test adapter
// away again.
void gfxSetTestAdapter(const GfxAdapterFacts* facts) {
  std::lock_guard<std::mutex> lock(g_testMutex);
  if (facts) g_testFacts = *facts;
  else g_testFacts.reset();
}

std::vector<std::string> gfxTestRasteriserKernels() {
  std::vector<std::string> names;
  for (const char* name : kSoftKernelSets) {
    // Names for which softKernelSet gives nothing are left out, so the list can be shorter than
    // kSoftKernelSets.
    if (softKernelSet(name)) names.emplace_back(name);
  }
  return names;
}

bool gfxTestUseRasteriserKernels(const std::string& name) { return softChooseKernels(name); }

void gfxTestSkipClearTexels(bool on) { softSkipClearTexels(on); }

uint64_t gfxTestTakeClearTexelSkips() { return softTakeClearTexelSkips(); }

void gfxTestSetBandRows(uint32_t rows) { SoftFrame::setBandRowsForTests(rows); }

void gfxTestSetChunkCommands(uint32_t commands) { SoftFrame::setChunkCommandsForTests(commands); }

uint64_t gfxTestClearedPixels() { return SoftFrame::clearedPixelsForTests(); }

std::unique_ptr<Gfx> Gfx::create(uint32_t sdkVersion) {
  if (sdkVersion != GFX_SDK_VERSION) return nullptr;
  std::unique_ptr<Gfx> gfx(new Gfx());
  {
    // The lock covers only the test facts and is released before the backend is asked.
    std::lock_guard<std::mutex> lock(g_testMutex);
    if (g_testFacts) {
      gfx->facts_ = *g_testFacts;
      return gfx;
    }
  }
  std::string driver;
  if (runBackends().adapterFacts(gfx->facts_, driver)) {
    gfx->fromSdl_ = true;
    gfx->videoDriver_ = driver;
  } else {
    // Replaces the whole struct, so nothing a failed adapterFacts may have filled in remains.
    gfx->facts_ = synthesisedFacts();
  }
  return gfx;
}

Gfx::~Gfx() = default;

uint32_t Gfx::getAdapterModeCount() const { return uint32_t(facts_.modes.size()); }

// Valid indices run from 0 to the mode count less one; any other leaves out untouched.
GfxResult Gfx::enumAdapterModes(uint32_t index, GfxDisplayMode& out) const {
  if (index >= facts_.modes.size()) return GFXERR_INVALIDCALL;
  out = facts_.modes[index];
  return GFX_OK;
}

GfxResult Gfx::getAdapterDisplayMode(GfxDisplayMode& out) const {
  out = facts_.desktop;
  return GFX_OK;
}

GfxResult Gfx::getAdapterIdentifier(uint32_t, GfxAdapterIdentifier& out) const {
  out = GfxAdapterIdentifier();
  out.driver = "zk5 software rasteriser";
  out.description = fromSdl_ ? "Software rasteriser presenting through SDL (" + videoDriver_ + ")"
                             : std::string("Software rasteriser, frames kept in memory");
  // Four 16-bit parts, highest first: 1, 0, 0, 1 give 0x0001000000000001.
  out.driverVersion = uint64_t(1) << 48 | uint64_t(0) << 32 | uint64_t(0) << 16 | 1;
  out.deviceIdentifier = GfxGuid{0x7a6b3501, 0x5f0f, 0x4c1d, {0x9a, 0x3e, 0x51, 0x4f, 0x46, 0x54, 0x47, 0x46}};
  return GFX_OK;
}

GfxResult Gfx::getDeviceCaps(GfxDeviceType type, GfxCaps& out) const {
  if (type != GfxDeviceType::Hal) return GFXERR_NOTAVAILABLE;
  out = softDeviceCaps();
  return GFX_OK;
}

bool Gfx::getWorkArea(GfxRect& out) const {
  if (!facts_.hasWorkArea) return false;
  out = facts_.workArea;
  return true;
}

GfxResult Gfx::createDevice(GfxDeviceType type, void* focusWindow, uint32_t behaviourFlags,
                            GfxPresentParameters& params, std::unique_ptr<GfxDevice>& out) {
  if (type != GfxDeviceType::Hal) return GFXERR_NOTAVAILABLE;
  const uint32_t processing = behaviourFlags & (GFXCREATE_SOFTWARE_VERTEXPROCESSING |
                                                GFXCREATE_HARDWARE_VERTEXPROCESSING |
                                                GFXCREATE_MIXED_VERTEXPROCESSING);
  // Exactly one processing flag must be set. Taking away 1 and masking clears the lowest set bit,
  // so two flags such as binary 110 leave 100 and are refused, while 100 leaves 0 and passes.
  if (processing == 0 || (processing & (processing - 1)) != 0) return GFXERR_INVALIDCALL;
  void* window = params.deviceWindow ? params.deviceWindow : focusWindow;
  auto device = std::make_unique<SoftDevice>(createAppWindowPresenter(window));
  // The caller's out is assigned only after a successful start; on failure the new device is
  // destroyed here and out keeps what it held.
  const GfxResult r = device->start(params);
  if (!gfxSucceeded(r)) return r;
  out = std::move(device);
  return GFX_OK;
}

} // namespace plat
