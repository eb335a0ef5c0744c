#pragma once
// A 32-bit picture in memory (pixels A8R8G8B8, rows from the top) and the
// uncompressed true-colour TGA form used for reference pictures.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct TgaImage {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }

  // Writes rows from the bottom, as most readers expect. False when the file
  // cannot be written.
  bool save(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    unsigned char header[18] = {};
    header[2] = 2;
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = 32;
    header[17] = 0x08;
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    std::vector<unsigned char> row(size_t(width) * 4);
    for (uint32_t y = height; ok && y-- > 0;) {
      for (uint32_t x = 0; x < width; ++x) {
        const uint32_t p = at(x, y);
        for (int k = 0; k < 4; ++k) row[4 * x + k] = uint8_t(p >> (8 * k));
      }
      ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    return std::fclose(f) == 0 && ok;
  }

  // Reads 32-bit uncompressed true-colour files with rows either way up.
  bool load(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char header[18];
    bool ok = std::fread(header, 1, sizeof header, f) == sizeof header && header[1] == 0 && header[2] == 2 &&
              header[16] == 32;
    if (ok) ok = std::fseek(f, header[0], SEEK_CUR) == 0;
    if (ok) {
      width = header[12] | uint32_t(header[13]) << 8;
      height = header[14] | uint32_t(header[15]) << 8;
      const bool topDown = (header[17] & 0x20) != 0;
      pixels.assign(size_t(width) * height, 0);
      std::vector<unsigned char> row(size_t(width) * 4);
      for (uint32_t r = 0; ok && r < height; ++r) {
        ok = std::fread(row.data(), 1, row.size(), f) == row.size();
        const uint32_t y = topDown ? r : height - 1 - r;
        for (uint32_t x = 0; ok && x < width; ++x) {
          pixels[size_t(y) * width + x] = uint32_t(row[4 * x]) | uint32_t(row[4 * x + 1]) << 8 |
                                           uint32_t(row[4 * x + 2]) << 16 | uint32_t(row[4 * x + 3]) << 24;
        }
      }
    }
    std::fclose(f);
    return ok;
  }
};
