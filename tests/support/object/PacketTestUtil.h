#pragma once
// Building packets from bytes and reading their bytes back, for the packet tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "object/Packet.h"

using Bytes = std::vector<uint8_t>;

// The bytes written so far (or the readable bytes of a reading packet).
inline Bytes bytesOf(const Packet& p) { return Bytes(p.buffer, p.buffer + p.getLength()); }

// A reading packet holding exactly these bytes, filled the way received
// datagrams are: copied in while writing, then rewound.
inline std::unique_ptr<Packet> readerOf(const Bytes& bytes, uint32_t flags = PACKET_NETWORK) {
  auto p = std::make_unique<Packet>(flags, int32_t(bytes.size()));
  Bytes copy = bytes;
  p->doBytes(copy.data(), int32_t(copy.size()));
  p->rewindToRead();
  return p;
}
