// Pictures written as Targa and bitmap files, read back; a file that cannot be
// written.

#include <gtest/gtest.h>

#include "gfx/MemoryImageFile.h"
#include "support/gfx/GraphicsFixture.h"
#include "support/gfx/ImageFiles.h"
#include "support/TgaImage.h"

namespace ImageWriteTest {

namespace {

using graphicstest::GraphicsTest;
using graphicstest::loadBmp;
using graphicstest::readBytes;

TEST_F(GraphicsTest, ImagesWrittenAsTargaAndBitmapReadBackTheSame) {
  build();
  // Width 5: bitmap rows of 15 bytes and one of padding.
  MemoryImageFile image(5, 2);
  const uint32_t pixels[10] = {0xFF102030u, 0x80405060u, 0x00708090u, 0x12345678u, 0xFFFFFFFFu,
                               0x01020304u, 0xFEDCBA98u, 0x7F7F7F7Fu, 0x00000000u, 0xFF000001u};
  std::copy(std::begin(pixels), std::end(pixels), image.pImageData);
  image.saveTGA(fromUtf8(data.path() + "a.tga"));
  image.saveBMP(fromUtf8(data.path() + "a.bmp"));
  TgaImage tga, bmp;
  ASSERT_TRUE(tga.load(data.path() + "a.tga"));
  ASSERT_TRUE(loadBmp(data.path() + "a.bmp", bmp));
  EXPECT_EQ(readBytes(data.path() + "a.bmp").size(), 54u + 2 * 16);
  EXPECT_EQ(readBytes(data.path() + "a.tga")[17], '\x08') << "eight alpha bits, rows from the bottom";
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(tga.pixels[size_t(k)], pixels[k]) << k;
    EXPECT_EQ(bmp.pixels[size_t(k)], pixels[k] | 0xFF000000u) << k;
  }

  // A file that cannot be written is logged, not reported as done.
  mark("-- unwritable");
  image.saveBMP(fromUtf8(data.path() + "missing/a.bmp"));
  const std::vector<std::string> lines = linesSince("-- unwritable");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("writeWholeFile(): Could not write " + data.path() + "missing/a.bmp (errno ",
                           0),
            0u)
      << lines[1];
}

} // namespace

}  // namespace ImageWriteTest
