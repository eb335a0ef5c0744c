#pragma once
// A pointer packet whose objects travel whole, with all their properties
// (netSerialize), instead of as their replicated state: level documents and
// the editor's scratch copies.

#include <cstdint>

#include "net/PointerPacket.h"

class DocumentPacket : public PointerPacket {
 public:
  explicit DocumentPacket(uint32_t flags, int32_t capacity = -1);
  ~DocumentPacket() override;
};
