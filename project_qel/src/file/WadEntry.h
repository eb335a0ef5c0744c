#pragma once
// One name in the directory of the mounted archives, or a file recorded for an
// archive being created.

#include <cstdint>
#include <vector>

#include "base/UString.h"

struct WadEntry {
  WadEntry() = default;
  WadEntry(const UString& filename, const UString& wadName) : filename(filename), wadName(wadName) {}

  UString filename;
  // The archive it belongs to (the path given to useWad, with its suffix).
  UString wadName;
  // Absolute position of the stored bytes in the archive file.
  uint32_t offset = 0;
  uint32_t uncompressedSize = 0;
  // Equal to uncompressedSize when stored plain, else the length of a zlib stream.
  uint32_t storedSize = 0;
  // Creation only: the bytes to write (pData holds dataSize of them) and the
  // zero bytes written before them.
  std::vector<uint8_t> pData;
  uint32_t dataSize = 0;
  uint32_t padding = 0;
};
