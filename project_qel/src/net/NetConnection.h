#pragma once
// One UDP endpoint of the game: a non-blocking socket bound to a local
// address, or, for 127.0.0.1 while the network subsystem emulates localhost,
// an emulated connection that passes datagrams through the subsystem's queue
// without any socket. It counts its traffic per second and can hold back or
// drop received datagrams to simulate a poor network (all settings 0 here).

#include <cstdint>
#include <list>
#include <memory>

#include "base/NetAddress.h"
#include "base/UString.h"
#include "net/NetStatsBucket.h"
#include "object/Packet.h"
#include "object/QelBase.h"
#include "plat/Sockets.h"

class FontQuad;

class NetConnection : public QelBase {
 public:
  // Every datagram counts this many bytes more for its IP and UDP headers.
  static constexpr int32_t HEADER_BYTES = 28;
  static constexpr int32_t RECEIVE_BUFFER_SIZE = 262144;

  // Opens the connection. An emulated one takes the next emulated port instead
  // of the port asked for; a real one reports the port the system chose for 0.
  // A socket that cannot be opened, set up or bound is fatal, with the socket
  // error's name as the message.
  explicit NetConnection(const NetAddress& address);
  // The same, for an address chosen by the player's set-up: a bind that fails
  // (the port is taken) gives none, with the socket error's name in *failure.
  static std::unique_ptr<NetConnection> tryOpen(const NetAddress& address, UString* failure);
  // Closes the socket, or drops the datagrams still queued for this emulated connection.
  ~NetConnection() override;

  // Sends the packet's bytes (its length) as one datagram and stamps the packet
  // with the engine time. A failed send is only logged.
  void sendRaw(Packet& packet, const NetAddress& to);
  // The next datagram, read into receivePacket with its sender in peerAddress,
  // or nullptr when nothing is waiting.
  Packet* receiveRaw();
  // receiveRaw through the network simulation. The packet stays valid until
  // the next call; the connection owns it.
  Packet* receive();
  // The bucket of the current second, opening the following ones as they end.
  NetStatsBucket& currentStats();

  bool isEmulated() const { return bEmulated; }

  // One counter of statsHistory as a graph in the rectangle, through the
  // current debugging painter: the outline and a line through one point per
  // bucket, oldest first, scaled to 1.25 times the largest value; labelled
  // with the last ended bucket's value, the largest value and the title.
  // Nothing while fewer than two buckets are kept.
  void drawStatsGraph(FontQuad* font, int32_t NetStatsBucket::*counter, float left, float top, float right,
                      float bottom, const UString& title) const;

  NetAddress address;
  // Its children are NetStatsBucket objects, one per second, oldest first.
  QelBase statsHistory;
  // The sums of every bucket that has ended.
  NetStatsBucket statsTotal{0.0};
  double statsHistoryLength = 10.0;
  bool bEmulated = false;
  Packet receivePacket{PACKET_NETWORK};
  // Datagrams held back by the delay simulation, in the order held.
  std::list<std::unique_ptr<Packet>> inQsimulated;
  double simulatedDelay = 0.0;
  double simulatedJitter = 0.0;
  double simulatedLossRate = 0.0;
  plat::SocketHandle wsaSocket = plat::INVALID_SOCKET_HANDLE;

 private:
  NetConnection(const NetAddress& address, UString* bindFailure);

  // The held-back datagram handed out last by receive.
  std::unique_ptr<Packet> released;
};
