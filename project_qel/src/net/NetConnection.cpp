/*
 * Carries datagrams between a local endpoint and its peers, over a real socket or the subsystem's
 * emulated queue, with the choice made once in the constructor. Received datagrams land in the one
 * reused receivePacket, and receive either hands that out directly or parks copies until their
 * simulated arrival time. Sending and receiving both count into the newest statistics bucket,
 * which currentStats replaces as time passes, and drawStatsGraph plots those buckets.
 */
#include "net/NetConnection.h"

#include <algorithm>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "net/NetDebugPainter.h"
#include "net/QelNetwork.h"

namespace {

// For code that needs the subsystem to exist. The destructor asks QelNetwork::current() itself
// instead, because a connection may outlive the subsystem.
QelNetwork& network() {
  QelNetwork* net = QelNetwork::current();
  QEL_ASSERT(net!=NULL);
  return *net;
}

// A socket call that must succeed: its failure ends the program with the
// error's name and the statement.
#define QEL_CHECK_SOCKET(call, statement)                                                        \
  do {                                                                                           \
    const int socketError = (call);                                                              \
    if (socketError != 0) [[unlikely]]                                                           \
      ::ErrorManager::failedCheck(network().getWSAErrorString(socketError), statement, QEL_FUNCTION, \
                                  __FILE__, __LINE__);                                           \
  } while (0)

// A raw draw of 16384 gives 0.25, which counts as lost only when the loss rate is above 0.25.
double randomDraw() { return double(gameRandomNext()) / 65536.0; }

} // namespace

NetConnection::NetConnection(const NetAddress& localAddress) : NetConnection(localAddress, nullptr) {}

std::unique_ptr<NetConnection> NetConnection::tryOpen(const NetAddress& localAddress, UString* failure) {
  UString error;
  // Only a failed bind fills error, so an empty text means success. On failure the half-set-up
  // connection is destroyed on return, and its destructor closes the socket. The constructor used
  // here is private, which rules out std::make_unique.
  std::unique_ptr<NetConnection> connection(new NetConnection(localAddress, &error));
  if (error.empty()) return connection;
  if (failure) *failure = error;
  return nullptr;
}

NetConnection::NetConnection(const NetAddress& localAddress, UString* bindFailure) : address(localAddress) {
  QelNetwork& net = network();
  if (address.getAddress() == NetAddress::LOOPBACK_ADDRESS && net.bEmulateLocalhost) {
    bEmulated = true;
    address = NetAddress(address.getAddress(), net.nextEmulatedPort);
    // The counter wraps from 65535 to 0.
    net.nextEmulatedPort = uint16_t(net.nextEmulatedPort + 1);
    QEL_LOG(u"Creating emulated localhost connection: %s.", address.toString());
  } else {
    QEL_CHECK_SOCKET(plat::openUdpSocket(wsaSocket), "SOCKET_ERROR");
    QEL_CHECK_SOCKET(plat::setNonBlocking(wsaSocket, true), "ioctlsocket(wsaSocket, FIONBIO, &nonBlocking)");
    QEL_CHECK_SOCKET(plat::setReceiveBufferSize(wsaSocket, RECEIVE_BUFFER_SIZE),
                     "setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*) &receiveBufferSize, sizeof(int))");
    QEL_CHECK_SOCKET(plat::setBroadcast(wsaSocket, true),
                     "setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, sizeof(int))");
    QEL_LOG(u"Binding to address: %s.", address.toString());
    if (bindFailure) {
      if (const int error = plat::bindSocket(wsaSocket, address.getSockAddr()); error != 0) {
        *bindFailure = net.getWSAErrorString(error);
        QEL_LOG(u"WARNING: bind() failed with error %s.", *bindFailure);
        // Construction still completes here, so the destructor runs later and releases the open
        // socket.
        return;
      }
    } else {
      QEL_CHECK_SOCKET(plat::bindSocket(wsaSocket, address.getSockAddr()),
                       "bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)");
    }
    plat::SocketAddress bound;
    // Replaces a requested port 0 by the one the system picked. If the query fails, the requested
    // address stays.
    if (plat::getLocalAddress(wsaSocket, bound) == 0) address = NetAddress(bound.address, bound.port);
    QEL_LOG(u"Bound to address: %s.", address.toString());
  }
  QEL_LOG(u"Done.");
}

NetConnection::~NetConnection() {
  if (bEmulated) {
    if (QelNetwork* net = QelNetwork::current()) net->flushEmulatedPackets(address);
  } else {
    plat::closeSocket(wsaSocket);
  }
  statsHistory.deleteChildren();
}

void NetConnection::sendRaw(Packet& packet, const NetAddress& to) {
  // Stamped before sending, and again on each resend: NetHost measures from this time whether a
  // datagram is old enough to be sent once more.
  packet.time = QelNetwork::getTime();
  const int32_t n = packet.getLength();
  if (bEmulated) {
    network().queueEmulatedPacket(packet.buffer, n, address, to);
  } else if (const int error = plat::sendTo(wsaSocket, packet.buffer, size_t(n), to.getSockAddr()); error != 0) {
    QEL_LOG(u"WARNING: sendto() failed with error %s.", network().getWSAErrorString(error));
  }
  NetStatsBucket& stats = currentStats();
  NetStatsBucket::count(stats.packetsOut);
  // Counted even when the send failed. A packet of 100 bytes adds 128.
  NetStatsBucket::count(stats.bytesOut, int64_t(n) + HEADER_BYTES);
}

