// Pictures in memory: TGA, BMP and JPEG files read and written, the format
// chosen by the final extension, refused files, halving, error diffusion,
// copying and clearing rectangles, purging and the resident byte count.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "gfx/MemoryImageFile.h"
#include "object/QelMode.h"
#include "PictureTestKit.h"

namespace MemoryImageFileTest {

namespace {

using namespace picturetest;

using MemoryImageFileTest = PictureFileTest;
using MemoryImageFileDeathTest = PictureFileTest;

// k counts bytes from the low end of the pixel: 0 is blue, 1 green, 2 red and 3 alpha. For p =
// 0xFFC02010 and k = 2 the shift by 16 leaves 0xFFC0, and the cast keeps 0xC0.
uint8_t channel(uint32_t p, int k) { return uint8_t(p >> (8 * k)); }

// A small image made in memory with the given pixels.
std::unique_ptr<MemoryImageFile> made(int w, int h, const std::vector<uint32_t>& pixels) {
  // The constructor must provide room for w * h pixels, because the copy below writes
  // pixels.size() values without checking them against the image. Pass exactly w * h values, top
  // row first.
  auto image = std::make_unique<MemoryImageFile>(w, h);
  std::copy(pixels.begin(), pixels.end(), image->pImageData);
  return image;
}

// A grey JPEG of w x h encoded with libjpeg.
Bytes greyJpeg(int w, int h) {
  // The error manager has to be in place before jpeg_create_compress, since libjpeg reports
  // failures through it even while creating the object.
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null pointer and size 0, libjpeg allocates the output buffer itself and may replace it
  // as it grows. The caller then owns it and has to release it with free.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  // The defaults depend on in_color_space, so it must be set first. Here they give a file with a
  // single component, which the decoder is expected to turn down.
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w), 0x80);
  // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row buffer serves
  // the whole height, as the picture is one flat grey.
  while (c.next_scanline < c.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  // Finishing flushes the last bytes and stores the final address and length in out and size, so
  // both may be read only after it. Destroying the compressor does not release that buffer, hence
  // the copy and the free that follow.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

TEST_F(MemoryImageFileTest, ATgaWrittenAndReadBackKeepsEveryPixelWithItsAlpha) {
  const auto pixels = pattern(3, 2, true);
  auto image = made(3, 2, pixels);
  ASSERT_TRUE(image->saveTGA(u"out.tga"));

  // The engine's file has the layout of the format: an 18-byte header, rows from the bottom.
  EXPECT_EQ(readFile("out.tga"), tgaBytes(3, 2, pixels));

  MemoryImageFile back(u"out.tga", 0);
  EXPECT_TRUE(back.bHasAlpha);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(pixelsOf(back), pixels);
  EXPECT_FALSE(back.block.data) << "the file's bytes are released after decoding";
}

TEST_F(MemoryImageFileTest, ATgaImageIdFieldMovesTheFirstRowBack) {
  const auto pixels = pattern(2, 2);
  // The last argument puts 5 id bytes behind the 18-byte header, so the pixels start at 18 + 5 =
  // 23. Rows are stored from the bottom, so pixels[2], the start of the second row, comes first
  // there.
  const Bytes b = tgaBytes(2, 2, pixels, 5);
  ASSERT_EQ(get32(b, 23), pixels[2]) << "the bottom row's first pixel is at offset 23";
  writeFile("id.tga", b);
  MemoryImageFile image(u"id.tga", 0);
  EXPECT_EQ(pixelsOf(image), pixels);
}

TEST_F(MemoryImageFileTest, ABmpOfWidthFiveHasPaddedRowsAndReadsBackOpaque) {
  const auto pixels = pattern(5, 3, true);
  auto image = made(5, 3, pixels);
  ASSERT_TRUE(image->saveBMP(u"out.bmp"));
  const Bytes b = readFile("out.bmp");
  // Three bytes per pixel make 5 * 3 = 15 bytes, rounded up to a multiple of four: 16. With the 54
  // bytes of headers the file has 54 + 48 = 102 bytes.
  ASSERT_EQ(b.size(), 54u + 16u * 3u) << "rows of 15 bytes and one byte of padding";
  EXPECT_EQ(b, bmpBytes(5, 3, pixels));
  EXPECT_EQ(get32(b, 2), b.size());
  for (int r = 0; r < 3; ++r) EXPECT_EQ(b[54 + 16 * r + 15], 0) << "padding of row " << r;

  MemoryImageFile back(u"out.bmp", 0);
  EXPECT_FALSE(back.bHasAlpha);
  ASSERT_EQ(back.width, 5);
  ASSERT_EQ(back.height, 3);
  // The 24-bit rows hold no alpha, so the varied alpha of the pattern is lost and reads back as
  // 0xFF, while the colours must match exactly.
  for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(back.pImageData[i], pixels[i] | 0xFF000000u) << i;
}

TEST_F(MemoryImageFileTest, AJpegDecodesFromItsBytesInMemory) {
  // Two flat halves, red and blue, survive the lossy round trip nearly unchanged.
  std::vector<uint32_t> pixels(16 * 8);
  // The colours meet at x = 8, on a block boundary, so no 8 x 8 block of full-resolution samples
  // contains both.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) pixels[size_t(y * 16 + x)] = x < 8 ? 0xFFC02010u : 0xFF1030E0u;
  auto image = made(16, 8, pixels);
  ASSERT_TRUE(image->saveJPG(95, u"out.jpg"));
  const Bytes b = readFile("out.jpg");
  ASSERT_GT(b.size(), 4u);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xD8);

  // An image of 0 x 0 serves as an empty receiver; decode gives it its size and pixels.
  MemoryImageFile decoded(0, 0);
  UString problem;
  ASSERT_EQ(decoded.decode(MemoryImageFile::Format::JPG, b.data(), uint32_t(b.size()), problem),
            MemoryImageFile::DecodeResult::Ok)
      << toUtf8(problem);
  EXPECT_FALSE(decoded.bHasAlpha);
  ASSERT_EQ(decoded.width, 16);
  ASSERT_EQ(decoded.height, 8);
  // The sampled columns leave out 7 and 8 beside the colour edge, where upsampled chroma may mix
  // the two halves. The tolerance of 6 allows for the rounding of lossy coding.
  for (int y = 0; y < 8; ++y)
    for (int x : {1, 6, 9, 14}) {
      const uint32_t got = decoded.pImageData[y * 16 + x], want = pixels[size_t(y * 16 + x)];
      EXPECT_EQ(got >> 24, 0xFFu);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(channel(got, k), channel(want, k), 6) << x << "," << y;
    }

  // Through the file, and with the header only: the size without pixels.
  MemoryImageFile file(u"out.jpg", 0);
  EXPECT_EQ(file.width, 16);
  EXPECT_EQ(pixelsOf(file), pixelsOf(decoded));
  MemoryImageFile header(u"out.jpg", MemoryImageFile::FLAG_HEADER_ONLY);
  EXPECT_EQ(header.width, 16);
  EXPECT_EQ(header.height, 8);
  EXPECT_EQ(header.pImageData, nullptr);
}

TEST_F(MemoryImageFileTest, TheFinalExtensionDecidesTheFormat) {
  using F = MemoryImageFile::Format;
  const struct {
    const char16_t* name;
    F format;
  } cases[] = {
      {u"a.tga", F::TGA},         {u"a.bmp", F::BMP},          {u"a.jpg", F::JPG},
      {u"pics.tga/a.jpg", F::JPG}, {u"a.bmp.tga", F::TGA},      {u"x.jpg.bmp", F::BMP},
      {u"a.tga.ini", F::Unknown}, {u"a.JPG", F::Unknown},      {u"tga", F::Unknown},
  };
  // The match is case-sensitive and needs a dot: "a.JPG" and plain "tga" are Unknown. A known
  // extension further left does not count, so "a.tga.ini" is Unknown too.
  for (const auto& c : cases) EXPECT_EQ(MemoryImageFile::formatOf(c.name), c.format) << toUtf8(c.name);

  // A JPEG in a folder whose name holds ".tga" is read as a JPEG.
  auto image = made(8, 8, std::vector<uint32_t>(64, 0xFF808080u));
  std::filesystem::create_directories("sheets.tga");
  ASSERT_TRUE(image->saveJPG(90, u"sheets.tga/photo.jpg"));
  MemoryImageFile photo(u"sheets.tga/photo.jpg", 0);
  // A TGA sets bHasAlpha, so false here shows that the JPEG reader was chosen in spite of the
  // folder's name.
  EXPECT_FALSE(photo.bHasAlpha);
  EXPECT_EQ(photo.width, 8);
}

TEST_F(MemoryImageFileTest, DeferredPicturesAreOnlyVerifiedUntilUnpurged) {
  const auto pixels = pattern(4, 4, true);
  writeFile("late.tga", tgaBytes(4, 4, pixels));
  // The counter is shared by all images in the process, so the checks compare against its value at
  // this point instead of absolute numbers.
  const int32_t before = residentMemoryImageFileBytes;
  MemoryImageFile image(u"late.tga", MemoryImageFile::FLAG_DEFERRED);
  EXPECT_EQ(image.pImageData, nullptr);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(residentMemoryImageFileBytes, before);
  image.unpurge();
  EXPECT_EQ(pixelsOf(image), pixels);
  // Once loaded, the picture counts 4 * 4 pixels of 4 bytes, 64 in all.
  EXPECT_EQ(residentMemoryImageFileBytes, before + 64);

  // A device loss (paused to frozen) purges it; other steps do not.
  image.onQELmodeChange(MODE_OK, MODE_PAUSED);
  EXPECT_NE(image.pImageData, nullptr);
  image.onQELmodeChange(MODE_PAUSED, MODE_FROZEN);
  EXPECT_EQ(image.pImageData, nullptr);
  EXPECT_EQ(residentMemoryImageFileBytes, before);
  image.unpurge();
  EXPECT_EQ(pixelsOf(image), pixels);

  // An image made in memory keeps its pixels.
  MemoryImageFile drawn(2, 2);
  EXPECT_EQ(residentMemoryImageFileBytes, before + 64 + 16);
  drawn.onQELmodeChange(MODE_PAUSED, MODE_FROZEN);
  // Neither the mode change nor a direct purge may drop these pixels: there is no file from which
  // unpurge could restore them.
  drawn.purge();
  EXPECT_NE(drawn.pImageData, nullptr);
}

TEST_F(MemoryImageFileTest, HalvingSumsTheQuarteredChannelsOfFourPixels) {
  // Blue 4, 8, 12 and 16 give 1 + 2 + 3 + 4 = 10; alpha 4 x 63 = 252.
  auto image = made(2, 2, {0xFF000004u, 0xFF000008u, 0xFF00000Cu, 0xFF000010u});
  // Taken after the image was made, so it already includes its 16 bytes. One pixel of 4 bytes
  // remains after halving, a drop of 12.
  const int32_t before = residentMemoryImageFileBytes;
  image->halveSize();
  ASSERT_EQ(image->width, 1);
  ASSERT_EQ(image->height, 1);
  EXPECT_EQ(image->pImageData[0], 0xFC00000Au);
  EXPECT_EQ(residentMemoryImageFileBytes, before - 12);

  // A 3 x 3 image halves to 1 x 1: the last row and column play no part.
  std::vector<uint32_t> nine(9, 0xFFFFFFFFu);
  // In rows of three, indices 0, 1, 3 and 4 form the upper left 2 x 2 square. Their channels
  // divide by four without remainder, so the sum gives back 0x80402010 exactly; a white pixel from
  // the last row or column would raise it.
  for (int i : {0, 1, 3, 4}) nine[size_t(i)] = 0x80402010u;
  auto odd = made(3, 3, nine);
  odd->halveSize();
  ASSERT_EQ(odd->width, 1);
  ASSERT_EQ(odd->height, 1);
  EXPECT_EQ(odd->pImageData[0], 0x80402010u);
}

TEST_F(MemoryImageFileTest, ErrorDiffusionCarriesTheLostBitsOnward) {
  // Blue 4 everywhere, 15 bits: the errors of the first row add up to lift
  // the second row's first pixel to 8.
  auto image = made(2, 2, std::vector<uint32_t>(4, 0x7F000004u));
  image->ditherDiffusion15bpp();
  EXPECT_EQ(pixelsOf(*image), (std::vector<uint32_t>{0x7F000000u, 0x7F000000u, 0x7F000008u, 0x7F000000u}));

  // Red 12 in one row, 12 bits: 0, then 12 + 84 / 16 = 17 gives 16, then 12 + 7 / 16 gives 0.
  auto row = made(3, 1, std::vector<uint32_t>(3, 0x000C0000u));
  row->ditherDiffusion12bpp();
  EXPECT_EQ(pixelsOf(*row), (std::vector<uint32_t>{0u, 0x00100000u, 0u}));

  // Any picture: channels on the grid, alpha untouched; one on the grid already passes unchanged.
  const auto pixels = pattern(17, 9, true);
  // Dithering works in place, so each depth needs its own copy of the picture.
  auto a = made(17, 9, pixels), b = made(17, 9, pixels);
  a->ditherDiffusion15bpp();
  b->ditherDiffusion12bpp();
  for (size_t i = 0; i < pixels.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      // Five bits per channel leave multiples of 8, and four bits leave multiples of 16.
      EXPECT_EQ(channel(a->pImageData[i], k) % 8, 0);
      EXPECT_EQ(channel(b->pImageData[i], k) % 16, 0);
    }
    EXPECT_EQ(a->pImageData[i] >> 24, pixels[i] >> 24);
    EXPECT_EQ(b->pImageData[i] >> 24, pixels[i] >> 24);
  }
  // Values already on the grid lose nothing when reduced, so there is no error to pass on and a
  // second run must change no pixel.
  const auto onGrid = pixelsOf(*a);
  a->ditherDiffusion15bpp();
  EXPECT_EQ(pixelsOf(*a), onGrid);
}

