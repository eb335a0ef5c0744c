#pragma once
// The client side of a session: knocks at the server's address once a second
// until it is accepted, then applies what the server sends, and notes why the
// session ended. The game's client shows the failures.

#include <cstdint>

#include "base/NetAddress.h"
#include "base/UString.h"
#include "net/NetRole.h"

class Node;

class Client : public NetRole {
 public:
  // The client side of a role, for one server.
  Client(int32_t gameType, const UString& gameName, double version, const UString& playerName,
         double netTickInterval);
  // Logs "CLIENT stop"; the host part then says goodbye to the server.
  ~Client() override;

  // The role's tick; then, while unconnected, a connect datagram once a
  // second (never in a playback); Ctrl+Alt+X asks for an emergency exit.
  void tick(double time, double delta) override;
  // Accepted: the connect attempts end.
  void onConnect(Node* node) override;
  // The server is gone: the session ends as disconnected.
  void onDisconnect(Node* node) override;
  // The commands of the payload; after the first one, which carries the
  // whole world, every object's late post-replication hook.
  using NetRole::processPacket;
  void processPacket(Packet& p) override;
  // Nothing here: the game's client shows the text.
  void onFailure(const UString& text) override;

  // Remembers the server's address (fatal without a connection); the connect
  // attempts start with the next tick.
  void start(const NetAddress& server);

  NetAddress serverAddress;
  double nextConnectTime = 0.0;
  bool bFirstPacket = true;

  // Whether Ctrl+Alt+X went down in this frame: the engine object asks its
  // input service. While unset no key ends a session.
  static bool (*isEmergencyQuitPressed)();
};
