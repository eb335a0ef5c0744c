#pragma once
// One datagram in flight between two emulated connections of this process.

#include <cstdint>
#include <memory>

#include "base/NetAddress.h"
#include "object/QelBase.h"

class EmulatedPacket : public QelBase {
 public:
  // Copies the bytes.
  EmulatedPacket(const uint8_t* bytes, int32_t length, const NetAddress& from, const NetAddress& to,
                 double timeQueued);

  NetAddress from;
  NetAddress to;
  std::unique_ptr<uint8_t[]> data;
  int32_t length = 0;
  double timeQueued = 0.0;
};
