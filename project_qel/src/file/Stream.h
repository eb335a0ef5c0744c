#pragma once
// A source of bytes with a read position, as FileManager hands them out.

#include <cstdint>

class Stream {
 public:
  virtual ~Stream() = default;
  // Copies up to count bytes from the position, advances by the number copied
  // and returns it (-1 when the stream cannot be read at all).
  virtual int read(void* destination, int count) = 0;
  // Moves to the position counted from the start; returns it, or -1 on failure.
  virtual int seek(int position) = 0;
  // The whole contents as one block already in memory, or nullptr.
  virtual const uint8_t* directData() const { return nullptr; }
};
