/*
 * Owns one heap block; free() nulls the pointer, so repeated calls delete nothing.
 */
#include "base/DataBuffer.h"

DataBuffer::~DataBuffer() { free(); }

void DataBuffer::allocate(uint32_t bytes) {
  free();
  data = new uint8_t[bytes];
  size = bytes;
}

void DataBuffer::free() {
  delete[] data;
  data = nullptr;
  size = 0;
}
