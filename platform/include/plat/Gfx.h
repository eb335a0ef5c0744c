#pragma once
// The drawing device: a system object that knows the display adapter and makes
// devices, and a device that draws into a back buffer and presents it.
//
// Result codes, pixel-format numbers and capability flags keep the numeric
// values of the device interface the engine was written against, because they
// go into the log. Drawing rules:
// - One vertex format (GfxVertex): x, y, z float, diffuse A8R8G8B8, u, v float.
// - Row vectors, left-handed: p' = p x world x view x projection. After the
//   projection, points with z < 0 are clipped (the near plane); pixel centres lie
//   at integer coordinates of the viewport transform
//   X = x0 + (1 + x/w) * width/2, Y = y0 + (1 - y/w) * height/2.
// - Triangles are filled by the top-left rule (an edge shared by two triangles
//   draws its pixels once); either winding is drawn. Texture coordinates and
//   colours are interpolated with perspective correction.
// - Textured draws (a texture on stage 0 and a colour operation other than
//   Disable): colour = op(texel, texture factor) and alpha = op(texel alpha,
//   factor alpha), op being Modulate, SelectArg1 (the texel) or SelectArg2 (the
//   factor). The vertex colours take no part. Untextured draws use the
//   interpolated vertex colours and alphas.
// - Alpha test (when enabled, function Greater): a pixel whose alpha is not
//   above AlphaRef is not written. Blending (when enabled): every channel,
//   alpha included, becomes src x srcAlpha + dst x (1 - srcAlpha).
// - Textures are A8R8G8B8, sizes powers of two, wrap addressing, point or
//   bilinear filtering (the magnification filter decides). They live in memory
//   of their own and survive a reset.
// - The back buffer is 32 bits per pixel; locked, it reads as rows from the top,
//   each pixel the bytes blue, green, red, alpha.
//
// Only the main thread uses a device (it may draw with threads of its own).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// ---- Result codes ------------------------------------------------------------

using GfxResult = int32_t;

constexpr GfxResult GFX_OK = 0;
constexpr GfxResult GFXERR_WRONGTEXTUREFORMAT = int32_t(0x88760818);
constexpr GfxResult GFXERR_UNSUPPORTEDCOLOROPERATION = int32_t(0x88760819);
constexpr GfxResult GFXERR_UNSUPPORTEDCOLORARG = int32_t(0x8876081A);
constexpr GfxResult GFXERR_UNSUPPORTEDALPHAOPERATION = int32_t(0x8876081B);
constexpr GfxResult GFXERR_UNSUPPORTEDALPHAARG = int32_t(0x8876081C);
constexpr GfxResult GFXERR_CONFLICTINGRENDERSTATE = int32_t(0x88760821);
constexpr GfxResult GFXERR_UNSUPPORTEDTEXTUREFILTER = int32_t(0x88760822);
constexpr GfxResult GFXERR_DEVICELOST = int32_t(0x88760868);
constexpr GfxResult GFXERR_DEVICENOTRESET = int32_t(0x88760869);
constexpr GfxResult GFXERR_NOTAVAILABLE = int32_t(0x8876086A);
constexpr GfxResult GFXERR_INVALIDCALL = int32_t(0x8876086C);
constexpr GfxResult GFXERR_OUTOFVIDEOMEMORY = int32_t(0x8876017C);
constexpr GfxResult GFXERR_OUTOFMEMORY = int32_t(0x8007000E);

inline bool gfxSucceeded(GfxResult r) { return r >= 0; }

// The logged name of a device result: "D3D_OK" for GFX_OK, otherwise the name
// of plat/ResultNames.h ("D3DERR_DEVICELOST", "E_OUTOFMEMORY"); nullptr for a
// code without one.
const char* gfxResultName(GfxResult r);

// ---- Pixel formats -----------------------------------------------------------

