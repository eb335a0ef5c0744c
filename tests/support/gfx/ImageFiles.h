#pragma once
// Reading back the pictures the graphics code writes: a file's bytes, and a
// bitmap as pixels.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TgaImage.h"

namespace graphicstest {

// The file's bytes in a string.
inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The little-endian 32-bit word at that offset.
inline uint32_t le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// A 24-bit bottom-up BMP read back as opaque pixels, rows from the top.
inline bool loadBmp(const std::string& path, TgaImage& out) {
  const std::string b = readBytes(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le32(b, 2) != b.size() || (le32(b, 28) & 0xFFFF) != 24)
    return false;
  out.width = le32(b, 18);
  out.height = le32(b, 22);
  const size_t row = (size_t(out.width) * 3 + 3) & ~size_t(3);
  if (le32(b, 10) != 54 || b.size() != 54 + row * out.height) return false;
  out.pixels.resize(size_t(out.width) * out.height);
  for (uint32_t y = 0; y < out.height; ++y) {
    const size_t start = 54 + row * (out.height - 1 - y);
    for (uint32_t x = 0; x < out.width; ++x) {
      const size_t p = start + 3 * size_t(x);
      out.pixels[size_t(y) * out.width + x] =
          0xFF000000u | uint32_t(uint8_t(b[p + 2])) << 16 | uint32_t(uint8_t(b[p + 1])) << 8 | uint8_t(b[p]);
    }
  }
  return true;
}

} // namespace graphicstest
