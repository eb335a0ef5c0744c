// The picture decoders over bytes cut short, flipped and made up: every
// truncation of a valid file is reported as damaged, and no bytes make a
// decoder read or write outside its buffers (the sanitizer build checks that).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "gfx/MemoryImageFile.h"
#include "PictureTestKit.h"
#include "support/FuzzRun.h"

namespace ImageDecodeFuzzTest {

namespace {

using namespace picturetest;
using F = MemoryImageFile::Format;
using R = MemoryImageFile::DecodeResult;

// Exhaustive cases under their own name; the random ones run with further seeds.
using ImageDecode = PictureFileTest;
using ImageDecodeFuzz = PictureFileTest;

R decodeBytes(F format, const Bytes& bytes, int flags = 0) {
  MemoryImageFile image(0, 0);
  image.loadFlags = flags;
  UString problem;
  const R result = image.decode(format, bytes.data(), uint32_t(bytes.size()), problem);
  if (result == R::Ok) {
    EXPECT_GE(image.width, 1);
    EXPECT_GE(image.height, 1);
    EXPECT_LE(image.width, MemoryImageFile::MAX_SIDE);
    EXPECT_LE(image.height, MemoryImageFile::MAX_SIDE);
    if (!(flags & MemoryImageFile::FLAG_HEADER_ONLY) || format == F::BMP) {
      // The pixels fill their block to the end (the sanitizer build checks the reach).
      EXPECT_NE(image.pImageData, nullptr);
      if (image.pImageData) {
        volatile uint32_t last = image.pImageData[image.width * image.height - 1];
        (void)last;
      }
    }
  } else {
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(image.pImageData, nullptr);
  }
  return result;
}

struct Sample {
  F format;
  Bytes bytes;
};

std::vector<Sample> validSamples() {
  auto image = std::make_unique<MemoryImageFile>(13, 7);
  const auto pixels = pattern(13, 7, true);
  std::copy(pixels.begin(), pixels.end(), image->pImageData);
  EXPECT_TRUE(image->saveJPG(75, u"sample.jpg"));
  return {{F::TGA, tgaBytes(13, 7, pixels, 3)}, {F::BMP, bmpBytes(13, 7, pixels)}, {F::JPG, readFile("sample.jpg")}};
}

TEST_F(ImageDecode, EveryTruncationOfAValidPictureIsDamaged) {
  for (const Sample& s : validSamples()) {
    ASSERT_EQ(decodeBytes(s.format, s.bytes), R::Ok);
    // A BMP may leave out the last row's padding (13 x 3 = 39 bytes, padded to 40).
    const size_t shortest = s.format == F::BMP ? s.bytes.size() - 1 : s.bytes.size();
    for (size_t n = 0; n < shortest; ++n) {
      const Bytes cut(s.bytes.begin(), s.bytes.begin() + long(n));
      EXPECT_EQ(decodeBytes(s.format, cut), R::Damaged) << int(s.format) << " cut to " << n;
    }
  }
}

TEST_F(ImageDecode, SizesOutOfRangeAreDamaged) {
  const auto pixels = pattern(2, 2);
  Bytes tga = tgaBytes(2, 2, pixels);
  put16(tga, 12, 0x8000);  // a negative width
  EXPECT_EQ(decodeBytes(F::TGA, tga), R::Damaged);
  put16(tga, 12, 0);
  EXPECT_EQ(decodeBytes(F::TGA, tga, MemoryImageFile::FLAG_HEADER_ONLY), R::Damaged);

  Bytes bmp = bmpBytes(2, 2, pixels);
  put32(bmp, 22, uint32_t(-2));  // rows from the top: not a form the program writes
  EXPECT_EQ(decodeBytes(F::BMP, bmp), R::Damaged);
  put32(bmp, 22, 2);
  put32(bmp, 18, 0x40000000);  // a width whose rows overflow 32 bits
  EXPECT_EQ(decodeBytes(F::BMP, bmp), R::Damaged);
  put32(bmp, 18, 2);
  put32(bmp, 10, 0xFFFFFFF0u);  // pixels far beyond the end
  EXPECT_EQ(decodeBytes(F::BMP, bmp), R::Damaged);
}

TEST_F(ImageDecodeFuzz, FlippedAndRandomBytesNeverReachOutsideTheBuffers) {
  const FuzzRun fuzz(20240611, 400);
  std::mt19937 rng(fuzz.seed());
  const std::vector<Sample> samples = validSamples();
  int damaged = 0;
  for (const Sample& s : samples) {
    for (int round = 0; round < fuzz.rounds(); ++round) {
      Bytes b = s.bytes;
      // A few flipped bytes, mostly in the headers where the sizes and offsets lie.
      const int flips = 1 + int(rng() % 4);
      for (int k = 0; k < flips; ++k) {
        const size_t at = rng() % 2 ? rng() % std::min<size_t>(b.size(), 64) : rng() % b.size();
        b[at] = uint8_t(rng());
      }
      if (rng() % 4 == 0) b.resize(rng() % b.size());
      damaged += decodeBytes(s.format, b) == R::Damaged;
      decodeBytes(s.format, b, MemoryImageFile::FLAG_HEADER_ONLY);
    }
  }
  for (F format : {F::TGA, F::BMP, F::JPG}) {
    for (int round = 0; round < fuzz.scaled(200); ++round) {
      Bytes b(rng() % 300);
      for (uint8_t& x : b) x = uint8_t(rng());
      if (b.size() > 2 && format == F::JPG) b[0] = 0xFF, b[1] = 0xD8;
      decodeBytes(format, b);
    }
  }
  EXPECT_GT(damaged, fuzz.scaled(100)) << "the damaged files are seen as such";
}

} // namespace

}  // namespace ImageDecodeFuzzTest
