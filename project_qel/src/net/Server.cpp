/*
 * Leads the session root through its life on the server: start creates it, and the connection
 * events of the host part are passed on to it. A new client gets the full state before the root
 * hears of the player.
 */
#include "net/Server.h"

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "net/NetRoleSync.h"
#include "net/Node.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"

Server::Server(int32_t type, int32_t maxPlayers, const UString& product, double productVersion,
               const UString& localPlayerName, double interval)
    : NetRole(type, true, product, productVersion, localPlayerName, interval) {
  maxPeers = maxPlayers;
  hostUID = Node::randomHostUID();
}

Server::~Server() { QEL_LOG(u"SERVER stop"); }

void Server::tick(double time, double delta) { NetRole::tick(time, delta); }

// Null before start or when the root is of another type, so callers test the result.
NetRoleSync* Server::sessionRoot() const { return dynamic_cast<NetRoleSync*>(root); }

void Server::start() {
  QEL_ASSERT(connection!=NULL);
  // This server is the current role while the root is created and started; afterwards the earlier
  // role, possibly none, is put back.
  NetRole* const previous = THEROLE;
  ::ReplicationRole::current = this;
  NetRoleSync* newRoot = createRootObject();
  registerObject(newRoot, 1);
  newRoot->start();
  newRoot->netPostReplicate();
  ::ReplicationRole::current = previous;
}

void Server::onConnect(Node* node) {
  Packet state(PACKET_NETWORK);
  writeFullState(&state);
  // Sent before the root is told, so that whatever the announcement sends comes after the full
  // state.
  sendPacket(state, node);
  QEL_LOG(u"Sending initial client state: %d bytes", state.getLength());
  if (NetRoleSync* sync = sessionRoot()) sync->server_playerConnected(node);
}

void Server::onDisconnect(Node* node) {
  if (NetRoleSync* sync = sessionRoot()) sync->server_playerDisconnected(node);
}
