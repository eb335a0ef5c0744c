#pragma once
// The transport half of every network role: the list of peers, the connection
// handshake (connect, accept, refusal, disconnect), payloads cut into numbered
// datagrams of at most 512 payload bytes with a CRC-32 each, acknowledgements
// and resends, and complete incoming payloads handed on in sending order.
//
// Every datagram begins with a 32-bit word: CONNECTION_MARKER for the
// connection-level datagrams, else the sender's host UID, followed by one
// numbered piece of a payload.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "base/NetAddress.h"
#include "base/Owned.h"
#include "base/UString.h"
#include "object/Packet.h"
#include "object/QelBase.h"

class NetConnection;
class Node;

class NetHost : public QelBase {
 public:
  enum Command : uint32_t { COMMAND_CONNECT = 0, COMMAND_ACCEPT = 1, COMMAND_REFUSAL = 2, COMMAND_DISCONNECT = 3 };
  static constexpr int32_t GAME_TYPE_PLAYBACK = 4;
  static constexpr int32_t MAX_PIECE = 512;
  static constexpr int32_t MAX_GAME_NAME = 32;
  static constexpr int32_t MAX_PLAYER_NAME = 16;
  // The oldest version that may join, as text and as the number compared.
  static const char16_t* const MIN_VERSION;

  // Shows one line on the engine console (and in the log). The engine installs
  // its console; until then the line goes to the log.
  using ConsolePrint = void (*)(const UString& line);
  static ConsolePrint consolePrint;

  // Logs "Creating SERVER host..." or "Creating CLIENT host...".
  NetHost(int32_t gameType, bool bIsServer, const UString& gameName, double version, const UString& playerName);
  // Disconnects every peer, then deletes its own connection.
  ~NetHost() override;

  // Hands the host a connection of its own, deleted with the host (and when
  // another is handed in). A connection that its creator keeps is set into
  // `connection` instead and must outlive the host.
  void adoptConnection(std::unique_ptr<NetConnection> own);

  // What the role above does with the transport's events; all empty here.
  virtual void onConnect(Node* node);
  virtual void onDisconnect(Node* node);
  virtual void processPacket(Packet& payload);
  virtual void onFailure(const UString& text);
  virtual void flushOutgoing();
  // Connection-level datagrams to serviceInPacketSpecial, the others to serviceInPacketNormal.
  virtual void processDatagram(Packet& p);

  // Reads and handles everything that arrived, hands the complete payloads to
  // processPacket and drops the peers that have been silent too long.
  void serviceIncoming();
  void serviceInPacketSpecial(Packet& p);
  void serviceInPacketNormal(Packet& p, uint32_t uid);

  void sendToAll(Packet& payload);
  // Cuts the payload into pieces of at most MAX_PIECE bytes.
  void sendPacket(Packet& payload, Node* node);
  void sendFragment(Packet& payload, Node* node, int32_t offset, int32_t n);

  void sendConnect(const NetAddress& to);
  void sendAccept(Node* node);
  void sendRefusal(const NetAddress& to, const UString& text);
  void sendDisconnect(Node* node);

  // Flushes the pending outgoing payload, then adds a peer at the datagram's
  // sender with the name made unique.
  Node* addNode(Packet& from, const UString& name);
  void removeNode(Node* node, bool bSendDisconnect);
  void disconnectAll();

  // The peers, one Node each, in the order they were added.
  std::vector<Node*> getNodes() const;
  Node* findNode(uint32_t uid) const;
  // UID and IPv4 address equal; the port is not compared.
  Node* findNodeFrom(uint32_t uid, const NetAddress& address) const;
  // IPv4 address and port equal.
  Node* findNodeByAddress(const NetAddress& address) const;
  bool isNameUsed(const UString& name) const;
  // A playback host always counts one peer.
  int getPeerCount() const;
  bool isFull() const;

  // The connection the host sends and receives on (see adoptConnection).
  NetConnection* connection = nullptr;
  uint32_t hostUID = 0;
  int32_t gameType = 0;
  int32_t maxPeers = 0;
  double peerTimeout = 5.0;
  // Complete incoming payloads waiting for processPacket, oldest first.
  std::list<std::unique_ptr<Packet>> inQready;
  bool bIsServer = false;
  Packet datagramPacket{PACKET_NETWORK};
  UString gameName;
  double version = 0.0;
  UString playerName;
  // Where this host last sent a connect: a client takes an accept or a refusal
  // only from there, or from anywhere after a broadcast.
  NetAddress connectAddress;
  bool bConnectSent = false;

 private:
  // Its children are the peers; only addNode and forgetNode change it.
  QelBase nodes;
  Owned<NetConnection> ownConnection;

  // "%s %s |   %s": the side marker, this handler's name and the message.
  void consoleLine(const UString& message);
  // True when a client may take an accept or a refusal from the sender.
  bool isAnswerFromServer(const NetAddress& sender) const;
  // Reads the product text and the version of a connect or an accept. False
  // when the datagram is cut short, or names another product (then refused).
  bool readProductAndVersion(Packet& p, const NetAddress& sender, double* peerVersion);
  void onConnectRequest(Packet& p, const NetAddress& sender);
  void onAcceptReceived(Packet& p, const NetAddress& sender);
  // Deletes the payloads in inQready that came from the node.
  void dropReadyPayloadsOf(const Node* node);
  // Lets the role know of a peer it was told about, then deletes the node.
  void forgetNode(Node* node);
  // A confirmed node's first datagram: the role learns of it now.
  void confirmNode(Node* node);
};
