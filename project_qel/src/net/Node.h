#pragma once
// One remote peer of a host: numbers the datagrams that go to it and keeps
// them until it acknowledges them, files the datagrams that come from it by
// sequence number, finds the gaps to ask for again, joins the pieces of each
// payload and hands complete payloads to the host in sending order. It also
// keeps the smoothed round-trip time. To the replication role above the host
// it is the peer: its identity, and where payloads for it go.

#include <cstdint>
#include <deque>
#include <list>
#include <memory>

#include "base/NetAddress.h"
#include "base/UString.h"
#include "net/PeerLink.h"
#include "object/QelBase.h"

class NetHost;
class Packet;

class Node : public QelBase, public PeerLink {
 public:
  // The first word of a connection-level datagram, which no host UID may equal.
  static constexpr uint32_t CONNECTION_MARKER = 0xFEFDFCFBu;
  // How far beyond sequenceIn a received datagram may lie; the host drops
  // anything later, so that a peer cannot make the node keep an unbounded
  // number of datagrams or walk an unbounded gap.
  static constexpr int32_t MAX_SEQUENCE_AHEAD = 8192;
  // A peer that leaves more of our datagrams unacknowledged is dropped.
  static constexpr int32_t MAX_UNACKED = 8192;
  // The largest payload that pieces may be joined into.
  static constexpr int32_t MAX_PAYLOAD = 262144;

  // A node of that host (which takes the complete payloads and counts the
  // traffic) with a random host UID drawn from the game random generator.
  explicit Node(NetHost* host);
  ~Node() override;

  // A random host UID: two steps of the game random generator, the upper
  // halves combined; never CONNECTION_MARKER.
  static uint32_t randomHostUID();

  // The peer as the role sees it: hostUID and name.
  uint32_t getPeerUID() const override { return hostUID; }
  UString getPeerName() const override { return name; }
  // The host sends the payload to this peer in numbered pieces.
  void sendPayload(Packet& payload) override;
  // Nothing: the host hands complete payloads to the role itself.
  std::unique_ptr<Packet> receivePayload() override;
  // The host removes this node (which is deleted) after a disconnect datagram.
  void disconnect() override;

  // Files one received piece whose sequence is above sequenceIn and delivers
  // what became complete. False when the payload being joined has grown past
  // MAX_PAYLOAD: the host then drops the peer.
  [[nodiscard]] bool newIncoming(std::unique_ptr<Packet> p);
  // The next missing sequence number to ask the peer for, round robin over the
  // gaps; 0 when nothing is missing.
  int32_t nextResendRequest();
  // The unacknowledged datagram with that number, or nullptr.
  Packet* findUnacked(int32_t sequence);
  // Drops the datagrams up to sequenceAcked and updates ping.
  void processAcks();
  // Keeps a sent datagram until the peer acknowledges it.
  void addUnacked(std::unique_ptr<Packet> datagram);
  // True when a datagram with that number from the peer is new and not too far ahead.
  bool isAcceptableSequence(int64_t sequence) const;

  uint32_t hostUID = 0;
  NetAddress address;
  int32_t sequenceAcked = 0;
  int32_t sequenceIn = 0;
  double ping = 0.25;
  double lastReceiveTime = 0.0;
  UString name;
  // Received pieces beyond a gap, ascending by sequence, no duplicates.
  std::list<std::unique_ptr<Packet>> inQarrived;
  // In-order pieces of a payload that is not complete yet.
  std::list<std::unique_ptr<Packet>> inQcontiguous;
  // Sent datagrams not yet acknowledged, in sending order.
  std::deque<std::unique_ptr<Packet>> outQunacked;
  int32_t sequenceOut = 0;
  int32_t lastResendRequest = 0;

  NetHost* host = nullptr;
  // A server's node for a new client stays unconfirmed until a sequenced
  // datagram has come from the client's address: until then the host sends it
  // nothing but the accept.
  bool bAddressConfirmed = true;

 private:
  void insertArrived(std::unique_ptr<Packet> p);
  void moveContiguous();
  // Delivers the first complete payload of inQcontiguous. False when there is
  // none; sets bOverflow when it is too large.
  bool assembleReady();

  // The bytes waiting in inQcontiguous.
  int64_t contiguousBytes = 0;
  bool bOverflow = false;
};
