#pragma once
// One UDP endpoint: an IPv4 address and a port, kept in the 16-byte socket
// address layout (family, port and address in network byte order, eight zero
// bytes), so the socket layer can take it as it is.

#include <cstdint>

class NetAddress {
 public:
  static constexpr uint16_t FAMILY_INET = 2;

  // 0.0.0.0:0.
  NetAddress() = default;
  // Address and port in host byte order (127.0.0.1 is 0x7F000001); the port
  // keeps its low 16 bits.
  NetAddress(uint32_t address, int port);

  // Host byte order, first octet most significant.
  uint32_t getAddress() const;
  uint16_t getPort() const;

  uint16_t sin_family = FAMILY_INET;
  uint16_t sin_port = 0;  // network byte order
  uint32_t sin_addr = 0;  // network byte order
  uint8_t sin_zero[8] = {};
};

static_assert(sizeof(NetAddress) == 16, "NetAddress has the socket address layout");
