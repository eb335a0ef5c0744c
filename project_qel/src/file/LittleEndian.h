#pragma once
// Little-endian fields of file records.

#include <cstdint>
#include <cstring>

inline uint32_t readU32LE(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void writeU32LE(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Little-endian IEEE double fields, the same bits on every machine.
inline double readF64LE(const uint8_t* p) {
  const uint64_t bits = uint64_t(readU32LE(p)) | uint64_t(readU32LE(p + 4)) << 32;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline void writeF64LE(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  writeU32LE(p, uint32_t(bits));
  writeU32LE(p + 4, uint32_t(bits >> 32));
}