// Values of the format enumeration the log names; any other value may be held.
enum class GfxFormat : uint32_t {
  Unknown = 0,
  R8G8B8 = 20, A8R8G8B8 = 21, X8R8G8B8 = 22, R5G6B5 = 23, X1R5G5B5 = 24, A1R5G5B5 = 25,
  A4R4G4B4 = 26, R3G3B2 = 27, A8 = 28, A8R3G3B2 = 29, X4R4G4B4 = 30, A2B10G10R10 = 31,
  G16R16 = 34,
  A8P8 = 40, P8 = 41,
  L8 = 50, A8L8 = 51, A4L4 = 52,
  V8U8 = 60, L6V5U5 = 61, X8L8V8U8 = 62, Q8W8V8U8 = 63, V16U16 = 64, W11V11U10 = 65,
  A2W10V10U10 = 67,
  UYVY = 0x59565955, YUY2 = 0x32595559,
  DXT1 = 0x31545844, DXT2 = 0x32545844, DXT3 = 0x33545844, DXT4 = 0x34545844, DXT5 = 0x35545844,
  D16_LOCKABLE = 70, D32 = 71, D15S1 = 73, D24S8 = 75, D24X8 = 77, D24X4S4 = 79, D16 = 80,
  VERTEXDATA = 100, INDEX16 = 101, INDEX32 = 102,
};

// The logged name of a format ("D3DFMT_X8R8G8B8"); nullptr for a value outside
// the enumeration.
const char* gfxFormatName(GfxFormat f);

// ---- Plain records -----------------------------------------------------------

// A rectangle: left and top inclusive, right and bottom exclusive.
struct GfxRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct GfxDisplayMode {
  uint32_t width = 0, height = 0, refreshRate = 0;
  GfxFormat format = GfxFormat::Unknown;
};

struct GfxGuid {
  uint32_t data1 = 0;
  uint16_t data2 = 0, data3 = 0;
  uint8_t data4[8] = {};
};

struct GfxAdapterIdentifier {
  std::string driver;       // UTF-8
  std::string description;  // UTF-8
  uint64_t driverVersion = 0;  // four 16-bit parts: product, version, subversion, build
  uint32_t vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
  GfxGuid deviceIdentifier;
  uint32_t whqlLevel = 0;
};

// What the adapter offers; tests may set their own (gfxSetTestAdapter).
struct GfxAdapterFacts {
  std::vector<GfxDisplayMode> modes;
  GfxDisplayMode desktop;
  bool hasWorkArea = false;
  GfxRect workArea;  // in screen pixels
};

enum class GfxDeviceType : uint32_t { Hal = 1, Ref = 2, Sw = 3 };

// Device creation behaviour: exactly one vertex-processing flag.
constexpr uint32_t GFXCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr uint32_t GFXCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr uint32_t GFXCREATE_MIXED_VERTEXPROCESSING = 0x80;

enum class GfxSwapEffect : uint32_t { Discard = 1, Flip = 2, Copy = 3, CopyVSync = 4 };

constexpr uint32_t GFXPRESENT_INTERVAL_DEFAULT = 0;
constexpr uint32_t GFXPRESENT_INTERVAL_ONE = 1;
constexpr uint32_t GFXPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

struct GfxPresentParameters {
  uint32_t backBufferWidth = 0, backBufferHeight = 0;  // 0 in a window: its client size
  GfxFormat backBufferFormat = GfxFormat::Unknown;     // X8R8G8B8 or A8R8G8B8
  uint32_t backBufferCount = 1;                        // 0 or 1
  uint32_t multiSampleType = 0;                        // none only
  GfxSwapEffect swapEffect = GfxSwapEffect::Discard;
  void* deviceWindow = nullptr;  // null: the focus window
  bool windowed = true;
  bool enableAutoDepthStencil = false;  // there is no depth buffer
  GfxFormat autoDepthStencilFormat = GfxFormat::Unknown;
  uint32_t flags = 0;
  uint32_t fullScreenRefreshRateInHz = 0;
  uint32_t fullScreenPresentationInterval = GFXPRESENT_INTERVAL_DEFAULT;
};

