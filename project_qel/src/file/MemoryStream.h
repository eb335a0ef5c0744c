#pragma once
// A Stream over a block in memory that it owns: the inflated contents of a
// compressed archive entry.

#include <cstdint>
#include <memory>

#include "file/Stream.h"

class MemoryStream : public Stream {
 public:
  // Takes the block of size bytes; position 0.
  MemoryStream(uint32_t size, std::unique_ptr<uint8_t[]> data);
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  ~MemoryStream() override;

  // Never reads outside the block: at or past the end it copies nothing.
  int read(void* destination, int count) override;
  // Sets the position without checking it against the size.
  int seek(int position) override;

  uint32_t size;
  std::unique_ptr<uint8_t[]> data;
  uint32_t position = 0;
};
