/*
 * Keeps an IPv4 address and port in network byte order and converts at the edges: constructors
 * take host-order numbers, getters return them. Text goes through fromString, which splits off the
 * port, and setBoth, which resolves the host. Because both fields share one stored form,
 * sameNetAddress can compare them directly.
 */
#include "base/NetAddress.h"

#include <cstring>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "plat/Sockets.h"

namespace {
// Network byte order is most significant byte first in memory, whatever the host's order.
uint16_t toNetwork16(uint16_t v) {
  // Shifts pick bytes by value, so the result is the same on any host: 0x1234 is laid out as 12
  // 34. memcpy then reinterprets them without an aliasing problem.
  const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
  uint16_t r;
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
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Reads a decimal number the way "%d" does (leading blanks, an optional sign,
// digits; no digits gives 0) and keeps its low 16 bits, however long it is.
uint16_t parsePort(const UString& text, size_t pos) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  uint16_t value = 0;
  for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
    value = uint16_t(value * 10u + uint16_t(text[pos] - u'0'));
  }
  // Arithmetic wraps modulo 65536: "65537" gives 1 and "-1" gives 65535. Characters after the
  // digits are ignored.
  return negative ? uint16_t(0u - value) : value;
}
} // namespace

NetAddress::NetAddress(uint32_t address, int port)
    : sin_port(toNetwork16(uint16_t(port))), sin_addr(toNetwork32(address)) {}

// The outcome is dropped here; a caller that must know whether the host resolved should use
// fromString, which returns it.
NetAddress::NetAddress(const UString& host, int port) { (void)setBoth(host, port); }

NetAddress NetAddress::broadcast(int port) { return NetAddress(BROADCAST_ADDRESS, port); }

bool NetAddress::fromString(const UString& text) {
  // Splits at the first colon; without one the whole text is the host and the port is 0.
  const size_t colon = text.find(u':');
  if (colon == UString::npos) return setBoth(text, 0);
  return setBoth(text.substr(0, colon), parsePort(text, colon + 1));
}

bool NetAddress::setBoth(const UString& host, int port) {
  *this = NetAddress();
  // Matched exactly, in lower case, and answered without a lookup; other spellings go to
  // lookupHost.
  if (host == u"localhost") {
    *this = NetAddress(LOOPBACK_ADDRESS, port);
    return true;
  }
  uint32_t address = 0;
  const int error = plat::lookupHost(toUtf8(host), address);
  // On failure the object stays at the default set on entry, so no earlier address or port
  // survives.
  if (error != 0) {
    QEL_LOG(u"Could not resolve host \"%s\": %s.", host, plat::wsaErrorName(error));
    return false;
  }
  *this = NetAddress(address, port);
  return true;
}

UString NetAddress::toString() const {
  // In host order the top byte is the first part of the dotted text, so the shifts run from 24
  // down to 0.
  const uint32_t a = getAddress();
  return formatString(u"%d.%d.%d.%d:%d", int(a >> 24), int((a >> 16) & 0xFF), int((a >> 8) & 0xFF),
                      int(a & 0xFF), int(getPort()));
}

uint32_t NetAddress::getAddress() const { return fromNetwork32(sin_addr); }

uint16_t NetAddress::getPort() const { return fromNetwork16(sin_port); }

plat::SocketAddress NetAddress::getSockAddr() const {
  return plat::SocketAddress{getAddress(), getPort()};
}

bool sameNetAddress(const NetAddress& a, const NetAddress& b) {
  // The port counts too: the same host on two ports is two addresses.
  return a.sin_addr == b.sin_addr && a.sin_port == b.sin_port;
}
