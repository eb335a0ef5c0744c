#pragma once
// Picture files for the tests: TGA and BMP files laid out byte by byte (apart
// from the engine's writers, so that reader and writer are checked each against
// the format), a working folder of their own, and a file manager that reads
// from the disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "file/FileManager.h"
#include "file/FileSettings.h"
#include "gfx/MemoryImageFile.h"
#include "support/TempFolder.h"

namespace picturetest {

using Bytes = std::vector<uint8_t>;

inline void writeFile(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) { writeFile(path, Bytes(text.begin(), text.end())); }

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

inline void put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void put32(Bytes& b, size_t at, uint32_t v) {
  put16(b, at, v);
  put16(b, at + 2, v >> 16);
}
inline uint32_t get32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A distinct colour for every pixel of a picture: red and green follow x and y,
// blue mixes both, alpha is opaque unless asked.
inline uint32_t patternPixel(int x, int y, bool bAlpha = false) {
  const uint32_t a = bAlpha ? uint32_t(0x40 + (x * 7 + y * 3) % 0xC0) : 0xFFu;
  return a << 24 | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t((x * 5 + y * 11 + (x >> 8) * 97) & 0xFF);
}

inline std::vector<uint32_t> pattern(int w, int h, bool bAlpha = false) {
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[size_t(y) * size_t(w) + size_t(x)] = patternPixel(x, y, bAlpha);
  return p;
}

// An uncompressed 32-bit TGA, rows from the bottom, with an image-ID field.
inline Bytes tgaBytes(int w, int h, const std::vector<uint32_t>& pixels, uint8_t idLength = 0) {
  Bytes b(18 + idLength, 0);
  b[0] = idLength;
  b[2] = 2;
  put16(b, 12, uint32_t(w));
  put16(b, 14, uint32_t(h));
  b[16] = 32;
  b[17] = 0x08;
  for (size_t k = 18; k < b.size(); ++k) b[k] = uint8_t(0xA0 + k);
  for (int y = h; y-- > 0;)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
      for (int k = 0; k < 4; ++k) b.push_back(uint8_t(p >> (8 * k)));
    }
  return b;
}

// A 24-bit BMP, rows from the bottom padded to 4 bytes.
inline Bytes bmpBytes(int w, int h, const std::vector<uint32_t>& pixels) {
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  Bytes b(54 + row * size_t(h), 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, uint32_t(b.size()));
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, uint32_t(w));
  put32(b, 22, uint32_t(h));
  put16(b, 26, 1);
  put16(b, 28, 24);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixels[size_t(h - 1 - r) * size_t(w) + size_t(x)];
      for (int k = 0; k < 3; ++k) b[54 + size_t(r) * row + size_t(x) * 3 + size_t(k)] = uint8_t(p >> (8 * k));
    }
  return b;
}

inline std::vector<uint32_t> pixelsOf(const MemoryImageFile& image) {
  return std::vector<uint32_t>(image.pImageData, image.pImageData + size_t(image.width) * size_t(image.height));
}

// The working folder is a fresh one while the object lives.
class WorkingFolder {
 public:
  WorkingFolder() : saved_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~WorkingFolder() { std::filesystem::current_path(saved_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  const std::string& path() const { return dir_.path(); }

 private:
  TempFolder dir_;
  std::filesystem::path saved_;
};

// Pictures read from the disk in a working folder of their own, without an engine.
class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fileSettings() = FileSettings(); }
  void TearDown() override { fileSettings() = FileSettings(); }

  WorkingFolder folder;
  FileManager files{false, false};
};

} // namespace picturetest
