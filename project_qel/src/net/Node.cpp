/*
 * Turns the numbered datagrams of one peer back into payloads and tracks those sent to it. A
 * received piece waits in inQarrived, which may have gaps, moves to inQcontiguous once sequenceIn
 * reaches it, and leaves for the host's inQready when the last piece of its payload is there. Sent
 * datagrams wait in outQunacked until processAcks finds them covered by sequenceAcked, so that
 * number has to be raised first.
 */
#include "net/Node.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/NetStatsBucket.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"

Node::Node(NetHost* owner) : hostUID(randomHostUID()), lastReceiveTime(QelNetwork::getTime()), host(owner) {}

Node::~Node() = default;

uint32_t Node::randomHostUID() {
  uint32_t uid = 0;
  do {
    const uint32_t x1 = gameRandomStep();
    const uint32_t x2 = gameRandomStep();
    // With x1 = 0x12345678 and x2 = 0x9ABCDEF0 the UID is 0x9ABC1234.
    uid = (x2 & 0xFFFF0000u) | (x1 >> 16);
  } while (uid == CONNECTION_MARKER);
  return uid;
}

void Node::sendPayload(Packet& payload) { host->sendPacket(payload, this); }

std::unique_ptr<Packet> Node::receivePayload() { return nullptr; }

void Node::disconnect() { host->removeNode(this, true); }

bool Node::isAcceptableSequence(int64_t sequence) const {
  // The sum is taken in 64 bits so that it cannot overflow near the top of the 32-bit range. With
  // sequenceIn at 100, the numbers 101 to 8292 pass.
  return sequence > sequenceIn && sequence <= int64_t(sequenceIn) + MAX_SEQUENCE_AHEAD;
}

bool Node::newIncoming(std::unique_ptr<Packet> p) {
  QEL_ASSERT(p->sequence>sequenceIn);
  insertArrived(std::move(p));
  moveContiguous();
  // One piece can close a gap and so complete several payloads at once.
  while (assembleReady()) {
  }
  // What is still counted in contiguousBytes belongs to a payload whose end has not arrived, so an
  // endless one is caught here before its last piece comes.
  return !bOverflow && contiguousBytes <= MAX_PAYLOAD;
}

void Node::insertArrived(std::unique_ptr<Packet> p) {
  const int32_t sequence = p->sequence;
  for (auto it = inQarrived.end(); it != inQarrived.begin();) {
    --it;
    if ((*it)->sequence == sequence) return;  // a duplicate: p goes
    if ((*it)->sequence < sequence) {
      // The piece counts as out of order only when one with a higher number was already waiting.
      const bool bInFront = std::next(it) != inQarrived.end();
      inQarrived.insert(std::next(it), std::move(p));
      if (bInFront) NetStatsBucket::count(host->connection->currentStats().outOfOrder);
      return;
    }
  }
  const bool bWasEmpty = inQarrived.empty();
  inQarrived.push_front(std::move(p));
  if (!bWasEmpty) NetStatsBucket::count(host->connection->currentStats().outOfOrder);
}

void Node::moveContiguous() {
  // With sequenceIn at 5 and 6, 7 and 9 waiting, 6 and 7 move, sequenceIn becomes 7 and 9 stays
  // behind the gap.
  while (!inQarrived.empty() && inQarrived.front()->sequence == sequenceIn + 1) {
    contiguousBytes += inQarrived.front()->getLength();
    inQcontiguous.push_back(std::move(inQarrived.front()));
    inQarrived.pop_front();
    ++sequenceIn;
    lastReceiveTime = QelNetwork::getTime();
  }
}

bool Node::assembleReady() {
  int64_t total = 0;
  int32_t count = 0;
  auto end = inQcontiguous.begin();
  for (;; ++end) {
    if (end == inQcontiguous.end()) return false;  // the rest has not arrived
    total += (*end)->getLength();
    ++count;
    if (!(*end)->bContinued) break;
  }
  ++end;
  if (total > MAX_PAYLOAD) {
    // The pieces stay queued and the flag is not cleared again in these methods, so newIncoming
    // returns false from then on.
    bOverflow = true;
    return false;
  }
  contiguousBytes -= total;
  if (count == 1) {
    host->inQready.push_back(std::move(inQcontiguous.front()));
    inQcontiguous.pop_front();
    return true;
  }
  auto joined = std::make_unique<Packet>(PACKET_NETWORK, int32_t(total));
  for (auto it = inQcontiguous.begin(); it != end; ++it) (*it)->appendTo(joined.get());
  inQcontiguous.erase(inQcontiguous.begin(), end);
  joined->rewindToRead();
  host->inQready.push_back(std::move(joined));
  return true;
}

// With sequenceIn at 5 and pieces 8 and 10 waiting, successive calls return 6, 7, 9 and then 6
// again. lastResendRequest remembers the position between calls.
int32_t Node::nextResendRequest() {
  if (inQarrived.empty()) return 0;
  // The gaps lie between sequenceIn and the first entry and between entries.
  int64_t lowest = 0;
  int64_t expected = int64_t(sequenceIn) + 1;
  for (const auto& entry : inQarrived) {
    const int64_t s = entry->sequence;
    if (s > expected) {
      if (!lowest) lowest = expected;
      // The gap holds expected .. s - 1.
      if (s - 1 > lastResendRequest) {
        lastResendRequest = int32_t(std::max<int64_t>(expected, int64_t(lastResendRequest) + 1));
        return lastResendRequest;
      }
    }
    expected = s + 1;
  }
  lastResendRequest = int32_t(lowest);
  return lastResendRequest;
}

Packet* Node::findUnacked(int32_t sequence) {
  for (const auto& datagram : outQunacked)
    if (datagram->sequence == sequence) return datagram.get();
  return nullptr;
}

void Node::processAcks() {
  const double now = QelNetwork::getTime();
  double smallest = 1000000.0;
  bool bRemoved = false;
  // Stopping at the first higher number relies on the queue being in ascending order.
  while (!outQunacked.empty() && outQunacked.front()->sequence <= sequenceAcked) {
    smallest = std::min(smallest, now - outQunacked.front()->time);
    outQunacked.pop_front();
    bRemoved = true;
  }
  // A ping of 0.25 and a smallest sample of 0.15 give 0.24. Without a removal, the start value of
  // smallest must not enter the average.
  if (bRemoved) ping = ping * 0.9 + smallest * 0.1;
}

void Node::addUnacked(std::unique_ptr<Packet> datagram) { outQunacked.push_back(std::move(datagram)); }