TEST_F(MemoryImageFileTest, BlitCopiesRectanglesAndClearFillsThem) {
  const auto pixels = pattern(4, 3);
  auto source = made(4, 3, pixels);
  MemoryImageFile target(5, 4);
  // A null rectangle means the whole image. The flag true fills with white at alpha 0, and false,
  // used further down, fills with 0.
  target.clear(nullptr, true);
  EXPECT_EQ(pixelsOf(target), std::vector<uint32_t>(20, 0x00FFFFFFu));

  // The third value is the bottom and the fourth the right, and both lie outside the rectangle.
  // This one covers columns 1 and 2 of rows 1 and 2.
  const IntRect rect{1, 1, 3, 3};  // left 1, top 1, bottom 3, right 3
  const IntPoint at{2, 0};
  target.blit(source.get(), &rect, &at);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 2 && x < 4 && y < 2;
      // A target pixel (x, y) comes from source (x - 1, y + 1): the one at (2, 0) takes source (1,
      // 1), index 5. Outside the 2 x 2 square the earlier fill must be intact.
      EXPECT_EQ(target.pImageData[y * 5 + x], inside ? pixels[size_t((y + 1) * 4 + x - 1)] : 0x00FFFFFFu) << x << "," << y;
    }

  // Read as left 0, top 2, bottom 4, right 5, this is the full width of the last two rows. Row 1
  // must keep its fill.
  const IntRect corner{0, 2, 4, 5};
  target.clear(&corner, false);
  EXPECT_EQ(target.pImageData[2 * 5 + 0], 0u);
  EXPECT_EQ(target.pImageData[3 * 5 + 4], 0u);
  EXPECT_EQ(target.pImageData[1 * 5 + 0], 0x00FFFFFFu);

  // The whole source to the origin.
  MemoryImageFile copy(4, 3);
  copy.blit(source.get(), nullptr, nullptr);
  EXPECT_EQ(pixelsOf(copy), pixels);
}

