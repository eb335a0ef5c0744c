/*
 * Serves reads by copying from the owned block at the current position, which each read moves
 * forward.
 */
#include "file/MemoryStream.h"

#include <cstring>
#include <utility>

MemoryStream::MemoryStream(uint32_t size, std::unique_ptr<uint8_t[]> data) : size(size), data(std::move(data)) {}

MemoryStream::~MemoryStream() = default;

int MemoryStream::read(void* destination, int count) {
  // The position is tested before the subtraction below, which would wrap around past the end.
  if (count <= 0 || position >= size) return 0;
  const uint32_t left = size - position;
  // With size 10 and position 8, a request for 5 bytes copies 2.
  const uint32_t n = uint32_t(count) < left ? uint32_t(count) : left;
  std::memcpy(destination, data.get() + position, n);
  position += n;
  return int(n);
}

int MemoryStream::seek(int position) {
  this->position = uint32_t(position);
  return position;
}
