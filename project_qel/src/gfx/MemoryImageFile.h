#pragma once
// A picture in memory: width x height pixels of 32 bits (0xAARRGGBB, in memory
// the bytes blue, green, red, alpha), rows from the top. Made in memory here
// (screenshots grab the back buffer into one) and written as 32-bit TGA,
// 24-bit BMP or JPEG.

#include <cstdint>
#include <memory>

#include "core/UString.h"
#include "file/MemoryFile.h"

class MemoryImageFile : public MemoryFile {
 public:
  // An image of that size with an alpha channel; the pixels are not cleared.
  MemoryImageFile(int32_t width, int32_t height);
  ~MemoryImageFile() override;

  uint32_t& pixel(int32_t x, int32_t y) { return pImageData[size_t(y) * size_t(width) + size_t(x)]; }

  // The writers replace the file whole; a file that cannot be written is
  // logged and left as it was.
  // Uncompressed true colour, 32 bits, rows from the bottom, 8 alpha bits.
  void saveTGA(const UString& fileName);
  // 24 bits, rows from the bottom, each padded to 4 bytes; alpha is dropped.
  void saveBMP(const UString& fileName);
  // Three components in RGB; quality 0 to 100. An error of the JPEG library
  // is fatal with its message.
  void saveJPG(int quality, const UString& fileName);

  bool bHasAlpha = false;
  int32_t width = 0;
  int32_t height = 0;
  std::unique_ptr<uint32_t[]> pImageData;
  // The picture file; empty for images made in memory.
  UString sourceFileName;
  int32_t loadFlags = 0;

 private:
  void writeWhole(const UString& fileName, const uint8_t* bytes, size_t count);
};
