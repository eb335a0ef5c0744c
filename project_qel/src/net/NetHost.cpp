/*
 * Runs the peer protocol of a server or client on top of a NetConnection. The first word of a
 * datagram decides its path: the connection marker leads to the connect, accept, refusal and
 * disconnect commands, and any other value is the sender's UID and leads to the sequenced path.
 * There, acknowledgements and resend requests are applied and pieces go to the Node, while
 * finished payloads wait in inQready until serviceIncoming passes them to processPacket. Outgoing
 * payloads are cut into pieces, numbered per node and kept for resending. A connection must be set
 * before anything is sent or serviced.
 */
#include "net/NetHost.h"

#include <cmath>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "net/NetConnection.h"
#include "net/NetStatsBucket.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/ChildIterator.h"
#include "object/EngineHooks.h"

namespace {

// Room for a connection-level datagram: two words, two texts of at most 1023
// bytes each, a float and two more words.
constexpr int32_t HANDSHAKE_CAPACITY = 4096;
// Connecting peers must carry this product code in their product text.
constexpr const char16_t* PRODUCT_CODE = u"ZK5";
// Versions within this much below the oldest one still pass.
constexpr double VERSION_TOLERANCE = 0.001;

void logToConsole(const UString& line) {
  // The line is passed as an argument, not as the format, so a percent sign in a peer's name stays
  // plain text.
  if (Logger* logger = Logger::current()) logger->log(u"%s", line);
}

const char16_t* sideName(bool bIsServer) { return bIsServer ? u"SERVER" : u"CLIENT"; }

// A connection-level datagram of the command, ready for its fields.
std::unique_ptr<Packet> connectionDatagram(uint32_t command) {
  auto p = std::make_unique<Packet>(PACKET_NETWORK, HANDSHAKE_CAPACITY);
  uint32_t marker = Node::CONNECTION_MARKER;
  p->doU32(&marker);
  p->doU32(&command);
  return p;
}

// The tolerance absorbs rounding, since versions travel as floats. Against 5.00, 4.9995 passes and
// 4.99 fails. Without the isfinite test a NaN would pass, because every comparison with it is
// false.
bool versionAccepted(double v) {
  // A version that is no number at all is too old as well.
  return std::isfinite(v) && !(parseDouble(NetHost::MIN_VERSION) > v + VERSION_TOLERANCE);
}

// The first live node of the list that the test accepts, or nullptr.
template <class Test>
Node* firstLiveNode(const QelBase& list, Test&& test) {
  // Nodes marked dead can still be linked in the list, but no lookup built on this finds them.
  for (BasicLink* c = list.pFirstChild; c; c = c->pNext)
    if (!c->bDead && test(*static_cast<Node*>(c))) return static_cast<Node*>(c);
  return nullptr;
}

// The current language's text of a handshake key (empty without a table).
UString languageText(const char16_t* key) {
  return EngineHooks::languageText ? EngineHooks::languageText(key) : UString();
}

} // namespace

const char16_t* const NetHost::MIN_VERSION = u"5.00";
NetHost::ConsolePrint NetHost::consolePrint = &logToConsole;

NetHost::NetHost(int32_t type, bool isServer, const UString& product, double productVersion,
                 const UString& localPlayerName)
    : gameType(type), bIsServer(isServer), gameName(product), version(productVersion),
      playerName(localPlayerName) {
  QEL_LOG(u"Creating %s host...", sideName(bIsServer));
}

NetHost::~NetHost() {
  // Must come first, because the disconnect notices still need the connection. In a base class
  // destructor, overrides of onDisconnect in a derived class are no longer reached.
  disconnectAll();
  inQready.clear();
  connection = nullptr;
  ownConnection = nullptr;
}

// The host sends and receives through the plain pointer connection; ownConnection only keeps the
// object alive. A connection owned elsewhere can thus be used by setting the pointer alone.
void NetHost::adoptConnection(std::unique_ptr<NetConnection> own) {
  connection = own.get();
  ownConnection = std::move(own);
}

// These defaults do nothing, so a plain NetHost manages its peers but ignores their payloads.
// flushOutgoing is called before a peer is added and before it is confirmed, to send what is still
// pending.
void NetHost::onConnect(Node*) {}
void NetHost::onDisconnect(Node*) {}
void NetHost::processPacket(Packet&) {}
void NetHost::onFailure(const UString&) {}
void NetHost::flushOutgoing() {}

