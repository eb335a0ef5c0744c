#pragma once
// One UDP endpoint: an IPv4 address and a port, kept in the 16-byte socket
// address layout (family, port and address in network byte order, eight zero
// bytes). Inside packets only the address and the port travel.

#include <cstdint>

#include "base/UString.h"

namespace plat {
struct SocketAddress;
}

class NetAddress {
 public:
  static constexpr uint16_t FAMILY_INET = 2;
  // Host byte order.
  static constexpr uint32_t ANY_ADDRESS = 0x00000000u;        // 0.0.0.0
  static constexpr uint32_t LOOPBACK_ADDRESS = 0x7F000001u;   // 127.0.0.1
  static constexpr uint32_t BROADCAST_ADDRESS = 0xFFFFFFFFu;  // 255.255.255.255

  // 0.0.0.0:0.
  NetAddress() = default;
  // Address and port in host byte order (127.0.0.1 is 0x7F000001); the port
  // keeps its low 16 bits.
  NetAddress(uint32_t address, int port);
  // setBoth (host, port); an unresolvable host leaves 0.0.0.0:0. Where the
  // host may not resolve, call setBoth and check its result.
  NetAddress(const UString& host, int port);

  // The LAN broadcast target 255.255.255.255 at the port.
  static NetAddress broadcast(int port);

  // Sets the address from "host" or "host:port": the host is the text before
  // the first ':', the port is read from the rest like "%d" (optional blanks
  // and sign, then digits; none gives 0) and keeps its low 16 bits. False
  // when the host does not resolve (see setBoth).
  [[nodiscard]] bool fromString(const UString& text);
  // Resolves the host and sets address and port. "localhost" (exactly) is
  // 127.0.0.1 without a lookup; any other text, a dotted address included,
  // goes through the system's resolver (IPv4 only). When the host does not
  // resolve the address is 0.0.0.0:0, the failure is logged and the result is
  // false.
  [[nodiscard]] bool setBoth(const UString& host, int port);

  // "%d.%d.%d.%d:%d", most significant address byte first.
  UString toString() const;

  // Host byte order, first octet most significant.
  uint32_t getAddress() const;
  uint16_t getPort() const;

  // The endpoint in the form the socket calls take.
  plat::SocketAddress getSockAddr() const;

  uint16_t sin_family = FAMILY_INET;
  uint16_t sin_port = 0;  // network byte order
  uint32_t sin_addr = 0;  // network byte order
  uint8_t sin_zero[8] = {};
};

static_assert(sizeof(NetAddress) == 16, "NetAddress has the socket address layout");

// True when the IPv4 addresses and the ports are equal.
bool sameNetAddress(const NetAddress& a, const NetAddress& b);
