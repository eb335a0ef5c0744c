#pragma once
// The server side of a session: creates the session root, accepts clients,
// sends each new client the whole replicated world at once and from then on
// keeps every client up to date. The game's server supplies the root object.

#include <cstdint>

#include "base/UString.h"
#include "net/NetRole.h"

class NetRoleSync;
class Node;

class Server : public NetRole {
 public:
  // The server side of a role; maxPeers is the number of players, and the
  // host UID is drawn from the game random generator as a node's is.
  Server(int32_t gameType, int32_t maxPlayers, const UString& gameName, double version, const UString& playerName,
         double netTickInterval);
  // Logs "SERVER stop"; the host part then says goodbye to every client.
  ~Server() override;

  void tick(double time, double delta) override;
  // A client sent its first datagram: the whole world goes to it, ahead of
  // anything else, then the root announces the new player.
  void onConnect(Node* node) override;
  // The root lets the player go.
  void onDisconnect(Node* node) override;
  // The root object of the game, made once by start.
  virtual NetRoleSync* createRootObject() = 0;

  // Starts the session on the connection the creator has put into the host
  // part (fatal without one): the root is made, registered under UID 1,
  // started and post-replicated.
  void start();

 private:
  NetRoleSync* sessionRoot() const;
};