struct GfxViewport {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

// Row-major; points are row vectors, the translation is the fourth row.
struct GfxMatrix {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct GfxGammaRamp {
  uint16_t red[256] = {}, green[256] = {}, blue[256] = {};
};
constexpr uint32_t GFXSGR_NO_CALIBRATION = 0;

// ---- Vertices and primitives ---------------------------------------------------

struct GfxVertex {
  float x, y, z;
  uint32_t diffuse;  // A8R8G8B8
  float u, v;
};
static_assert(sizeof(GfxVertex) == 24, "the vertex format is 24 bytes");

constexpr uint32_t GFXFVF_XYZ = 0x002;
constexpr uint32_t GFXFVF_DIFFUSE = 0x040;
constexpr uint32_t GFXFVF_TEX1 = 0x100;
// The one vertex format the device draws.
constexpr uint32_t GFXFVF_VERTEX = GFXFVF_XYZ | GFXFVF_DIFFUSE | GFXFVF_TEX1;

enum class GfxPrimitiveType : uint32_t {
  PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5, TriangleFan = 6,
};

// ---- States ------------------------------------------------------------------

enum class GfxTransform : uint32_t { World, View, Projection };

enum class GfxRenderState : uint32_t {
  Lighting, DitherEnable, AlphaBlendEnable, SrcBlend, DestBlend, AlphaRef, AlphaTestEnable,
  AlphaFunc, CullMode, TextureFactor,
  Count
};

// Values of the render states (plain numbers, as the states hold them).
struct GfxBlend {
  enum : uint32_t { Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5, InvSrcAlpha = 6 };
};
struct GfxCmp {
  enum : uint32_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
};
struct GfxCull {
  enum : uint32_t { None = 1, Cw = 2, Ccw = 3 };
};

enum class GfxTextureStageState : uint32_t {
  ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, AddressU, AddressV, MagFilter,
  MinFilter, MipFilter,
  Count
};

struct GfxTextureOp {
  enum : uint32_t { Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4 };
};
struct GfxTextureArg {
  enum : uint32_t { Diffuse = 0, Current = 1, Texture = 2, TFactor = 3 };
};
struct GfxTextureAddress {
  enum : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4 };
};
struct GfxTextureFilter {
  enum : uint32_t { None = 0, Point = 1, Linear = 2 };
};

constexpr uint32_t GFXCLEAR_TARGET = 1;
constexpr uint32_t GFXCLEAR_ZBUFFER = 2;
constexpr uint32_t GFXCLEAR_STENCIL = 4;

// ---- Resources -----------------------------------------------------------------

enum class GfxPool : uint32_t { Default = 0, Managed = 1, SystemMem = 2 };

constexpr uint32_t GFXUSAGE_WRITEONLY = 0x8;
constexpr uint32_t GFXLOCK_READONLY = 0x10;
constexpr uint32_t GFXLOCK_DISCARD = 0x2000;

struct GfxSurfaceDesc {
  GfxFormat format = GfxFormat::Unknown;
  GfxPool pool = GfxPool::Default;
  uint32_t usage = 0;
  uint32_t width = 0, height = 0;
};

struct GfxLockedRect {
  int32_t pitch = 0;  // bytes from one row to the next
  void* bits = nullptr;
};

// A picture in memory: the back buffer, an image surface or a texture's level.
// A surface keeps its pixels alive; the back buffer's is replaced by a reset.
class GfxSurface {
 public:
  virtual ~GfxSurface() = default;
  virtual GfxResult getDesc(GfxSurfaceDesc& out) const = 0;
  // Null rect: the whole surface. One lock at a time.
  virtual GfxResult lockRect(GfxLockedRect& out, const GfxRect* rect, uint32_t flags) = 0;
  virtual GfxResult unlockRect() = 0;
};

class GfxTexture {
 public:
  virtual ~GfxTexture() = default;
  virtual uint32_t getLevelCount() const = 0;
  virtual GfxResult getLevelDesc(uint32_t level, GfxSurfaceDesc& out) const = 0;
  virtual GfxResult getSurfaceLevel(uint32_t level, std::shared_ptr<GfxSurface>& out) = 0;
  virtual GfxResult lockRect(uint32_t level, GfxLockedRect& out, const GfxRect* rect, uint32_t flags) = 0;
  virtual GfxResult unlockRect(uint32_t level) = 0;
};

class GfxVertexBuffer {
 public:
  virtual ~GfxVertexBuffer() = default;
  virtual uint32_t length() const = 0;  // bytes
  // offset and size in bytes; size 0 locks to the end.
  virtual GfxResult lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual GfxResult unlock() = 0;
};

// ---- The device ------------------------------------------------------------------

class GfxDevice {
 public:
  virtual ~GfxDevice() = default;

