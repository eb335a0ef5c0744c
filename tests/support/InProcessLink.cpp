/*
 * Joined ends point at each other, and sending pushes a copy of the bytes into the other end's
 * inbox, from whose front receivePayload takes them.
 */
#include "support/InProcessLink.h"

#include "net/Packet.h"

InProcessLink::InProcessLink(uint32_t peerUID_, UString peerName_)
    : peerUID(peerUID_), peerName(std::move(peerName_)) {}

InProcessLink::~InProcessLink() {
  if (other) {
    // Without this the surviving end would send into a destroyed object. Payloads already in its
    // inbox can still be taken.
    other->other = nullptr;
    other->bOpen = false;
  }
}

void InProcessLink::join(InProcessLink& a, InProcessLink& b) {
  a.other = &b;
  b.other = &a;
  a.bOpen = b.bOpen = true;
}

void InProcessLink::sendPayload(const Packet& payload) {
  if (!bOpen || !other) return;
  std::vector<uint8_t> bytes(payload.buffer, payload.buffer + payload.getLength());
  // The filter works on the copy, so the sender's packet keeps its bytes.
  if (filter) filter(bytes);
  other->inbox.push_back(std::move(bytes));
  ++sentCount;
}

std::unique_ptr<Packet> InProcessLink::receivePayload() {
  if (inbox.empty()) return nullptr;
  std::vector<uint8_t> bytes = std::move(inbox.front());
  inbox.pop_front();
  auto p = std::make_unique<Packet>(PACKET_NETWORK, int32_t(bytes.size()));
  p->doBytes(bytes.data(), int32_t(bytes.size()));
  p->rewindToRead();
  return p;
}

void InProcessLink::disconnect() {
  bOpen = false;
  inbox.clear();
  if (other) {
    other->bOpen = false;
    other->inbox.clear();
  }
}