TEST_F(MemoryImageFileTest, AFileThatCannotBeWrittenIsReportedNotDone) {
  auto image = made(2, 2, pattern(2, 2));
  EXPECT_FALSE(image->saveTGA(u"no such folder/out.tga"));
  EXPECT_FALSE(image->saveBMP(u"no such folder/out.bmp"));
  EXPECT_FALSE(image->saveJPG(60, u"no such folder/out.jpg"));
  EXPECT_FALSE(std::filesystem::exists("no such folder"));
}

TEST_F(MemoryImageFileTest, DecodeReportsKindsItDoesNotHandleWithTheirMessages) {
  using R = MemoryImageFile::DecodeResult;
  using F = MemoryImageFile::Format;
  // Each sample starts as a file of a supported kind and has one header byte altered, so the
  // expected message can be traced to that byte. Offset 2 is the TGA image type, 16 the bits per
  // pixel, and bit 0x20 of offset 17 marks rows stored from the top; offset 28 of a BMP is its bit
  // depth.
  Bytes compressed = tgaBytes(2, 2, pattern(2, 2));
  compressed[2] = 10;
  Bytes shallow = tgaBytes(2, 2, pattern(2, 2));
  shallow[16] = 24;
  Bytes topDown = tgaBytes(2, 2, pattern(2, 2));
  topDown[17] |= 0x20;
  Bytes bmp32 = bmpBytes(2, 2, pattern(2, 2));
  bmp32[28] = 32;
  const Bytes grey = greyJpeg(8, 8);
  const struct {
    F format;
    const Bytes* bytes;
    const char* message;
  } cases[] = {
      {F::TGA, &compressed, "TGA is compressed."},
      {F::TGA, &shallow, "TGA depth is not 32 bits"},
      {F::TGA, &topDown, "TGA is flipped vertically."},
      {F::BMP, &bmp32, "Only 24-bit BMPs are supported."},
      {F::JPG, &grey, "Not implemented."},
  };
  for (const auto& c : cases) {
    // A new image for each case makes the null pImageData below the result of this one decode.
    // Here decode returns the problem to its caller, whereas the loading constructor ends the
    // program on it.
    MemoryImageFile image(0, 0);
    UString problem;
    EXPECT_EQ(image.decode(c.format, c.bytes->data(), uint32_t(c.bytes->size()), problem), R::Unsupported)
        << c.message;
    EXPECT_EQ(toUtf8(problem), c.message);
    EXPECT_EQ(image.pImageData, nullptr);
  }
}

