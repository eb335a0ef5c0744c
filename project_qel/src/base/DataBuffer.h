#pragma once
// A heap block of bytes: data pointer and size. Its owner reads and writes both
// fields directly; the destructor frees the data.

#include <cstdint>

class DataBuffer {
 public:
  DataBuffer() = default;
  DataBuffer(const DataBuffer&) = delete;
  DataBuffer& operator=(const DataBuffer&) = delete;
  virtual ~DataBuffer();

  // Replaces the block with a new one of that many bytes (contents undefined).
  void allocate(uint32_t bytes);
  // Frees the data and sets the size to 0.
  void free();

  uint8_t* data = nullptr;
  uint32_t size = 0;
};
