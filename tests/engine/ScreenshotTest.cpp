// The engine's frame with the graphics service: its begin and present steps,
// the screenshots it takes and the crash picture.

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstring>
#include <regex>

#include "base/ErrorManager.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "gfx/MemoryImageFile.h"
#include "input/QelInput.h"
#include "support/gfx/GraphicsFixture.h"
#include "support/gfx/ImageFiles.h"
#include "support/TgaImage.h"

namespace ScreenshotTest {

namespace {

using GraphicsTest = graphicstest::GraphicsFixture<Qel>;
using graphicstest::loadBmp;
using graphicstest::readBytes;

constexpr int kKeyF9 = 0x43;
constexpr int kKeyRightShift = 0x36;

// A JPEG decoded to opaque pixels, rows from the top.
bool loadJpeg(const std::string& path, TgaImage& out) {
  const std::string b = readBytes(path);
  if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(b.data()), static_cast<unsigned long>(b.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = info.output_width;
  out.height = info.output_height;
  out.pixels.resize(size_t(out.width) * out.height);
  std::vector<JSAMPLE> row(size_t(out.width) * 3);
  while (info.output_scanline < info.output_height) {
    const uint32_t y = info.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (uint32_t x = 0; x < out.width; ++x)
      out.pixels[size_t(y) * out.width + x] = 0xFF000000u | uint32_t(row[3 * x]) << 16 |
                                              uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// The screens of a test: objects drawn as textured quads the way the engine's
// drawing code draws them, the object's colour going in as texture factor.
// Its tick can hold F9 and the right Shift key down.
struct ScreenProbe : Context {
  struct Object {
    float x0, y0, x1, y1;  // in the viewport, -1 to 1, y upward
    uint32_t colour;
  };

  void doTick(double, double) override {
    QelInput& input = *qel->pQelInput;
    input.keyState[kKeyF9] = bHoldF9 ? 0x80 : 0;
    input.keyState[kKeyRightShift] = bHoldRightShift ? 0x80 : 0;
  }
  void doRender() override {
    ++renders;
    QelGraphics& g = *qel->pQelGraphics;
    plat::GfxDevice& d = *g.dxDevice;
    if (!white) {
      plat::gfxCreateTexture(d, 1, 1, 1, 0, plat::GfxFormat::A8R8G8B8, plat::GfxPool::Managed, white);
      plat::GfxLockedRect r;
      white->lockRect(0, r, nullptr, 0);
      *static_cast<uint32_t*>(r.bits) = 0xFFFFFFFFu;
      white->unlockRect(0);
    }
    if (background) g.clear(background);
    // The objects are given in the viewport's own coordinates: no transform,
    // whatever an earlier drawer (the console's screen) left set.
    for (plat::GfxTransform t : {plat::GfxTransform::World, plat::GfxTransform::View, plat::GfxTransform::Projection})
      d.setTransform(t, plat::GfxMatrix{});
    d.setTexture(0, white);
    for (const Object& o : objects) {
      d.setRenderState(plat::GfxRenderState::TextureFactor, g.getTextureFactor(o.colour));
      const plat::GfxVertex v[4] = {{o.x0, o.y0, 0.5f, 0xFFFFFFFF, 0, 0},
                                    {o.x1, o.y0, 0.5f, 0xFFFFFFFF, 1, 0},
                                    {o.x0, o.y1, 0.5f, 0xFFFFFFFF, 0, 1},
                                    {o.x1, o.y1, 0.5f, 0xFFFFFFFF, 1, 1}};
      std::shared_ptr<plat::GfxVertexBuffer> vb;
      d.createVertexBuffer(sizeof v, plat::GFXUSAGE_WRITEONLY, plat::GFXFVF_VERTEX, plat::GfxPool::Managed, vb);
      void* bytes = nullptr;
      vb->lock(0, 0, &bytes, 0);
      std::memcpy(bytes, v, sizeof v);
      vb->unlock();
      d.setStreamSource(0, vb, sizeof(plat::GfxVertex));
      d.drawPrimitive(plat::GfxPrimitiveType::TriangleStrip, 0, 2);
    }
    d.setTexture(0, nullptr);
  }

  std::vector<Object> objects;
  uint32_t background = 0;
  bool bHoldF9 = false;
  bool bHoldRightShift = false;
  int renders = 0;
  std::shared_ptr<plat::GfxTexture> white;
};

class ScreenshotTest : public GraphicsTest {
 protected:
  // Full screen 1024 x 768: the viewport is (0,77)-(1024,691) between bars.
  void SetUp() override {
    GraphicsTest::SetUp();
    writeGraphicsConfig("videoModeWidth=1024\r\nvideoModeHeight=768\r\n");
    build();
    // The left quarter opaque green, the third quarter white at half alpha.
    screen.objects = {{-1.0f, -1.0f, -0.5f, 1.0f, 0xFF00FF00u}, {0.0f, -1.0f, 0.5f, 1.0f, 0x80FFFFFFu}};
  }

  TgaImage backBuffer() {
    std::unique_ptr<MemoryImageFile> image = graphics().grabBackBuffer();
    TgaImage out;
    out.width = uint32_t(image->width);
    out.height = uint32_t(image->height);
    out.pixels.assign(image->pImageData, image->pImageData + size_t(out.width) * out.height);
    return out;
  }

  // The screenshots in the data folder, by name.
  std::vector<std::string> screenshots(const char* extension) {
    std::vector<std::string> names;
    const std::regex form(std::string(R"(ZK5 \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d \d+\.\d{3}\.)") + extension);
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
      const std::string name = entry.path().filename().string();
      if (std::regex_match(name, form)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  ScreenProbe screen;
};

TEST_F(ScreenshotTest, TheFrameClearsTheBarsAndPresentsTheViewport) {
  screen.background = 0xFF0000FFu;
  engine->frame(&screen);
  TgaImage frame = backBuffer();
  EXPECT_EQ(frame.at(512, 10), 0xFF000000u) << "top bar";
  EXPECT_EQ(frame.at(512, 700), 0xFF000000u) << "bottom bar";
  EXPECT_EQ(frame.at(900, 77), 0xFF0000FFu) << "the viewport's first row";
  EXPECT_EQ(frame.at(900, 690), 0xFF0000FFu) << "its last row";
  EXPECT_EQ(frame.at(128, 384), 0xFF00FF00u);

  // While the debug lock is open the bars are red.
  engine->bDebugLocked = false;
  engine->frame(&screen);
  frame = backBuffer();
  EXPECT_EQ(frame.at(512, 10), 0xFFFF0000u);
  EXPECT_EQ(frame.at(900, 400), 0xFF0000FFu);
}

TEST_F(ScreenshotTest, F9WritesOneBitmapPerPressNamedByTimeWithTheFramesPixels) {
  screen.bHoldF9 = true;
  FakeClock::advance(1.0);
  engine->frame(&screen);
  const TgaImage frame = backBuffer();
  std::vector<std::string> shots = screenshots("bmp");
  ASSERT_EQ(shots.size(), 1u);
  TgaImage written;
  ASSERT_TRUE(loadBmp(data.path() + shots[0], written));
  EXPECT_EQ(written.width, 1024u);
  EXPECT_EQ(written.height, 768u);
  TgaImage expected = frame;
  for (uint32_t& p : expected.pixels) p |= 0xFF000000u;
  EXPECT_TRUE(written.pixels == expected.pixels);
  EXPECT_EQ(written.at(640, 384), 0xFF808080u) << "half-transparent white over black";

  // Held down: no more; released and pressed again: another.
  FakeClock::advance(1.0);
  engine->frame(&screen);
  screen.bHoldF9 = false;
  FakeClock::advance(1.0);
  engine->frame(&screen);
  EXPECT_EQ(screenshots("bmp").size(), 1u);
  screen.bHoldF9 = true;
  FakeClock::advance(1.0);
  engine->frame(&screen);
  EXPECT_EQ(screenshots("bmp").size(), 2u);
  EXPECT_TRUE(screenshots("tga").empty());
}

TEST_F(ScreenshotTest, RightShiftWithF9WritesATargaWhoseAlphaIsTheFramesCoverage) {
  screen.bHoldF9 = true;
  screen.bHoldRightShift = true;
  FakeClock::advance(2.0);
  engine->frame(&screen);
  EXPECT_EQ(screen.renders, 2) << "the frame, then its alpha pass";
  EXPECT_FALSE(graphics().bRenderingAlphaMask);
  const std::vector<std::string> shots = screenshots("tga");
  ASSERT_EQ(shots.size(), 1u);
  TgaImage written;
  ASSERT_TRUE(written.load(data.path() + shots[0]));
  ASSERT_EQ(written.width, 1024u);
  EXPECT_EQ(written.at(900, 384), 0x00000000u) << "nothing drawn";
  EXPECT_EQ(written.at(512, 10), 0x00000000u) << "the bar";
  EXPECT_EQ(written.at(128, 384), 0xFF00FF00u) << "opaque";
  // A white object at half alpha over black: colour 128 divided by its
  // coverage 128 gives white again, the alpha keeps the object's.
  EXPECT_EQ(written.at(640, 384), 0x80FFFFFFu);

  // The frame presents the mask picture; the next frame is normal again.
  EXPECT_EQ(backBuffer().at(640, 384), 0xFF808080u);
  EXPECT_EQ(backBuffer().at(128, 384), 0xFFFFFFFFu);
  screen.bHoldF9 = false;
  engine->frame(&screen);
  EXPECT_EQ(backBuffer().at(128, 384), 0xFF00FF00u);
}

TEST_F(ScreenshotTest, TheFileTypeIsTheNamesFinalExtension) {
  engine->frame(&screen);
  const std::string folder = data.path() + "shots.tga";
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    const char* magic;  // the file's first bytes; nullptr when none is written
  } cases[] = {
      {"shots.tga/picture.jpg", "\xFF\xD8\xFF"},
      {"shots.tga/picture.bmp", "BM"},
      {"picture.tga.txt", nullptr},
      {"picture.BMP", nullptr},
      {"picture", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = data.path() + c.name;
    graphics().saveScreenshot(&screen, fromUtf8(path));
    if (!c.magic) {
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    EXPECT_EQ(readBytes(path).rfind(c.magic, 0), 0u);
  }
  TgaImage jpeg;
  ASSERT_TRUE(loadJpeg(data.path() + "shots.tga/picture.jpg", jpeg));
  EXPECT_EQ(jpeg.width, 1024u);
  EXPECT_TRUE(near(jpeg.at(128, 384), 0xFF00FF00u, 8));

  // Taken outside a frame, the alpha pass leaves no scene open behind it.
  graphics().saveScreenshot(&screen, fromUtf8(data.path() + "picture.tga"));
  TgaImage tga;
  EXPECT_TRUE(tga.load(data.path() + "picture.tga"));
  EXPECT_EQ(tga.at(128, 384), 0xFF00FF00u);
  mark("-- next frame");
  engine->frame(&screen);
  for (const std::string& line : linesSince("-- next frame"))
    EXPECT_EQ(line.find("Present failed"), std::string::npos) << line;
  EXPECT_EQ(backBuffer().at(128, 384), 0xFF00FF00u);
}

TEST_F(ScreenshotTest, TheFatalErrorsStepSavesTheCrashPictureAndLeavesFullScreen) {
  screen.background = 0xFF2040C0u;
  engine->frame(&screen);
  ASSERT_TRUE(graphics().bFullScreen);
  mark("-- fatal");
  QelGraphics::onFatalError();
  EXPECT_FALSE(graphics().bFullScreen);
  EXPECT_EQ(graphics().dxDevice, nullptr);
  EXPECT_EQ(graphics().dxD3D, nullptr);
  const std::vector<std::string> lines = linesSince("-- fatal");
  EXPECT_EQ(firstMissingInOrder(lines, {"QelGraphics::calcClosestMatchParameters(): Requested mode 1024x768, windowed "
                                        "D3DFMT_X8R8G8B8 (32bpp).",
                                        "QelGraphics::restorePresentation(): dxDevice->Reset() returned S_OK."}),
            "");

  TgaImage picture;
  ASSERT_TRUE(loadJpeg(toUtf8(getCrashScreenshotPath()), picture));
  EXPECT_EQ(picture.width, 1024u);
  EXPECT_EQ(picture.height, 768u);
  EXPECT_TRUE(near(picture.at(900, 384), 0xFF2040C0u, 8)) << std::hex << picture.at(900, 384);
  EXPECT_TRUE(near(picture.at(128, 384), 0xFF00FF00u, 8)) << std::hex << picture.at(128, 384);
  EXPECT_TRUE(near(picture.at(512, 20), 0xFF000000u, 8));

  // Without a device there is nothing to save, and the step does nothing again.
  std::filesystem::remove(toUtf8(getCrashScreenshotPath()));
  graphics().saveScreenshot(nullptr, getCrashScreenshotPath());
  EXPECT_FALSE(std::filesystem::exists(toUtf8(getCrashScreenshotPath())));
  engine.reset();
  QelGraphics::onFatalError();
}

} // namespace

}  // namespace ScreenshotTest
