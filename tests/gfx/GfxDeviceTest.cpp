// The drawing device's calls, results and reports (the pictures are in
// SoftRasteriserTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "plat/GfxCaps.h"
#include "support/gfx/GfxTestKit.h"

namespace GfxDeviceTest {

namespace {

using namespace gfxtest;

GfxPresentParameters windowed(uint32_t w, uint32_t h) {
  GfxPresentParameters p;
  p.backBufferWidth = w;
  p.backBufferHeight = h;
  p.backBufferFormat = GfxFormat::X8R8G8B8;
  return p;
}

TEST(GfxDevice, ResultCodesAndFormatsKeepTheirLoggedNumbersAndNames) {
  EXPECT_EQ(uint32_t(GFXERR_DEVICELOST), 0x88760868u);
  EXPECT_EQ(uint32_t(GFXERR_DEVICENOTRESET), 0x88760869u);
  EXPECT_EQ(uint32_t(GFXERR_INVALIDCALL), 0x8876086Cu);
  EXPECT_STREQ(gfxResultName(GFXERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_STREQ(gfxResultName(GFXERR_DEVICENOTRESET), "D3DERR_DEVICENOTRESET");
  EXPECT_STREQ(gfxResultName(GFXERR_OUTOFMEMORY), "E_OUTOFMEMORY");
  EXPECT_STREQ(gfxResultName(GFX_OK), "D3D_OK");
  EXPECT_EQ(gfxResultName(int32_t(0x88760001)), nullptr);
  EXPECT_FALSE(gfxSucceeded(GFXERR_DEVICELOST));
  EXPECT_TRUE(gfxSucceeded(1));

  struct {
    GfxFormat format;
    uint32_t value;
    const char* name;
  } formats[] = {{GfxFormat::X8R8G8B8, 22, "D3DFMT_X8R8G8B8"}, {GfxFormat::A8R8G8B8, 21, "D3DFMT_A8R8G8B8"},
                 {GfxFormat::R5G6B5, 23, "D3DFMT_R5G6B5"},     {GfxFormat::D24S8, 75, "D3DFMT_D24S8"},
                 {GfxFormat::DXT1, 0x31545844, "D3DFMT_DXT1"}, {GfxFormat::Unknown, 0, "D3DFMT_UNKNOWN"},
                 {GfxFormat::INDEX32, 102, "D3DFMT_INDEX32"}};
  for (const auto& f : formats) {
    EXPECT_EQ(uint32_t(f.format), f.value);
    EXPECT_STREQ(gfxFormatName(f.format), f.name);
  }
  EXPECT_EQ(gfxFormatName(GfxFormat(12345)), nullptr);
}

TEST(GfxDevice, ReportsLostThenNotResetUntilAResetSucceeds) {
  Kit k(16, 8);
  GfxDevice& d = k.device();
  k.clear(0xFF102030);
  EXPECT_EQ(d.testCooperativeLevel(), GFX_OK);
  EXPECT_EQ(d.present(), GFX_OK);

  d.testLoseDevice();
  EXPECT_EQ(d.testCooperativeLevel(), GFXERR_DEVICELOST);
  EXPECT_EQ(d.present(), GFXERR_DEVICELOST);
  GfxPresentParameters p = windowed(16, 8);
  EXPECT_EQ(d.reset(p), GFXERR_DEVICELOST);
  // A lost device accepts drawing and draws nothing.
  k.engineStates(false);
  k.pixelSpace();
  d.setTexture(0, nullptr);
  k.clear(0xFFFFFFFF);
  EXPECT_EQ(k.quad(-0.5f, -0.5f, 15.5f, 7.5f), GFX_OK);
  for (uint32_t px : k.backBuffer().pixels) ASSERT_EQ(px, 0xFF102030u);

  d.testEndDeviceLoss();
  EXPECT_EQ(d.testCooperativeLevel(), GFXERR_DEVICENOTRESET);
  EXPECT_EQ(d.present(), GFXERR_DEVICELOST);
  // A reset that is refused leaves it waiting for one that works.
  GfxPresentParameters bad = windowed(16, 8);
  bad.backBufferFormat = GfxFormat::R5G6B5;
  EXPECT_EQ(d.reset(bad), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.testCooperativeLevel(), GFXERR_DEVICENOTRESET);
  p = windowed(24, 12);
  EXPECT_EQ(d.reset(p), GFX_OK);
  EXPECT_EQ(d.testCooperativeLevel(), GFX_OK);
  EXPECT_EQ(d.present(), GFX_OK);
  EXPECT_EQ(k.backBuffer().width, 24u);
}

TEST(GfxDevice, TexturesAndVertexBuffersSurviveAResetWhichRestoresDefaultStates) {
  Kit k(16, 16);
  GfxDevice& d = k.device();
  std::vector<uint32_t> texels(16);
  for (int i = 0; i < 16; ++i) texels[i] = 0xFF000000 | uint32_t(i) * 0x0F0D0B;
  auto tex = k.texture(4, 4, texels);
  auto drawScene = [&]() {
    k.engineStates(false);
    k.pixelSpace();
    k.clear(0xFF000000);
    d.setTexture(0, tex);
    k.quad(-0.5f, -0.5f, 15.5f, 15.5f);
    return k.backBuffer().pixels;
  };
  const std::vector<uint32_t> before = drawScene();

  d.testLoseDevice();
  d.testEndDeviceLoss();
  GfxPresentParameters p = windowed(16, 16);
  ASSERT_EQ(d.reset(p), GFX_OK);
  uint32_t value = 0;
  d.getRenderState(GfxRenderState::AlphaBlendEnable, value);
  EXPECT_EQ(value, 0u);
  d.getRenderState(GfxRenderState::CullMode, value);
  EXPECT_EQ(value, uint32_t(GfxCull::Ccw));
  GfxMatrix projection;
  d.getTransform(GfxTransform::Projection, projection);
  EXPECT_EQ(projection.m[0][0], 1.0f);
  GfxViewport vp;
  d.getViewport(vp);
  EXPECT_EQ(vp.width, 16u);
  EXPECT_EQ(vp.height, 16u);

  EXPECT_EQ(drawScene(), before);
}

// A reset to another size gives a cleared back buffer of that size, whether the
// old one's storage is reused (nothing else holds it) or a surface of the old
// one is still out, which then keeps the old pixels.
TEST(GfxDevice, AResetClearsTheBackBufferAndLeavesAHeldSurfaceItsPixels) {
  Kit k(16, 8);
  GfxDevice& d = k.device();
  const auto drawWhite = [&] {
    k.clear(0xFFFFFFFF);
    ASSERT_EQ(d.present(), GFX_OK);
  };
  const auto allOpaqueBlack = [](const TgaImage& img) {
    return std::all_of(img.pixels.begin(), img.pixels.end(), [](uint32_t p) { return p == 0xFF000000u; });
  };
  for (const auto& [w, h] : {std::pair{12u, 6u}, std::pair{16u, 8u}, std::pair{20u, 10u}}) {
    drawWhite();
    GfxPresentParameters p = windowed(w, h);
    ASSERT_EQ(d.reset(p), GFX_OK);
    const TgaImage after = k.backBuffer();
    EXPECT_EQ(after.width, w);
    EXPECT_EQ(after.height, h);
    EXPECT_TRUE(allOpaqueBlack(after)) << w << " x " << h;
  }
  drawWhite();
  std::shared_ptr<GfxSurface> held;
  ASSERT_EQ(d.getBackBuffer(0, held), GFX_OK);
  GfxPresentParameters p = windowed(8, 4);
  ASSERT_EQ(d.reset(p), GFX_OK);
  EXPECT_TRUE(allOpaqueBlack(k.backBuffer()));
  GfxSurfaceDesc desc;
  held->getDesc(desc);
  EXPECT_EQ(desc.width, 20u);
  GfxLockedRect r;
  ASSERT_EQ(held->lockRect(r, nullptr, GFXLOCK_READONLY), GFX_OK);
  uint32_t px = 0;
  std::memcpy(&px, static_cast<const char*>(r.bits) + 9 * r.pitch + 19 * 4, 4);
  EXPECT_EQ(px & 0x00FFFFFFu, 0x00FFFFFFu);
  held->unlockRect();
}

TEST(GfxDevice, BackBufferReadsAsTopDownBgra) {
  Kit k(8, 4);
  GfxDevice& d = k.device();
  k.engineStates(false);
  k.pixelSpace();
  k.clear(0xFF000000);
  d.setTexture(0, nullptr);
  k.draw(GfxPrimitiveType::PointList, {vtx(0, 0, 0xFF112233), vtx(7, 3, 0x80445566)}, 2);

  std::shared_ptr<GfxSurface> back;
  ASSERT_EQ(d.getBackBuffer(0, back), GFX_OK);
  GfxSurfaceDesc desc;
  back->getDesc(desc);
  EXPECT_EQ(desc.format, GfxFormat::X8R8G8B8);
  GfxLockedRect r;
  ASSERT_EQ(back->lockRect(r, nullptr, GFXLOCK_READONLY), GFX_OK);
  const auto* bytes = static_cast<const unsigned char*>(r.bits);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{0x33, 0x22, 0x11, 0xFF}));
  const unsigned char* last = bytes + 3 * r.pitch + 7 * 4;
  // 0x80445566 blended over opaque black; alpha 128 x 128 / 255 + 255 x 127 / 255.
  EXPECT_EQ(std::vector<unsigned char>(last, last + 4), (std::vector<unsigned char>{0x33, 0x2B, 0x22, 0xBF}));
  EXPECT_EQ(back->lockRect(r, nullptr, 0), GFXERR_INVALIDCALL);  // one lock at a time
  back->unlockRect();

  // Copied into an A8R8G8B8 surface, the back buffer's alpha reads as opaque.
  std::shared_ptr<GfxSurface> copy;
  ASSERT_EQ(d.createImageSurface(8, 4, GfxFormat::A8R8G8B8, copy), GFX_OK);
  ASSERT_EQ(gfxLoadSurfaceFromSurface(*copy, nullptr, *back, nullptr), GFX_OK);
  ASSERT_EQ(copy->lockRect(r, nullptr, GFXLOCK_READONLY), GFX_OK);
  uint32_t px;
  std::memcpy(&px, static_cast<const char*>(r.bits) + 3 * r.pitch + 7 * 4, 4);
  EXPECT_EQ(px, 0xFF222B33u);
  copy->unlockRect();
}

TEST(GfxDevice, AlphaTestWritesOnlyAlphasAboveTheReference) {
  Kit k(8, 1);
  GfxDevice& d = k.device();
  k.engineStates(false);
  k.pixelSpace();
  d.setRenderState(GfxRenderState::AlphaBlendEnable, 0);
  d.setTexture(0, nullptr);
  auto drawPoints = [&]() {
    k.clear(0xFF000000);
    k.draw(GfxPrimitiveType::PointList,
           {vtx(0, 0, 0x00FFFFFF), vtx(1, 0, 0x01FFFFFF), vtx(2, 0, 0x80FFFFFF), vtx(3, 0, 0x81FFFFFF)}, 4);
    const TgaImage img = k.backBuffer();
    std::string lit;
    for (uint32_t x = 0; x < 4; ++x) lit += img.at(x, 0) == 0xFF000000 ? '.' : '#';
    return lit;
  };
  EXPECT_EQ(drawPoints(), ".###");
  d.setRenderState(GfxRenderState::AlphaRef, 0x80);
  EXPECT_EQ(drawPoints(), "...#");
  d.setRenderState(GfxRenderState::AlphaFunc, GfxCmp::GreaterEqual);
  EXPECT_EQ(drawPoints(), "..##");
  d.setRenderState(GfxRenderState::AlphaFunc, GfxCmp::Never);
  EXPECT_EQ(drawPoints(), "....");
  d.setRenderState(GfxRenderState::AlphaTestEnable, 0);
  EXPECT_EQ(drawPoints(), "####");
}

TEST(GfxDevice, ValidationAcceptsTheEngineStatesAndNamesWhatItCannotDraw) {
  Kit k(4, 4);
  GfxDevice& d = k.device();
  uint32_t passes = 0;
  EXPECT_EQ(d.validateDevice(passes), GFXERR_CONFLICTINGRENDERSTATE);  // lighting and culling are on
  k.engineStates(true);
  EXPECT_EQ(d.validateDevice(passes), GFX_OK);
  EXPECT_EQ(passes, 1u);
  struct {
    GfxTextureStageState state;
    uint32_t value;
    GfxResult result;
  } stages[] = {
      {GfxTextureStageState::ColorArg2, GfxTextureArg::Diffuse, GFXERR_UNSUPPORTEDCOLORARG},
      {GfxTextureStageState::ColorOp, 7, GFXERR_UNSUPPORTEDCOLOROPERATION},
      {GfxTextureStageState::AlphaArg1, GfxTextureArg::TFactor, GFXERR_UNSUPPORTEDALPHAARG},
      {GfxTextureStageState::AlphaOp, GfxTextureOp::Disable, GFXERR_UNSUPPORTEDALPHAOPERATION},
      {GfxTextureStageState::MagFilter, 3, GFXERR_UNSUPPORTEDTEXTUREFILTER},
      {GfxTextureStageState::AddressU, GfxTextureAddress::Clamp, GFXERR_CONFLICTINGRENDERSTATE},
  };
  for (const auto& s : stages) {
    k.engineStates(true);
    d.setTextureStageState(0, s.state, s.value);
    EXPECT_EQ(d.validateDevice(passes), s.result) << int(s.state);
  }
  k.engineStates(true);
  d.setRenderState(GfxRenderState::DestBlend, GfxBlend::One);
  EXPECT_EQ(d.validateDevice(passes), GFXERR_CONFLICTINGRENDERSTATE);
}

TEST(GfxDevice, RefusesCallsOutsideWhatItOffers) {
  Kit k(16, 16);
  GfxDevice& d = k.device();
  std::shared_ptr<GfxTexture> tex;
  EXPECT_EQ(d.createTexture(100, 64, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, tex), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.createTexture(64, 64, 1, 0, GfxFormat::R5G6B5, GfxPool::Managed, tex), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.createTexture(8192, 64, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, tex), GFXERR_INVALIDCALL);
  ASSERT_EQ(gfxCreateTexture(d, 100, 60, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, tex), GFX_OK);
  GfxSurfaceDesc desc;
  tex->getLevelDesc(0, desc);
  EXPECT_EQ(desc.width, 128u);
  EXPECT_EQ(desc.height, 64u);

  EXPECT_EQ(d.clear(0, nullptr, GFXCLEAR_TARGET | GFXCLEAR_ZBUFFER, 0, 1.0f, 0), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.setViewport(GfxViewport{8, 8, 9, 4, 0, 1}), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.setVertexShader(0x152), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.setTextureStageState(1, GfxTextureStageState::ColorOp, GfxTextureOp::Disable), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.drawPrimitive(GfxPrimitiveType::TriangleList, 0, 1), GFXERR_INVALIDCALL);  // no stream

  k.engineStates(false);
  EXPECT_EQ(k.draw(GfxPrimitiveType::TriangleList, {vtx(0, 0), vtx(1, 0), vtx(0, 1), vtx(1, 1)}, 1), GFX_OK);
  EXPECT_EQ(d.drawPrimitive(GfxPrimitiveType::TriangleList, 0, 2), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.drawPrimitive(GfxPrimitiveType::TriangleStrip, 1, 2), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.drawPrimitive(GfxPrimitiveType::TriangleStrip, 0, 2), GFX_OK);
  EXPECT_EQ(d.drawPrimitive(GfxPrimitiveType(9), 0, 1), GFXERR_INVALIDCALL);

  EXPECT_EQ(d.beginScene(), GFX_OK);
  EXPECT_EQ(d.beginScene(), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.present(), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.endScene(), GFX_OK);
  EXPECT_EQ(d.endScene(), GFXERR_INVALIDCALL);
  EXPECT_EQ(d.present(), GFX_OK);
}

TEST(GfxDevice, CountsTextureMemory) {
  Kit k(4, 4);
  GfxDevice& d = k.device();
  const uint32_t start = d.getAvailableTextureMem();
  EXPECT_GT(start, 64u << 20);
  std::shared_ptr<GfxTexture> tex;
  ASSERT_EQ(d.createTexture(256, 128, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, tex), GFX_OK);
  EXPECT_EQ(d.getAvailableTextureMem(), start - 256 * 128 * 4);
  tex.reset();
  EXPECT_EQ(d.getAvailableTextureMem(), start);
}

TEST(Gfx, AdapterFactsComeFromTheTestHookOrASynthesisedAdapter) {
  EXPECT_EQ(Gfx::create(219), nullptr);

  GfxAdapterFacts facts;
  facts.modes = {{800, 600, 60, GfxFormat::X8R8G8B8}, {1280, 1024, 75, GfxFormat::R5G6B5}};
  facts.desktop = {1280, 1024, 75, GfxFormat::X8R8G8B8};
  facts.hasWorkArea = true;
  facts.workArea = {0, 0, 1280, 994};
  gfxSetTestAdapter(&facts);
  auto gfx = Gfx::create(GFX_SDK_VERSION);
  gfxSetTestAdapter(nullptr);
  ASSERT_TRUE(gfx);
  ASSERT_EQ(gfx->getAdapterModeCount(), 2u);
  GfxDisplayMode m;
  ASSERT_EQ(gfx->enumAdapterModes(1, m), GFX_OK);
  EXPECT_EQ(m.width, 1280u);
  EXPECT_EQ(m.refreshRate, 75u);
  EXPECT_EQ(m.format, GfxFormat::R5G6B5);
  EXPECT_EQ(gfx->enumAdapterModes(2, m), GFXERR_INVALIDCALL);
  ASSERT_EQ(gfx->getAdapterDisplayMode(m), GFX_OK);
  EXPECT_EQ(m.height, 1024u);
  GfxRect work;
  ASSERT_TRUE(gfx->getWorkArea(work));
  EXPECT_EQ(work.bottom, 994);

  // Without the hook and without SDL's video, the synthesised adapter.
  auto plain = Gfx::create(GFX_SDK_VERSION);
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->getAdapterDisplayMode(m), GFX_OK);
  EXPECT_EQ(m.width, 1920u);
  EXPECT_EQ(m.format, GfxFormat::X8R8G8B8);
  EXPECT_GE(plain->getAdapterModeCount(), 5u);
  GfxAdapterIdentifier id;
  ASSERT_EQ(plain->getAdapterIdentifier(GFXENUM_NO_WHQL_LEVEL, id), GFX_OK);
  EXPECT_FALSE(id.driver.empty());
  EXPECT_FALSE(id.description.empty());
}

TEST(Gfx, CreatesOnlyHalDevicesWithOneKindOfVertexProcessing) {
  auto gfx = Gfx::create(GFX_SDK_VERSION);
  ASSERT_TRUE(gfx);
  std::unique_ptr<GfxDevice> device;
  GfxPresentParameters p = windowed(64, 32);
  EXPECT_EQ(gfx->createDevice(GfxDeviceType::Ref, nullptr, GFXCREATE_SOFTWARE_VERTEXPROCESSING, p, device),
            GFXERR_NOTAVAILABLE);
  EXPECT_EQ(gfx->createDevice(GfxDeviceType::Hal, nullptr,
                              GFXCREATE_SOFTWARE_VERTEXPROCESSING | GFXCREATE_HARDWARE_VERTEXPROCESSING, p, device),
            GFXERR_INVALIDCALL);
  p.enableAutoDepthStencil = true;
  EXPECT_EQ(gfx->createDevice(GfxDeviceType::Hal, nullptr, GFXCREATE_HARDWARE_VERTEXPROCESSING, p, device),
            GFXERR_INVALIDCALL);
  EXPECT_FALSE(device);
  p = windowed(64, 32);
  EXPECT_EQ(gfx->createDevice(GfxDeviceType::Hal, nullptr, GFXCREATE_HARDWARE_VERTEXPROCESSING, p, device), GFX_OK);
  ASSERT_TRUE(device);

  GfxCaps caps;
  EXPECT_EQ(gfx->getDeviceCaps(GfxDeviceType::Ref, caps), GFXERR_NOTAVAILABLE);
  ASSERT_EQ(gfx->getDeviceCaps(GfxDeviceType::Hal, caps), GFX_OK);
  EXPECT_EQ(caps.DeviceType, GfxDeviceType::Hal);
  EXPECT_TRUE(caps.TextureCaps & GFXPTEXTURECAPS_POW2);
  EXPECT_EQ(caps.MaxTextureBlendStages, 1u);
  EXPECT_GE(caps.MaxTextureWidth, 2048u);
}

TEST(GfxCaps, FlagNamesOfEveryFieldInTheReportsOrder) {
  const std::pair<const char*, size_t> fields[] = {
      {"Caps", 1},           {"Caps2", 4},         {"PresentationIntervals", 5}, {"CursorCaps", 2},
      {"DevCaps", 18},       {"PrimitiveMiscCaps", 10}, {"RasterCaps", 16},       {"ZCmpCaps", 8},
      {"SrcBlendCaps", 13},  {"DestBlendCaps", 13}, {"AlphaCmpCaps", 8},         {"ShadeCaps", 4},
      {"TextureCaps", 15},   {"TextureFilterCaps", 10}, {"CubeTextureFilterCaps", 10},
      {"VolumeTextureFilterCaps", 10}, {"TextureAddressCaps", 6}, {"VolumeTextureAddressCaps", 6},
      {"LineCaps", 5},       {"StencilCaps", 8},   {"FVFCaps", 2},              {"TextureOpCaps", 26},
      {"VertexProcessingCaps", 7}};
  for (const auto& [field, count] : fields) {
    const GfxFlagNames names = gfxCapsFlagNames(field);
    ASSERT_EQ(names.count, count) << field;
    std::set<uint32_t> values;
    for (size_t i = 0; i < names.count; ++i) {
      EXPECT_EQ(std::string(names.items[i].name).rfind("D3D", 0), 0u) << names.items[i].name;
      EXPECT_NE(names.items[i].value, 0u) << names.items[i].name;
      values.insert(names.items[i].value);
    }
    EXPECT_EQ(values.size(), count) << field << " has two names for one flag";
  }
  const GfxFlagNames dev = gfxCapsFlagNames("DevCaps");
  EXPECT_STREQ(dev.items[0].name, "D3DDEVCAPS_CANBLTSYSTONONLOCAL");
  EXPECT_STREQ(dev.items[6].name, "D3DDEVCAPS_HWTRANSFORMANDLIGHT");
  EXPECT_EQ(dev.items[6].value, 0x00010000u);
  EXPECT_STREQ(gfxCapsFlagNames("PresentationIntervals").items[0].name, "D3DPRESENT_INTERVAL_IMMEDIATE");
  EXPECT_EQ(gfxCapsFlagNames("MaxTextureWidth").count, 0u);
  EXPECT_EQ(gfxCapsFlagNames(nullptr).count, 0u);
  const GfxFlagNames types = gfxDeviceTypeNames();
  ASSERT_EQ(types.count, 3u);
  EXPECT_STREQ(types.items[0].name, "D3DDEVTYPE_HAL");
  EXPECT_EQ(types.items[0].value, uint32_t(GfxDeviceType::Hal));
}

} // namespace

}  // namespace GfxDeviceTest