TEST_F(MemoryImageFileDeathTest, RefusedAndDamagedPicturesEndTheProgram) {
  Bytes topDown = tgaBytes(2, 2, pattern(2, 2));
  topDown[17] |= 0x20;
  writeFile("flipped.tga", topDown);
  // EXPECT_EXIT runs the statement in a child process and matches its error output as a regular
  // expression, so parentheses in the messages are escaped. The file must be written beforehand.
  EXPECT_EXIT(MemoryImageFile(u"flipped.tga", 0), testing::ExitedWithCode(255),
              "Error: TGA is flipped vertically.\n Function: MemoryImageFile::loadTGA\\(\\)");

  Bytes cut = tgaBytes(4, 4, pattern(4, 4));
  // One byte is enough: 18 + 4 * 4 * 4 = 82 bytes are needed and 81 remain.
  cut.resize(cut.size() - 1);
  writeFile("cut.tga", cut);
  EXPECT_EXIT(MemoryImageFile(u"cut.tga", 0), testing::ExitedWithCode(255),
              "Error: Damaged file cut.tga \\(the TGA pixel rows are cut short\\)\\.");

  Bytes bmp = bmpBytes(5, 3, pattern(5, 3));
  // The file has 102 bytes, but rows starting at 60 would need 60 + 48 = 108.
  put32(bmp, 10, 60);  // the pixels would start beyond what the file holds
  writeFile("moved.bmp", bmp);
  EXPECT_EXIT(MemoryImageFile(u"moved.bmp", 0), testing::ExitedWithCode(255),
              "Damaged file moved.bmp \\(the BMP pixel rows are cut short\\)");

  auto image = made(8, 8, pattern(8, 8));
  ASSERT_TRUE(image->saveJPG(80, u"whole.jpg"));
  Bytes jpg = readFile("whole.jpg");
  // The first half still begins with the JPEG marker, so loading gets past that check and fails
  // when the decoder asks for more input.
  jpg.resize(jpg.size() / 2);
  writeFile("half.jpg", jpg);
  EXPECT_EXIT(MemoryImageFile(u"half.jpg", 0), testing::ExitedWithCode(255),
              "Damaged file half.jpg \\(the JPEG data end early\\)\\.\n Function: kb_fill_input_buffer\\(\\)");

  writeFile("text.jpg", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'});
  EXPECT_EXIT(MemoryImageFile(u"text.jpg", 0), testing::ExitedWithCode(255),
              "Damaged file text.jpg \\(Not a JPEG file: starts with 0x6e 0x6f\\)\\.\n Function: my_error_exit\\(\\)");

  // The name is refused for its extension, whatever the 32 bytes hold.
  writeFile("picture.png", Bytes(32, 0));
  EXPECT_EXIT(MemoryImageFile(u"picture.png", 0), testing::ExitedWithCode(255),
              "Error: Unknown image format \\(picture.png\\)\\.");
}

TEST_F(MemoryImageFileDeathTest, ABlitOutsideEitherImageIsFatal) {
  auto source = made(4, 4, pattern(4, 4));
  MemoryImageFile target(2, 2);
  // The right edge, 5, lies beyond the source's width of 4, so the source check fails before the
  // target's size matters.
  const IntRect tooWide{0, 0, 2, 5};
  EXPECT_EXIT(target.blit(source.get(), &tooWide, nullptr), testing::ExitedWithCode(255),
              "Statement: sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=sourceData->width && "
              "sourceRect->bottom<=sourceData->height");
  // Without a rectangle the whole 4 x 4 source is meant, which passes the source check. At the
  // origin 0 + 4 exceeds the target's width of 2.
  EXPECT_EXIT(target.blit(source.get(), nullptr, nullptr), testing::ExitedWithCode(255),
              "Statement: destPoint->x>=0 && destPoint->y>=0 && destPoint->x\\+sourceRect->width\\(\\)<=width && "
              "destPoint->y\\+sourceRect->height\\(\\)<=height");
}

} // namespace

}  // namespace MemoryImageFileTest
