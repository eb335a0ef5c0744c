#pragma once
// One end of an in-process link between two network roles of one process:
// what one end sends waits at the other end, in order, as whole payloads,
// until the role there takes it. A test can damage payloads on their way
// through the end's filter.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/UString.h"
#include "net/PeerLink.h"

class InProcessLink : public PeerLink {
 public:
  // The end that a role holds for a peer with that host UID and name.
  InProcessLink(uint32_t peerUID, UString peerName);
  // The other end forgets this one.
  ~InProcessLink() override;

  // Joins two ends; each carries what the other sends.
  static void join(InProcessLink& a, InProcessLink& b);

  uint32_t getPeerUID() const override { return peerUID; }
  UString getPeerName() const override { return peerName; }
  // Copies the written bytes, through the filter, to the other end; nothing
  // when the link is closed.
  void sendPayload(const Packet& payload) override;
  // The oldest payload waiting here, as a readable network packet.
  std::unique_ptr<Packet> receivePayload() override;
  // Closes both ends; what waits is dropped.
  void disconnect() override;

  bool isOpen() const { return bOpen; }

  uint32_t peerUID;
  UString peerName;
  // Sees (and may change) every payload this end sends.
  std::function<void(std::vector<uint8_t>& bytes)> filter;
  std::deque<std::vector<uint8_t>> inbox;
  int32_t sentCount = 0;

 private:
  InProcessLink* other = nullptr;
  bool bOpen = false;
};