  // GFX_OK, GFXERR_DEVICELOST (cannot be reset yet) or GFXERR_DEVICENOTRESET.
  virtual GfxResult testCooperativeLevel() = 0;
  // New presentation parameters; render states, transforms, bindings and the
  // viewport return to their defaults. Textures and vertex buffers stay.
  virtual GfxResult reset(GfxPresentParameters& params) = 0;
  // Shows the back buffer in the window (nothing without one).
  virtual GfxResult present() = 0;
  // Puts everything drawn so far into the back buffer now (a device may
  // draw later, at the latest when the frame is presented or read).
  virtual GfxResult flush() = 0;
  virtual GfxResult beginScene() = 0;
  virtual GfxResult endScene() = 0;

  // Clears the current viewport (or the given rectangles inside it).
  virtual GfxResult clear(uint32_t rectCount, const GfxRect* rects, uint32_t flags, uint32_t color,
                          float z, uint32_t stencil) = 0;
  virtual GfxResult setViewport(const GfxViewport& viewport) = 0;
  virtual GfxResult getViewport(GfxViewport& out) = 0;
  virtual GfxResult setTransform(GfxTransform which, const GfxMatrix& m) = 0;
  virtual GfxResult getTransform(GfxTransform which, GfxMatrix& out) = 0;
  virtual GfxResult setRenderState(GfxRenderState state, uint32_t value) = 0;
  virtual GfxResult getRenderState(GfxRenderState state, uint32_t& out) = 0;
  // Stage 0 only.
  virtual GfxResult setTextureStageState(uint32_t stage, GfxTextureStageState state, uint32_t value) = 0;
  virtual GfxResult getTextureStageState(uint32_t stage, GfxTextureStageState state, uint32_t& out) = 0;
  virtual GfxResult setTexture(uint32_t stage, const std::shared_ptr<GfxTexture>& texture) = 0;
  // GFXFVF_VERTEX only.
  virtual GfxResult setVertexShader(uint32_t fvf) = 0;
  virtual GfxResult setStreamSource(uint32_t stream, const std::shared_ptr<GfxVertexBuffer>& buffer,
                                    uint32_t stride) = 0;
  virtual GfxResult drawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  // Checks that the current states are ones the device draws; passes = 1.
  virtual GfxResult validateDevice(uint32_t& passes) = 0;

  virtual GfxResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                                       std::shared_ptr<GfxVertexBuffer>& out) = 0;
  // Sizes must be powers of two up to the capability record's maximum; one
  // level, A8R8G8B8, managed pool. gfxCreateTexture rounds sizes up.
  virtual GfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                  GfxFormat format, GfxPool pool, std::shared_ptr<GfxTexture>& out) = 0;
  virtual GfxResult createImageSurface(uint32_t width, uint32_t height, GfxFormat format,
                                       std::shared_ptr<GfxSurface>& out) = 0;
  virtual GfxResult getBackBuffer(uint32_t index, std::shared_ptr<GfxSurface>& out) = 0;
  virtual uint32_t getAvailableTextureMem() = 0;
  // Forwarded to the window in full screen; kept in any case.
  virtual void setGammaRamp(uint32_t flags, const GfxGammaRamp& ramp) = 0;
  virtual void getGammaRamp(GfxGammaRamp& out) = 0;

  // Test hooks. testLoseDevice: the device reports "lost" (it cannot be reset
  // and draws nothing); testEndDeviceLoss: a lost device reports "not reset"
  // until a successful reset.
  virtual void testLoseDevice() = 0;
  virtual void testEndDeviceLoss() = 0;
};

// ---- The system object --------------------------------------------------------

struct GfxCaps;

constexpr uint32_t GFX_SDK_VERSION = 220;
constexpr uint32_t GFXENUM_NO_WHQL_LEVEL = 2;

