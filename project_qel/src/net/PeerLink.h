#pragma once
// One remote peer as a network role sees it: who it is and where the role's
// payloads for it go. The transport's peer node is the one kind of link; the
// replication code and the session root know peers only through this.

#include <cstdint>
#include <memory>

#include "base/UString.h"

class Packet;

class PeerLink {
 public:
  PeerLink() = default;
  virtual ~PeerLink();
  PeerLink(const PeerLink&) = delete;
  PeerLink& operator=(const PeerLink&) = delete;

  // The peer's host UID: the identity that the records of its players carry.
  virtual uint32_t getPeerUID() const = 0;
  // The player name the peer connected with.
  virtual UString getPeerName() const = 0;
  // Sends the written bytes of one complete payload to the peer.
  virtual void sendPayload(Packet& payload) = 0;
  // The oldest complete payload from the peer that the role has not taken
  // yet, ready to read; none when nothing waits or when the link hands its
  // payloads to the role by itself.
  virtual std::unique_ptr<Packet> receivePayload() = 0;
  // The role drops the peer: nothing more goes to it or comes from it. The
  // link may be gone when this returns.
  virtual void disconnect() = 0;
};
