/*
 * Converts a TgaImage to a PNG file and back, building the whole file in memory both ways. Saving
 * filters the rows into one buffer, compresses it and wraps it in chunks. Loading walks the
 * chunks, gathers the compressed bytes, inflates them and undoes each row's filter using the row
 * above. Pixels change between A8R8G8B8 words and R, G, B, A bytes on the way.
 */
#pragma once
// The PNG form of reference pictures: 8-bit RGBA, not interlaced, every row
// filtered by its left neighbour ("sub"), the whole compressed by zlib. A
// rendered scene packs to a tenth of its uncompressed size or less, and any
// image viewer shows it. The reader takes every filter type, so that a
// reference saved by another tool loads too.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TgaImage.h"

namespace png_detail {

inline void putBig32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

inline uint32_t getBig32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The length field counts the data alone, while the checksum covers type and data, so it starts at
// typeAt, just after the length.
inline void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  putBig32(out, uint32_t(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, uInt(out.size() - typeAt));
  putBig32(out, uint32_t(crc));
}

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. Ties must
// go to a, then b, or rows decode wrongly. With a=10, b=20, c=15 the estimate is 15, so c wins.
inline int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace png_detail

// False when the file cannot be written.
inline bool savePng(const TgaImage& image, const std::string& path) {
  using namespace png_detail;
  const size_t stride = size_t(image.width) * 4;
  std::vector<unsigned char> raw;
  raw.reserve((stride + 1) * image.height);
  for (uint32_t y = 0; y < image.height; ++y) {
    raw.push_back(1);
    // Starts from zero on every row, so a row's first pixel is stored unchanged.
    unsigned char left[4] = {};
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint32_t p = image.at(x, y);
      const unsigned char rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
      for (int k = 0; k < 4; ++k) {
        // The difference wraps modulo 256: 3 after 250 is stored as 9, and the reader's 250 + 9 =
        // 259 wraps back to 3.
        raw.push_back(uint8_t(rgba[k] - left[k]));
        left[k] = rgba[k];
      }
    }
  }
  // Holds the worst-case size going in; compress2 replaces it with the size really used.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<unsigned char> file(kSignature.begin(), kSignature.end());
  std::vector<unsigned char> header;
  putBig32(header, image.width);
  putBig32(header, image.height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", packed);
  putChunk(file, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose comes first so that the file is closed even after a short write, and a failed final
  // flush counts as failure.
  return std::fclose(f) == 0 && ok;
}

// Reads 8-bit RGBA and RGB files without interlacing. False for anything else
// or a damaged file.
inline bool loadPng(TgaImage& image, const std::string& path) {
  using namespace png_detail;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<unsigned char> file;
  unsigned char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) file.insert(file.end(), buffer, buffer + n);
  std::fclose(f);
  if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) return false;

  uint32_t width = 0, height = 0;
  int channels = 0;
  std::vector<unsigned char> packed;
  for (size_t at = kSignature.size(); at + 12 <= file.size();) {
    const uint32_t length = getBig32(&file[at]);
    // The loop condition guarantees 12 bytes for length, type and checksum, so this subtraction
    // cannot wrap, whereas adding a huge length to at might.
    if (length > file.size() - at - 12) return false;
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const unsigned char* data = &file[at + 8];
    if (type == "IHDR") {
      // The length test must come first, as it makes the later indexes into data valid.
      if (length != 13 || data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0) return false;
      width = getBig32(data);
      height = getBig32(data + 4);
      channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so it is inflated only once
      // all are joined.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + size_t(length);
  }
  // Zero channels means that no IHDR was met. The size limit keeps the buffer below to about 1
  // GiB.
  if (channels == 0 || width == 0 || height == 0 || width > 16384 || height > 16384) return false;

  const size_t stride = size_t(width) * channels;
  std::vector<unsigned char> raw((stride + 1) * height);
  uLongf rawSize = uLongf(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK || rawSize != raw.size()) {
    return false;
  }
  // The row above the first one counts as zeros.
  std::vector<unsigned char> previous(stride, 0), row(stride);
  // The caller's image is untouched until here; a bad filter type further down returns false with
  // it partly filled.
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width) * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    const unsigned char* line = &raw[y * (stride + 1)];
    const int filter = line[0];
    if (filter > 4) return false;
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= size_t(channels) ? row[i - channels] : 0, b = previous[i],
                c = i >= size_t(channels) ? previous[i - channels] : 0;
      // The average is taken in int, so the sum does not wrap: 200 and 100 give 150.
      const int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                                                                                             : paeth(a, b, c);
      row[i] = uint8_t(line[1 + i] + predictor);
    }
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &row[size_t(x) * channels];
      const uint32_t alpha = channels == 4 ? p[3] : 0xff;
      image.pixels[size_t(y) * width + x] = alpha << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    previous.swap(row);
  }
  return true;
}
