/*
 * Clears bStateOnly after PointerPacket's constructor has run, its only difference.
 */
#include "net/DocumentPacket.h"

DocumentPacket::DocumentPacket(uint32_t flags_, int32_t capacity_) : PointerPacket(flags_, capacity_) {
  bStateOnly = false;
}

DocumentPacket::~DocumentPacket() = default;