Packet* NetConnection::receiveRaw() {
  receivePacket.startReading(0);
  int32_t n = 0;
  if (bEmulated) {
    if (!network().receiveEmulatedPacket(&receivePacket.peerAddress, receivePacket.buffer,
                                         receivePacket.capacity, &n, address))
      return nullptr;
  } else {
    size_t received = 0;
    plat::SocketAddress from;
    const int error = plat::receiveFrom(wsaSocket, receivePacket.buffer, size_t(receivePacket.capacity),
                                        received, from);
    // WSAEWOULDBLOCK is the normal empty case of a non-blocking socket. WSAECONNRESET on a UDP
    // socket reports that an earlier send reached a closed port, which says nothing about this
    // socket, so neither is logged.
    if (error == plat::WSAEWOULDBLOCK || error == plat::WSAECONNRESET) return nullptr;
    if (error != 0) {
      QEL_LOG(u"WARNING: recvfrom() failed with error %s.", network().getWSAErrorString(error));
      return nullptr;
    }
    receivePacket.peerAddress = NetAddress(from.address, from.port);
    n = int32_t(received);
  }
  receivePacket.startReading(n);
  receivePacket.time = QelNetwork::getTime();
  NetStatsBucket& stats = currentStats();
  NetStatsBucket::count(stats.packetsIn);
  NetStatsBucket::count(stats.bytesIn, int64_t(n) + HEADER_BYTES);
  return &receivePacket;
}

Packet* NetConnection::receive() {
  // Frees the held-back packet returned by the previous call, which is why callers must be done
  // with it by now.
  released.reset();
  while (Packet* p = receiveRaw()) {
    // One draw for every datagram, also when nothing is simulated.
    if (randomDraw() < simulatedLossRate) {
      // receiveRaw has already counted this datagram in packetsIn, so lost ones are included
      // there.
      NetStatsBucket::count(currentStats().packetsLost);
      return nullptr;
    }
    if (simulatedDelay == 0.0 && simulatedJitter == 0.0) return p;
    // The next receiveRaw overwrites receivePacket, so a datagram that waits needs a packet of its
    // own.
    std::unique_ptr<Packet> held = p->extract(p->remaining());
    // time becomes the due time: with delay 0.1, jitter 0.05 and a draw of 0.5, it is due 0.125
    // after arrival.
    held->time += randomDraw() * simulatedJitter + simulatedDelay;
    inQsimulated.push_back(std::move(held));
  }
  const double now = QelNetwork::getTime();
  // Takes the first due packet in holding order, not the earliest due. Jitter can therefore
  // reorder: if the first is due at 10.3 and the second at 10.1, a call at 10.2 returns the
  // second.
  for (auto it = inQsimulated.begin(); it != inQsimulated.end(); ++it) {
    if ((*it)->time <= now) {
      released = std::move(*it);
      inQsimulated.erase(it);
      return released.get();
    }
  }
  return nullptr;
}

NetStatsBucket& NetConnection::currentStats() {
  const double now = QelNetwork::getTime();
  auto* last = static_cast<NetStatsBucket*>(statsHistory.pLastChild);
  if (!last) {
    auto* bucket = new NetStatsBucket(now);
    statsHistory.addChild(bucket);
    return *bucket;
  }
  if (now <= last->endTime) return *last;
  // A bucket enters the totals once, when its successor opens, so the bucket still filling is not
  // in statsTotal and deleting an old one loses no sums.
  statsTotal.add(*last);
  // Starting at the previous end instead of now leaves no gap between buckets.
  auto* bucket = new NetStatsBucket(last->endTime);
  statsHistory.addChild(bucket);
  auto* oldest = static_cast<NetStatsBucket*>(statsHistory.pFirstChild);
  // With a length of 10, a new bucket ending at 21 removes the oldest one if that started before
  // 11.
  if (bucket->endTime - statsHistoryLength > oldest->startTime) delete oldest;
  return *bucket;
}

void NetConnection::drawStatsGraph(FontQuad* font, int32_t NetStatsBucket::*counter, float left, float top,
                                   float right, float bottom, const UString& title) const {
  NetDebugPainter* painter = NetDebugPainter::current;
  const int32_t n = statsHistory.getChildCount();
  // Two buckets are the minimum: n - 1 divides below, and the label uses the last but one.
  if (!painter || n < 2) return;
  std::vector<int32_t> values;
  values.reserve(size_t(n));
  for (const BasicLink* c = statsHistory.pFirstChild; c; c = c->pNext)
    values.push_back(static_cast<const NetStatsBucket*>(c)->*counter);
  // The lower bound avoids a division by zero when all values are 0; the line then lies on the
  // bottom edge.
  const double max = std::max(0.001, double(*std::max_element(values.begin(), values.end())));
  const double scale = max * 1.25;

  constexpr uint32_t YELLOW = 0xFFFFFF00u;
  painter->drawRectOutline(left, top, right, bottom, YELLOW);
  std::vector<V3> points;
  points.reserve(values.size());
  // With a largest value of 80 the scale is 100, so that point sits at 0.8 of the height.
  // Interpolating from bottom to top works whichever way y grows.
  for (size_t i = 0; i < values.size(); ++i)
    points.emplace_back(left + float(i) / float(n - 1) * (right - left),
                        bottom + float(double(values[i]) / scale) * (top - bottom), 0.0f);
  painter->drawLineStrip(points, YELLOW);

  // The last bucket is still filling, so its value would be too low to show.
  const size_t lastEnded = values.size() - 2;
  painter->drawText(font, points[lastEnded], 0x28, formatString(u"%d", values[lastEnded]));
  painter->drawText(font, V3(left, top, 0.0f), 3, formatString(u"%d", int32_t(max)));
  painter->drawText(font, V3(left, bottom, 0.0f), 0x22, title);
}