// Reads every datagram on offer first, then handles finished payloads, then checks the peers, so
// acknowledgements from this pass are applied before a peer is judged by its unacknowledged
// datagrams.
void NetHost::serviceIncoming() {
  while (Packet* p = connection->receive()) processDatagram(*p);

  while (!inQready.empty()) {
    std::unique_ptr<Packet> payload = std::move(inQready.front());
    // Taken off the queue before it is handled: the handler may remove a node, which erases that
    // node's entries from inQready, and this payload must outlive that.
    inQready.pop_front();
    processPacket(*payload);
  }

  const double now = QelNetwork::getTime();
  for (ChildIterator it(&nodes, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    Node* node = it.get<Node>();
    // A silent peer is forgotten without a notice, while one that stops acknowledging is sent a
    // disconnect. With a timeout of 10 and a last receive at 100, the peer goes once now passes
    // 110.
    if (node->lastReceiveTime + peerTimeout < now) {
      forgetNode(node);
    } else if (node->outQunacked.size() > size_t(Node::MAX_UNACKED)) {
      QEL_LOG(u"WARNING: %s leaves %d datagrams unacknowledged, dropping it.", node->address.toString(),
              int32_t(node->outQunacked.size()));
      removeNode(node, true);
    }
  }
}

void NetHost::processDatagram(Packet& p) {
  if (!p.hasRemaining(4)) return;
  uint32_t word = 0;
  p.doU32(&word);
  // The marker shares its place with the sender's UID, so no host may use the marker's value as
  // its UID.
  if (word == Node::CONNECTION_MARKER) serviceInPacketSpecial(p);
  else serviceInPacketNormal(p, word);
}

void NetHost::consoleLine(const UString& message) {
  consolePrint(formatString(u"%s %s |   %s", bIsServer ? u"S      " : u"     C ",
                            u"NetHost::serviceInPacketSpecial", message));
}

bool NetHost::isAnswerFromServer(const NetAddress& sender) const {
  // Until sendConnect has run there is no server to expect, so accepts and refusals are ignored.
  if (!bConnectSent) return false;
  // After a broadcast the server is known only from its answer, which comes
  // from the port the broadcast went to.
  if (connectAddress.getAddress() == NetAddress::BROADCAST_ADDRESS)
    return sender.getPort() == connectAddress.getPort();
  return sameNetAddress(sender, connectAddress);
}

void NetHost::serviceInPacketSpecial(Packet& p) {
  if (!p.hasRemaining(4)) return;
  uint32_t command = 0;
  p.doU32(&command);
  const NetAddress sender = p.peerAddress;
  switch (command) {
    case COMMAND_CONNECT:
      // Each role answers only its own half of the handshake: servers ignore accepts, and clients
      // ignore connects.
      if (bIsServer) onConnectRequest(p, sender);
      break;
    case COMMAND_ACCEPT:
      if (!bIsServer) onAcceptReceived(p, sender);
      break;
    case COMMAND_REFUSAL: {
      UString text;
      p.doUString(&text);
      if (p.hasError()) return;
      // A client hears refusals from its server only; a server only from its peers.
      if (bIsServer ? !findNodeByAddress(sender) : !isAnswerFromServer(sender)) return;
      // The peer's text is shown: it may not carry colour markup.
      onFailure(stripColourMarkers(text));
      break;
    }
    case COMMAND_DISCONNECT: {
      QEL_LOG(u"%s: New DISCONNECT notify from %s", sideName(bIsServer), sender.toString());
      if (!p.hasRemaining(4)) return;
      uint32_t uid = 0;
      p.doU32(&uid);
      Node* node = findNodeByAddress(sender);
      // Address and UID must both match, so a notify carrying another UID does not end the session
      // now at that address. The peer has already left, so no notice goes back.
      if (node && node->hostUID == uid) removeNode(node, false);
      break;
    }
    default:
      break;
  }
}

bool NetHost::readProductAndVersion(Packet& p, const NetAddress& sender, double* peerVersion) {
  UString product;
  p.doUString(&product, MAX_GAME_NAME);
  if (p.hasError()) return false;
  // Checked before the version is read, so an unrelated product is refused whatever follows its
  // name. Both roles use this method, so a client also sends a refusal to a server of another
  // product.
  if (product.find(PRODUCT_CODE) == UString::npos) {
    sendRefusal(sender, languageText(u"ERRORINCOMPATIBLEGAME"));
    return false;
  }
  p.doDoubleAsFloat(peerVersion);
  return !p.hasError();
}

// Goes through the cheap grounds for refusal before reading the fields, which must be taken in the
// order sendConnect wrote them: product, version, name. A connect from a known address is only
// noted on the console and gets no answer. The node is added last, so a refused request leaves
// nothing behind.
void NetHost::onConnectRequest(Packet& p, const NetAddress& sender) {
  consoleLine(formatString(u"New Connect attempt from %s", sender.toString()));
  if (findNodeByAddress(sender)) {
    consoleLine(formatString(u"%s already exists", sender.toString()));
    return;
  }
  if (isFull()) {
    consoleLine(formatString(u"Sending FULL to %s", sender.toString()));
    sendRefusal(sender, languageText(u"ERRORSERVERISFULL"));
    return;
  }
  double peerVersion = 0.0;
  if (!readProductAndVersion(p, sender, &peerVersion)) return;
  if (!versionAccepted(peerVersion)) {
    sendRefusal(sender, formatString(languageText(u"ERRORMINVERSIONCLIENT"), MIN_VERSION, peerVersion));
    return;
  }
  UString name;
  p.doUString(&name, MAX_PLAYER_NAME);
  if (p.hasError()) return;
  consoleLine(u"Accepting connection...");
  // Player names are shown in other players' texts: they may not carry colour markup.
  Node* node = addNode(p, stripColourMarkers(name));
  // Until the client sends from this address, it gets nothing but the accept:
  // a connect with a forged sender must not turn the world state on a victim.
  node->bAddressConfirmed = false;
  sendAccept(node);
  consoleLine(u"Done.");
}

// The client's counterpart of onConnectRequest. The isFull test means a client with room for one
// peer keeps the first server that answers a broadcast and ignores the others.
void NetHost::onAcceptReceived(Packet& p, const NetAddress& sender) {
  if (!isAnswerFromServer(sender)) return;
  consoleLine(formatString(u"Connection acccepted by %s", sender.toString()));
  if (isFull()) return;
  if (findNodeByAddress(sender)) {
    QEL_LOG(u"%s already exists", sender.toString());
    return;
  }
  double serverVersion = 0.0;
  if (!readProductAndVersion(p, sender, &serverVersion)) return;
  if (!versionAccepted(serverVersion)) {
    onFailure(formatString(languageText(u"ERRORMINVERSIONSERVER"), MIN_VERSION, serverVersion));
    return;
  }
  uint32_t serverUID = 0;
  uint32_t ownUID = 0;
  // Same order as in sendAccept: first the server's own UID, then the one it assigned to this
  // client. The second becomes hostUID, with which this client's sequenced datagrams then begin.
  p.doU32(&serverUID);
  p.doU32(&ownUID);
  // Sequenced datagrams carrying the marker would read as connection-level ones.
  if (p.hasError() || serverUID == Node::CONNECTION_MARKER || ownUID == Node::CONNECTION_MARKER) return;
  Node* node = addNode(p, u"ServerPlayer");
  node->hostUID = serverUID;
  hostUID = ownUID;
  onConnect(node);
}

void NetHost::confirmNode(Node* node) {
  // As for a new peer: what is pending goes to the others before this one counts.
  flushOutgoing();
  // sendPacket skips unconfirmed nodes, so the flag is set after the flush and before onConnect,
  // whose sends can then reach the new peer.
  node->bAddressConfirmed = true;
  onConnect(node);
}

void NetHost::serviceInPacketNormal(Packet& p, uint32_t uid) {
  // Matches UID and IP address but not the port, which may change during a session.
  Node* node = findNodeFrom(uid, p.peerAddress);
  if (!node) return;
  p.sourceNode = node;
  const NetAddress sender = p.peerAddress;

  uint32_t sequence = 0;
  bool bContinued = false;
  p.doUVarInt(&sequence);
  p.doBoolean(&bContinued);
  if (p.hasError()) return;
  p.sequence = int32_t(sequence);
  p.bContinued = bContinued;
  // Drops duplicates, such as a resend whose first copy did arrive: after sequence 7, anything up
  // to 7 is ignored. The comparison is made in 64 bits because 4294967295 would be -1 as int32_t
  // and look old.
  if (int64_t(sequence) <= node->sequenceIn) return;
  if (!node->isAcceptableSequence(sequence)) {
    QEL_LOG(u"WARNING: dropped datagram from %s: sequence %d is too far beyond %d.", sender.toString(),
            int32_t(sequence), node->sequenceIn);
    return;
  }
  uint32_t acked = 0;
  p.doUVarInt(&acked);
  if (p.hasError()) return;
  // A peer cannot have received more than was sent to it, so such a number would corrupt the
  // acknowledgement state.
  if (int64_t(acked) > node->sequenceOut) {
    QEL_LOG(u"WARNING: dropped datagram from %s: it acknowledges %d of %d sent.", sender.toString(),
            int32_t(acked), node->sequenceOut);
    return;
  }

  // The whole datagram is read before anything of it is used, so that one
  // that breaks its form changes nothing.
  std::vector<int32_t> resendRequests;
  std::unique_ptr<Packet> piece;
  uint32_t check = 0;
  // Items follow the header, each led by a flag: false for a resend request, true for the single
  // piece allowed. Leaving by break keeps the items read so far, while return discards the whole
  // datagram, acknowledgements included.
  while (p.remaining() > 0) {
    bool bPiece = false;
    p.doBoolean(&bPiece);
    if (p.hasError()) break;
    if (!bPiece) {
      uint32_t missing = 0;
      p.doUVarInt(&missing);
      if (p.hasError()) break;
      resendRequests.push_back(int32_t(missing));
      continue;
    }
    if (piece) {
      QEL_LOG(u"WARNING: dropped datagram from %s: more than one piece (sequence=%d).", sender.toString(),
              int32_t(sequence));
      return;
    }
    uint32_t n = 0;
    p.doUVarInt(&n);
    p.doU32(&check);
    if (p.hasError()) break;
    // Compared as unsigned before any cast: a length of 0xFFFFFFFF would become -1 as int32_t and
    // slip under a signed limit.
    if (n > uint32_t(MAX_PIECE)) {
      QEL_LOG(u"WARNING: dropped datagram from %s: piece of %d bytes (sequence=%d).", sender.toString(),
              int32_t(n), int32_t(sequence));
      return;
    }
    // A piece that runs past the end ends the reading; what came before it counts.
    if (!p.hasRemaining(int32_t(n))) break;
    piece = p.extract(int32_t(n));
  }

  // The checksum covers the piece only. The port change and the confirmation below depend on it,
  // so a datagram that holds just resend requests triggers neither.
  const bool bIntact = piece && piece->doCRC32(0, piece->getLength()) == check;
  if (bIntact) {
    // A peer whose port changed keeps being served.
    node->address = NetAddress(node->address.getAddress(), sender.getPort());
    if (!node->bAddressConfirmed) confirmNode(node);
  }

  // Done even if the piece is missing or corrupt, because the header and the requests were read in
  // full. Acknowledgements come first, so the resend requests are looked up against the updated
  // state.
  node->sequenceAcked = int32_t(acked);
  node->processAcks();

  for (const int32_t missing : resendRequests) {
    NetStatsBucket::count(connection->currentStats().resendRequests);
    Packet* datagram = node->findUnacked(missing);
    // A request that comes too early is ignored, as the last copy may still be on its way: with a
    // ping of 0.2, a datagram sent at 10.0 is repeated only after 10.22. sendRaw stamps the time
    // anew, so repeated requests do not cause a burst.
    if (datagram && QelNetwork::getTime() > datagram->time + 1.1 * node->ping) {
      // The stored bytes go out unchanged under their old sequence number, so a receiver that
      // already has them drops the copy.
      connection->sendRaw(*datagram, node->address);
      NetStatsBucket::count(connection->currentStats().resends);
    }
  }

  if (!piece) return;
  if (!bIntact) {
    QEL_LOG(u"WARNING: received corrupt packet contents (from=%s, sequence=%d)", sender.toString(),
            int32_t(sequence));
    return;
  }
  if (!node->newIncoming(std::move(piece))) {
    QEL_LOG(u"WARNING: a payload from %s grew past %d bytes, dropping it.", sender.toString(), Node::MAX_PAYLOAD);
    // Deletes the node, so nothing after this may use it.
    removeNode(node, true);
  }
}

void NetHost::sendToAll(Packet& payload) {
  for (ChildIterator it(&nodes, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) sendPacket(payload, it.get<Node>());
}

// Splits the payload into nearly equal pieces instead of full ones and a small rest. If MAX_PIECE
// were 1000, 2500 bytes would give 3 pieces of 834, 834 and 832. Since pieces * MAX_PIECE is
// always more than size, piece never exceeds MAX_PIECE.
void NetHost::sendPacket(Packet& payload, Node* node) {
  if (!node->bAddressConfirmed) return;
  const int32_t size = payload.getLength();
  const int32_t pieces = size / MAX_PIECE + 1;
  const int32_t piece = size / pieces + 1;
  // The loop below would send nothing for an empty payload, yet the datagram still carries the
  // acknowledgement and possibly a resend request.
  if (size == 0) {
    sendFragment(payload, node, 0, piece);
    return;
  }
  for (int32_t offset = 0; offset < size; offset += piece) sendFragment(payload, node, offset, piece);
}

// Writes the fields in exactly the order processDatagram and serviceInPacketNormal read them: UID,
// sequence, continued flag, acknowledgement, optional request, piece. A change here needs the same
// change there.
void NetHost::sendFragment(Packet& payload, Node* node, int32_t offset, int32_t n) {
  const int32_t size = payload.getLength();
  bool bContinued = true;
  // The last piece is cut to what is left, and its cleared flag tells the receiver that the
  // payload is complete.
  if (size <= offset + n) {
    bContinued = false;
    n = size - offset;
  }
  datagramPacket.startWriting();
  uint32_t uid = hostUID;
  datagramPacket.doU32(&uid);
  ++node->sequenceOut;
  uint32_t sequence = uint32_t(node->sequenceOut);
  datagramPacket.doUVarInt(&sequence);
  datagramPacket.doBoolean(&bContinued);
  uint32_t acknowledged = uint32_t(node->sequenceIn);
  datagramPacket.doUVarInt(&acknowledged);
  // Only the first piece of a payload carries a request, so a long payload does not ask again with
  // every piece.
  if (offset == 0) {
    if (const int32_t missing = node->nextResendRequest(); missing > 0) {
      bool bPiece = false;
      uint32_t request = uint32_t(missing);
      datagramPacket.doBoolean(&bPiece);
      datagramPacket.doUVarInt(&request);
    }
  }
  bool bPiece = true;
  uint32_t length = uint32_t(n);
  uint32_t check = payload.doCRC32(offset, n);
  datagramPacket.doBoolean(&bPiece);
  datagramPacket.doUVarInt(&length);
  datagramPacket.doU32(&check);
  datagramPacket.sequence = node->sequenceOut;
  datagramPacket.bContinued = bContinued;
  std::unique_ptr<Packet> datagram = datagramPacket.concatenate(payload, offset, n);
  // Sent before it is stored, so the kept datagram already has the send time that the resend test
  // compares.
  connection->sendRaw(*datagram, node->address);
  node->addUnacked(std::move(datagram));
}

void NetHost::sendConnect(const NetAddress& to) {
  std::unique_ptr<Packet> p = connectionDatagram(COMMAND_CONNECT);
  UString product = gameName;
  double sentVersion = version;
  UString name = playerName;
  p->doUString(&product);
  p->doDoubleAsFloat(&sentVersion);
  p->doUString(&name);
  // Set before sending, because isAnswerFromServer judges incoming accepts and refusals by these
  // two fields. The datagram itself is not kept, so a lost connect is not resent from here.
  connectAddress = to;
  bConnectSent = true;
  connection->sendRaw(*p, to);
}

void NetHost::sendAccept(Node* node) {
  std::unique_ptr<Packet> p = connectionDatagram(COMMAND_ACCEPT);
  UString product = gameName;
  double sentVersion = version;
  uint32_t ownUID = hostUID;
  uint32_t peerUID = node->hostUID;
  p->doUString(&product);
  p->doDoubleAsFloat(&sentVersion);
  // The host's own UID goes first, then the one the client is to use; onAcceptReceived relies on
  // this order.
  p->doU32(&ownUID);
  p->doU32(&peerUID);
  connection->sendRaw(*p, node->address);
}

void NetHost::sendRefusal(const NetAddress& to, const UString& text) {
  std::unique_ptr<Packet> p = connectionDatagram(COMMAND_REFUSAL);
  UString reason = text;
  p->doUString(&reason);
  connection->sendRaw(*p, to);
}

void NetHost::sendDisconnect(Node* node) {
  std::unique_ptr<Packet> p = connectionDatagram(COMMAND_DISCONNECT);
  uint32_t ownUID = hostUID;
  // The receiver compares this with the hostUID it holds for this address and ignores the notify
  // if they differ.
  p->doU32(&ownUID);
  connection->sendRaw(*p, node->address);
}

Node* NetHost::addNode(Packet& from, const UString& name) {
  // Flushed before the node joins the list, so pending payloads go only to the peers that were
  // there already.
  flushOutgoing();
  Node* node = new Node(this);
  nodes.addChild(node);
  node->address = from.peerAddress;
  const UString base = name.empty() ? UString(u"Anonymous") : name;
  UString unique = base;
  // A second "Anna" becomes "Anna-1", a third "Anna-2". The search stops at "-15", which is then
  // used even if it is taken.
  for (int k = 1; k <= 15 && isNameUsed(unique); ++k) unique = base + formatString(u"-%d", k);
  node->name = unique;
  return node;
}

void NetHost::dropReadyPayloadsOf(const Node* node) {
  // Queued payloads point to their node without owning it, so they must go before the node is
  // deleted.
  inQready.remove_if([node](const std::unique_ptr<Packet>& payload) { return payload->sourceNode == node; });
}

void NetHost::forgetNode(Node* node) {
  // The role never heard of a peer that was not confirmed.
  if (node->bAddressConfirmed) onDisconnect(node);
  dropReadyPayloadsOf(node);
  delete node;
}

void NetHost::removeNode(Node* node, bool bSendDisconnect) {
  // The notice needs the node's address, so it is sent before forgetNode deletes the node.
  if (bSendDisconnect && node->bAddressConfirmed) sendDisconnect(node);
  forgetNode(node);
}

void NetHost::disconnectAll() {
  while (nodes.pFirstChild) removeNode(static_cast<Node*>(nodes.pFirstChild), true);
}

std::vector<Node*> NetHost::getNodes() const {
  std::vector<Node*> list;
  // The test collects each node and returns false, so the search never stops early and visits
  // every live node, unconfirmed ones included.
  firstLiveNode(nodes, [&list](Node& node) {
    list.push_back(&node);
    return false;
  });
  return list;
}

Node* NetHost::findNode(uint32_t uid) const {
  return firstLiveNode(nodes, [uid](const Node& node) { return node.hostUID == uid; });
}

// Ignores the port on purpose: serviceInPacketNormal uses this to recognise a peer whose port has
// changed and then stores the new port.
Node* NetHost::findNodeFrom(uint32_t uid, const NetAddress& address) const {
  return firstLiveNode(nodes, [&](const Node& node) {
    return node.hostUID == uid && node.address.getAddress() == address.getAddress();
  });
}

Node* NetHost::findNodeByAddress(const NetAddress& address) const {
  return firstLiveNode(nodes, [&](const Node& node) { return sameNetAddress(node.address, address); });
}

bool NetHost::isNameUsed(const UString& name) const {
  return firstLiveNode(nodes, [&](const Node& node) { return node.name == name; }) != nullptr;
}

// A playback host always reports one peer. Otherwise the count includes peers that are not yet
// confirmed, so they take up room in isFull too.
int NetHost::getPeerCount() const { return gameType == GAME_TYPE_PLAYBACK ? 1 : nodes.getChildCount(); }

bool NetHost::isFull() const { return getPeerCount() >= maxPeers; }
