#include "gfx/MemoryImageFile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/StringUtils.h"
#include "file/File.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The library's errors end the program with the library's own message.
[[noreturn]] void my_error_exit(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, message);
  ErrorManager::fatalMessage(fromUtf8(message), "void my_error_exit(j_common_ptr)", __FILE__, __LINE__);
}

// Frees what the library allocated for the compressed picture.
struct JpegBuffer {
  unsigned char* data = nullptr;
  unsigned long size = 0;
  ~JpegBuffer() { std::free(data); }
};

} // namespace

MemoryImageFile::MemoryImageFile(int32_t width, int32_t height)
    : MemoryFile(UString(), 0), bHasAlpha(true), width(width), height(height) {
  QEL_ASSERT(width >= 0 && height >= 0);
  pImageData.reset(new uint32_t[size_t(width) * size_t(height)]);
}

MemoryImageFile::~MemoryImageFile() = default;

void MemoryImageFile::writeWhole(const UString& fileName, const uint8_t* bytes, size_t count) {
  File out(fileName, File::MODE_REPLACE);
  if (out.bOpen) {
    out.write(bytes, uint32_t(count));
    if (out.commit()) return;
  }
  QEL_LOG(u"Could not write %s (errno %d:%s).", fileName, out.errorNumber(), plat::errorText(out.errorNumber()));
}

void MemoryImageFile::saveTGA(const UString& fileName) {
  std::vector<uint8_t> bytes;
  bytes.reserve(18 + size_t(width) * size_t(height) * 4);
  const uint8_t head[12] = {0, 0, 2};  // no image ID, no colour map, uncompressed true colour
  bytes.insert(bytes.end(), head, head + sizeof head);
  put16(bytes, uint32_t(width));
  put16(bytes, uint32_t(height));
  bytes.push_back(32);
  bytes.push_back(0x08);
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) put32(bytes, pixel(x, y));
  }
  writeWhole(fileName, bytes.data(), bytes.size());
}

void MemoryImageFile::saveBMP(const UString& fileName) {
  const uint32_t rowSize = (uint32_t(width) * 3 + 3) & ~3u;
  std::vector<uint8_t> bytes;
  bytes.reserve(54 + size_t(rowSize) * size_t(height));
  bytes.push_back('B');
  bytes.push_back('M');
  put32(bytes, rowSize * uint32_t(height) + 54);
  put32(bytes, 0);
  put32(bytes, 54);
  put32(bytes, 40);
  put32(bytes, uint32_t(width));
  put32(bytes, uint32_t(height));
  put16(bytes, 1);
  put16(bytes, 24);
  for (int k = 0; k < 6; ++k) put32(bytes, 0);  // compression, size, resolutions, colours
  for (int32_t y = height - 1; y >= 0; --y) {
    const size_t rowStart = bytes.size();
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = pixel(x, y);
      bytes.push_back(uint8_t(p));
      bytes.push_back(uint8_t(p >> 8));
      bytes.push_back(uint8_t(p >> 16));
    }
    bytes.resize(rowStart + rowSize, 0);
  }
  writeWhole(fileName, bytes.data(), bytes.size());
}

void MemoryImageFile::saveJPG(int quality, const UString& fileName) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  errors.error_exit = &my_error_exit;
  jpeg_create_compress(&info);
  JpegBuffer buffer;
  jpeg_mem_dest(&info, &buffer.data, &buffer.size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(size_t(width) * 3);
  while (info.next_scanline < info.image_height) {
    const int32_t y = int32_t(info.next_scanline);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = pixel(x, y);
      row[size_t(x) * 3] = JSAMPLE(p >> 16);
      row[size_t(x) * 3 + 1] = JSAMPLE(p >> 8);
      row[size_t(x) * 3 + 2] = JSAMPLE(p);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  writeWhole(fileName, buffer.data, buffer.size);
}
