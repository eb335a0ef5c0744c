/*
 * Keeps its own copy of a datagram, so the caller's bytes need not outlive the constructor.
 */
#include "net/EmulatedPacket.h"

#include <cstring>

EmulatedPacket::EmulatedPacket(const uint8_t* bytes, int32_t n, const NetAddress& sender,
                               const NetAddress& receiver, double queued)
    : from(sender), to(receiver), data(new uint8_t[size_t(n > 0 ? n : 0)]), length(n > 0 ? n : 0),
      timeQueued(queued) {
  // A negative length became 0.
  if (length > 0) std::memcpy(data.get(), bytes, size_t(length));
}