class Gfx {
 public:
  // Null unless sdkVersion is GFX_SDK_VERSION. The adapter facts are read now:
  // the test facts when set, else from SDL when its video is running and the
  // run is not headless (ZK5_HEADLESS=1), else a synthesised adapter.
  static std::unique_ptr<Gfx> create(uint32_t sdkVersion);
  ~Gfx();

  uint32_t getAdapterModeCount() const;
  GfxResult enumAdapterModes(uint32_t index, GfxDisplayMode& out) const;
  GfxResult getAdapterDisplayMode(GfxDisplayMode& out) const;
  GfxResult getAdapterIdentifier(uint32_t flags, GfxAdapterIdentifier& out) const;
  GfxResult getDeviceCaps(GfxDeviceType type, GfxCaps& out) const;
  // The desktop's work area; false when there is none to tell.
  bool getWorkArea(GfxRect& out) const;

  // focusWindow: the application window (the SDL window of plat/App.h) or null.
  // Frames are presented in it unless it is null or the run is headless.
  GfxResult createDevice(GfxDeviceType type, void* focusWindow, uint32_t behaviourFlags,
                         GfxPresentParameters& params, std::unique_ptr<GfxDevice>& out);

 private:
  Gfx() = default;
  GfxAdapterFacts facts_;
  bool fromSdl_ = false;
  std::string videoDriver_;
};

// Tests may replace the adapter facts of systems created afterwards; nullptr
// restores the real ones.
void gfxSetTestAdapter(const GfxAdapterFacts* facts);
// The software device draws with one of its sets of span kernels: "portable"
// (plain code, for every processor), "avx2" or "avx512" (the processor's
// vector units), by default the fastest the processor runs; the pictures are
// the same with every set. Tests may list the sets this processor runs
// (slowest first, the default last) and choose one by name for what is drawn
// from now on, or the default again by an empty name. Choosing a set the
// processor does not run fails and changes nothing.
std::vector<std::string> gfxTestRasteriserKernels();
bool gfxTestUseRasteriserKernels(const std::string& name);
// The software device leaves out the pixels of a textured draw that sample
// clear texels alone where those change nothing (the draw blends, or the
// alpha test drops them). Tests may turn that off, so that every pixel is
// drawn, and on again, and take the count of polygons drawn smaller or not
// at all for it since the last take. The pictures are the same either way.
void gfxTestSkipClearTexels(bool on);
uint64_t gfxTestTakeClearTexelSkips();
// The software device draws a frame on ZK5_DRAW_THREADS threads (1 to 64; by
// default the processor's cores, at most 8), in horizontal bands. Tests may fix
// the bands' height in rows for the frames finished from now on; 0 chooses it
// again by the back buffer's height and the threads. The pictures are the
// same either way.
void gfxTestSetBandRows(uint32_t rows);
// The threads start on a frame while it is still being recorded, in chunks of
// about 64 commands handed over between draws. Tests may set the commands a
// chunk holds (1: every draw is handed over); 0 restores the usual number.
void gfxTestSetChunkCommands(uint32_t commands);
// The pixels the software device's clears have written since the process
// started: clears of the same pixels with nothing drawn between count once.
uint64_t gfxTestClearedPixels();

// ---- Helpers in the shape of the engine's texture utilities ------------------------

// A texture of at least the given size: sizes are rounded up to powers of two
// and limited to the device's maximum; read the real size from getLevelDesc.
GfxResult gfxCreateTexture(GfxDevice& device, uint32_t width, uint32_t height, uint32_t levels,
                           uint32_t usage, GfxFormat format, GfxPool pool,
                           std::shared_ptr<GfxTexture>& out);
// Copies pixels into a surface without scaling: source and destination
// rectangles (null: the whole surface) must have the same size. Formats
// A8R8G8B8 and X8R8G8B8 (read with alpha 255). No filtering, no colour key.
GfxResult gfxLoadSurfaceFromMemory(GfxSurface& dest, const GfxRect* destRect, const void* src,
                                   GfxFormat srcFormat, uint32_t srcPitch, const GfxRect& srcRect);
GfxResult gfxLoadSurfaceFromSurface(GfxSurface& dest, const GfxRect* destRect, GfxSurface& src,
                                    const GfxRect* srcRect);

} // namespace plat
