#pragma once
// The game's server role: the game's session root, the net tick of the game
// type, failures shown in the session manager's list, an early master-server
// heartbeat when players come and go, master-server datagrams handed to the
// manager, and the developer view of the server's world (F3).

#include <cstdint>

#include "base/UString.h"
#include "net/Server.h"

class ContextNetManager;
class Node;

class SessionServer : public Server {
 public:
  SessionServer(int32_t gameType, int32_t maxPlayers, ContextNetManager* manager, const UString& gameName,
                double version, const UString& playerName);
  ~SessionServer() override;

  // The server's world and statistics, only with the debug lock open and F3 held.
  void render() override;
  void onConnect(Node* node) override;
  void onDisconnect(Node* node) override;
  void onFailure(const UString& text) override;
  void processDatagram(Packet& p) override;
  NetRoleSync* createRootObject() override;

  // The net tick of a game type: every frame for the sessions on one machine.
  static double netTickIntervalFor(int32_t gameType);
  // Hands a datagram from the master server's address to the manager (or
  // drops it without one) and returns true; false for any other sender.
  static bool divertMasterServerDatagram(Packet& p, ContextNetManager* manager);
  // Whether the engine's debug features are unlocked and the key is held.
  static bool isDebugKeyHeld(int key);

  ContextNetManager* manager = nullptr;
};
