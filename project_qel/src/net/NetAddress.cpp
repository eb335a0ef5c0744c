/*
 * Converts endpoints between host and network byte order by laying out bytes explicitly, so the
 * constructor and the getters are exact inverses on any host.
 */
#include "net/NetAddress.h"

#include <cstring>

namespace {
// Network byte order is most significant byte first in memory, whatever the host's order.
uint16_t toNetwork16(uint16_t v) {
  const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
  uint16_t r;
  // memcpy keeps the memory order: 0x1234 is stored as 12 34, which a little-endian host reads
  // back as 0x3412.
  std::memcpy(&r, b, 2);
  return r;
}

uint32_t toNetwork32(uint32_t v) {
  const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  uint32_t r;
  std::memcpy(&r, b, 4);
  return r;
}

uint16_t fromNetwork16(uint16_t v) {
  uint8_t b[2];
  std::memcpy(b, &v, 2);
  return uint16_t((b[0] << 8) | b[1]);
}

uint32_t fromNetwork32(uint32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);
  // Widening before the shift matters: as int, an octet of 128 or more shifted by 24 would reach
  // the sign bit.
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}
} // namespace

NetAddress::NetAddress(uint32_t address, int port)
    : sin_port(toNetwork16(uint16_t(port))), sin_addr(toNetwork32(address)) {}

uint32_t NetAddress::getAddress() const { return fromNetwork32(sin_addr); }

uint16_t NetAddress::getPort() const { return fromNetwork16(sin_port); }
