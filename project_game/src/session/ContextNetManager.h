#pragma once
// The screen that sets up and runs a game session: it makes the session's
// server and client roles for the game type (solo, two players on one
// machine, LAN, Internet), shows the set-up's progress in a message list with
// a bar for the current wait and the Cancel, Try again and Start anyway
// buttons, then ticks and draws the roles while the game runs. When the
// session ends it shows why and either closes (games on one machine) or
// offers to try again.

#include <cstdint>
#include <memory>

#include "base/NetAddress.h"
#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "menus/ContextMenu.h"

class MenuButton;
class MessageViewer;
class NetConnection;
class Packet;
class ProgressBar;
class SessionClient;
class SessionServer;
class WorldMap;

class ContextNetManager : public ContextMenu {
 public:
  // The game types.
  static constexpr int32_t GAME_SOLO = 0;
  static constexpr int32_t GAME_TWO_PLAYERS = 1;
  static constexpr int32_t GAME_LAN = 2;
  static constexpr int32_t GAME_INTERNET = 3;
  static constexpr int32_t GAME_PLAYBACK = 4;
  // The states.
  static constexpr int32_t STATE_REGISTERING = 1;
  static constexpr int32_t STATE_WAITING_FOR_MATCH = 2;
  static constexpr int32_t STATE_WAITING_FOR_REMOTE = 3;
  static constexpr int32_t STATE_MATCHED_REMOTE_HOST = 4;
  static constexpr int32_t STATE_CREATE_LOCAL = 5;
  static constexpr int32_t STATE_WAIT_LOCAL_CONNECT = 6;
  static constexpr int32_t STATE_PLAY = 7;
  static constexpr int32_t STATE_STOP = 8;
  // The master server's message types.
  static constexpr int32_t MASTER_ERROR = 0;
  static constexpr int32_t MASTER_HEARTBEAT = 1;
  static constexpr int32_t MASTER_REGISTERED = 2;
  static constexpr int32_t MASTER_MATCH = 3;
  static constexpr int32_t MASTER_UNREGISTER = 4;
  // The port LAN games are searched for and hosted on.
  static constexpr int LAN_PORT = 23016;

  ContextNetManager(int32_t gameType, bool bFriendsGame = false, bool bDoNotMatch = false);
  // Resets the session, then the menu part goes.
  ~ContextNetManager() override;

  // (Re)starts the session for the game type; Try again runs it too.
  void startSession();
  // Drops every session object and draws a new session id.
  void reset();
  void createLocalGame();
  void createLocalTwoPlayerGame();
  // This machine hosts on the manager's own connection.
  void createServer();
  // The roles of a game on this machine, on connections of the local host:
  // the server for that many players started, then one client per player
  // started towards it, the second one marked as the second local client.
  // The manager, which the roles report to, may be none.
  static void createLocalRoles(int32_t gameType, int32_t players, ContextNetManager* manager,
                               std::unique_ptr<SessionServer>& server, std::unique_ptr<SessionClient>& client,
                               std::unique_ptr<SessionClient>& secondClient);
  // A role as the manager makes them: the game's product code and version and
  // the current profile's player name.
  static SessionServer* newServer(int32_t gameType, int32_t maxPlayers, ContextNetManager* manager);
  static SessionClient* newClient(int32_t gameType, ContextNetManager* manager);

  // The master-server exchange over the manager's connection. A heartbeat
  // sets the next one's time and, asking for a reply, starts the 3 s wait for
  // it. Nothing is sent without a connection or to a master server of
  // 0.0.0.0 or port 0.
  void sendHeartbeat(bool bReplyRequested, bool bHosting);
  void sendUnregister();
  void sendProbe(const NetAddress& to);
  // A match for this host while the game runs probes the new client, at most
  // once a second, and puts the next heartbeat 5 s on.
  void onInGameMasterServerPacket(Packet& p);
  // Whether the configured master server has an address and a port.
  static bool hasMasterServer();
  // A matched peer of no address, port 0, broadcast or multicast is refused
  // (logged), loopback too unless the master server is on loopback.
  static bool isAcceptablePeer(const NetAddress& peer);

  void tickContents(double time, double delta) override;
  void renderContents() override;
  // While the level being flown is edited, the objects under the mouse are
  // looked for in the client's game too, so that its items take the focus.
  QelBase* findMouseInside(int32_t* counter) override;
  void onStateChange() override;
  void onActivate(bool bFirstActivation) override;
  void onDeactivate(bool bClosing) override;
  // What happens when the current wait runs out.
  void tickHeartbeat();
  // With the debug features unlocked, the first client of a game of types
  // 0 to 3 records its session to the crash recording, replacing the last;
  // a playback reads that file and is never recorded.
  void recordFirstClient();

  // A new state; its entry runs through onStateChange.
  void enterState(int32_t newState);
  void startWait(double seconds);
  // The text of a language key, and its line in the message list.
  static UString text(const char16_t* key);
  void showText(const char16_t* key);
  // Whether the sender is the master server of the configuration record.
  static bool isFromMasterServer(const Packet& p);
  // The message type of a datagram from the master server; -1 for one from
  // anyone else or one too short to hold a type.
  static int32_t readMasterServerType(Packet& p);
  // The replies read while registering (error, registered) and while waiting
  // for a match (match). A reply cut short, any other type and any other
  // sender are dropped without a message.
  void onRegistrationReply(Packet& p);
  void onMatchReply(Packet& p);
  // The engine time.
  static double now();

  // Where the LAN search is sent; a machine that cannot broadcast to itself
  // (a test) sets another address before the session starts.
  static NetAddress lanSearchAddress;
  // The port a LAN host listens on: LAN_PORT; tests that run side by side
  // take free ports of their own.
  static int lanPort;

  MessageViewer* messageViewer = nullptr;
  uint32_t sessionId = 0;
  int32_t gameType = 0;
  bool bFriendsGame = false;
  bool bDoNotMatch = false;
  double waitLeft = 0.0;
  double waitTotal = 0.0;
  int32_t attempt = 0;
  double heartbeatInterval = 600.0;
  double nextHeartbeatTime = 0.0;
  // When the last probe went out; negative before the first.
  double lastProbeTime = -1.0;
  std::unique_ptr<NetConnection> connection;
  std::unique_ptr<SessionServer> server;
  std::unique_ptr<SessionClient> client;
  std::unique_ptr<SessionClient> secondClient;
  NetAddress peerAddress;
  bool bHostHere = false;
  WorldMap* worldMap = nullptr;
  // The matched peer's location on the globe, as the match gave it.
  V3 peerLocation;
  ProgressBar* progressBar = nullptr;
  MenuButton* cancelButton = nullptr;
  MenuButton* tryAgainButton = nullptr;
  MenuButton* startAnywayButton = nullptr;

 private:
  // A connection bound to the address; a bind that fails puts the socket
  // error in the message list and gives none.
  std::unique_ptr<NetConnection> openHostConnection(const NetAddress& address);
  // Removes and deletes the world map, if there is one.
  void dropWorldMap();
  static void showButton(MenuButton* button, bool bShown);
  static bool takeClick(MenuButton* button);
  bool bMusicFaded = false;
};
