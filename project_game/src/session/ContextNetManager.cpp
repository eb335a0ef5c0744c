/*
 * Runs one game session from connecting through play to its end, as a state machine over a server
 * role, up to two client roles and one shared connection. startSession picks the first state from
 * the game type, onStateChange does a state's entry work, tickContents polls packets and peer
 * counts, and tickHeartbeat handles the end of a timed wait. A role either adopts a connection of
 * its own or borrows the manager's, so the roles have to go before that connection does. reset
 * keeps this order and runs at a start, at STATE_STOP and on destruction.
 */
#include "session/ContextNetManager.h"

#include <cstdlib>
#include <string>

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/FileNames.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "session/ContextHighScores.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextStartupBlender.h"
#include "menus/MenuButton.h"
#include "menus/ScreenFade.h"
#include "net/NetConnection.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "menus/MessageViewer.h"
#include "ingame/ProgressBar.h"
#include "menus/WorldMap.h"
#include "world/GameController.h"

namespace {

// What every session role is made with.
constexpr const char16_t* kProductCode = u"ZK5";
constexpr double kVersion = 5.00;
constexpr float kCancelWidth = 160.0f;
// Opens every datagram from the game to the master server, and is the probe.
constexpr uint32_t kMasterMarker = 0xFEFDFCFBu;

NetAddress localhost(int port) { return NetAddress(u"localhost", port); }

// Deletes a role, first making sure it is no longer the current one.
template <class Role>
void dropRole(std::unique_ptr<Role>& role) {
  // Cleared before the delete, or the static pointer would keep pointing at a dead role. Another
  // current role is left alone.
  if (role && ::ReplicationRole::current == role.get()) ::ReplicationRole::current = nullptr;
  role.reset();
}

} // namespace

// Where a LAN client looks for a host. startSession copies it to peerAddress, so a new value takes
// effect at the next start.
NetAddress ContextNetManager::lanSearchAddress = NetAddress::broadcast(ContextNetManager::LAN_PORT);
// The port a LAN host opens. The search address has to name the same port for clients to find that
// host.
int ContextNetManager::lanPort = ContextNetManager::LAN_PORT;

ContextNetManager::ContextNetManager(int32_t gameType, bool bFriendsGame, bool bDoNotMatch)
    : gameType(gameType), bFriendsGame(bFriendsGame), bDoNotMatch(bDoNotMatch) {
  bDeleteWhenDone = true;
  bClosable = false;
  QEL_LOG(u"Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d", gameType, int(bFriendsGame),
          int(bDoNotMatch));
  const float extentX = float(layoutHalfWidth), extentY = float(layoutHalfHeight);

  messageViewer = new MessageViewer();
  messageViewer->position = V3(0.0f, extentY, 0.0f);
  addChild(messageViewer);

  cancelButton = new MenuButton(V3(80.0f - extentX, -extentY, 0.0f), text(u"CANCEL"), UString());
  cancelButton->setWidth(int32_t(kCancelWidth));
  addItem(cancelButton);
  // Try again, Start anyway and the progress bar share one spot. A state change hides both
  // buttons, and each state shows at most one of them, at a time when no wait is running.
  tryAgainButton = new MenuButton(V3(0.0f, -extentY, 0.0f), text(u"TRYAGAIN"), UString());
  addItem(tryAgainButton);
  startAnywayButton = new MenuButton(V3(0.0f, -extentY, 0.0f), text(u"STARTANYWAY"), UString());
  addItem(startAnywayButton);

  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"percentageBar"));
  QEL_ASSERT(sheet);
  progressBar = new ProgressBar(sheet, 0, 1, false);
  progressBar->setPosition(0.0f, -extentY, 0.0f);
  progressBar->bHidden = true;
  addChild(progressBar);

  // Forgets the row that an earlier game entered in the hall of fame.
  if (theGlobal) theGlobal->newHighScoreIndex = -1;
  // Comes last, because the first state already uses the message viewer and the buttons.
  startSession();
}

ContextNetManager::~ContextNetManager() { reset(); }

UString ContextNetManager::text(const char16_t* key) {
  // Without a language the key itself is shown.
  return qel && qel->pLanguage ? UString(qel->pLanguage->getText(key)) : UString(key);
}

void ContextNetManager::showText(const char16_t* key) { messageViewer->addMessage(text(key)); }

double ContextNetManager::now() { return qel ? qel->getTime() : 0.0; }

bool ContextNetManager::isFromMasterServer(const Packet& p) {
  return theGlobal && sameNetAddress(p.peerAddress, theGlobal->gameConfiguration.masterServer);
}

void ContextNetManager::enterState(int32_t newState) { local_gotoState(newState, 0.0); }

// waitTotal keeps the full length for the progress bar's share. A state change clears both values,
// so a state starts its wait after that.
void ContextNetManager::startWait(double seconds) { waitLeft = waitTotal = seconds; }

void ContextNetManager::showButton(MenuButton* button, bool bShown) {
  button->bHidden = !bShown;
  button->bDisabled = !bShown;
}

bool ContextNetManager::takeClick(MenuButton* button) {
  if (!button->bActivated) return false;
  // Clearing the flag makes one click act once.
  button->bActivated = false;
  return true;
}

SessionClient* ContextNetManager::newClient(int32_t gameType, ContextNetManager* manager) {
  const UString name = theGlobal ? theGlobal->profileManager.currentProfileName() : UString();
  return new SessionClient(gameType, manager, kProductCode, kVersion, name);
}

SessionServer* ContextNetManager::newServer(int32_t gameType, int32_t maxPlayers, ContextNetManager* manager) {
  const UString name = theGlobal ? theGlobal->profileManager.currentProfileName() : UString();
  return new SessionServer(gameType, maxPlayers, manager, kProductCode, kVersion, name);
}

std::unique_ptr<NetConnection> ContextNetManager::openHostConnection(const NetAddress& address) {
  UString failure;
  // On failure the reason goes to the message viewer and null is returned, which both callers
  // answer with STATE_STOP.
  std::unique_ptr<NetConnection> opened = NetConnection::tryOpen(address, &failure);
  if (!opened) messageViewer->addMessage(failure);
  return opened;
}

void ContextNetManager::startSession() {
  // Try again comes through here too, so whatever the last attempt left behind goes first.
  reset();
  messageViewer->lines.clear();
  switch (gameType) {
    case GAME_SOLO:
      createLocalGame();
      enterState(STATE_WAIT_LOCAL_CONNECT);
      break;
    case GAME_TWO_PLAYERS:
      createLocalTwoPlayerGame();
      enterState(STATE_WAIT_LOCAL_CONNECT);
      break;
    case GAME_LAN:
      // A LAN session begins as a client that calls out to the search address. If no host answers
      // within the 5 s of STATE_WAIT_LOCAL_CONNECT, tickHeartbeat turns this machine into the
      // host.
      connection = std::make_unique<NetConnection>(NetAddress(NetAddress::ANY_ADDRESS, 0));
      peerAddress = lanSearchAddress;
      enterState(STATE_CREATE_LOCAL);
      break;
    case GAME_INTERNET: {
      const int port = theGlobal ? theGlobal->gameConfiguration.serverPort : 0;
      connection = openHostConnection(NetAddress(NetAddress::ANY_ADDRESS, port));
      enterState(connection ? STATE_REGISTERING : STATE_STOP);
      break;
    }
    case GAME_PLAYBACK:
      // A playback has no server: the client is fed from the recorded log and the session goes
      // straight to STATE_PLAY.
      client.reset(newClient(gameType, this));
      client->adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::ANY_ADDRESS, 0)));
      client->startPlayback(getCrashNetLogPath());
      enterState(STATE_PLAY);
      break;
    default:
      break;
  }
}

void ContextNetManager::createLocalGame() {
  createLocalRoles(gameType, 1, this, server, client, secondClient);
  recordFirstClient();
}

void ContextNetManager::createLocalTwoPlayerGame() {
  createLocalRoles(gameType, 2, this, server, client, secondClient);
  recordFirstClient();
}

void ContextNetManager::recordFirstClient() {
  // The recorder uses the same path that a playback reads, so a playback must not record.
  if (!client || gameType == GAME_PLAYBACK || !qel || qel->bDebugLocked) return;
  client->recorder = new NetRecorder(getCrashNetLogPath(), *client);
}

// Fills the three references with roles that each own a connection on this machine. The second
// client is made for two players and is otherwise left as it was.
void ContextNetManager::createLocalRoles(int32_t gameType, int32_t players, ContextNetManager* manager,
                                         std::unique_ptr<SessionServer>& server,
                                         std::unique_ptr<SessionClient>& client,
                                         std::unique_ptr<SessionClient>& secondClient) {
  server.reset(newServer(gameType, players, manager));
  server->adoptConnection(std::make_unique<NetConnection>(localhost(0)));
  server->start();
  // The server was opened with port 0, which leaves the choice to the system. The port it really
  // got is read back here, so the server has to be set up before the clients.
  const int port = server->connection->address.getPort();
  client.reset(newClient(gameType, manager));
  client->adoptConnection(std::make_unique<NetConnection>(localhost(0)));
  client->start(localhost(port));
  if (players < 2) return;
  secondClient.reset(newClient(gameType, manager));
  secondClient->bSecondLocalClient = true;
  secondClient->adoptConnection(std::make_unique<NetConnection>(localhost(0)));
  secondClient->start(localhost(port));
}

void ContextNetManager::createServer() {
  // Makes STATE_CREATE_LOCAL connect the local client to this machine's server instead of to
  // peerAddress.
  bHostHere = true;
  server.reset(newServer(gameType, theGlobal ? theGlobal->gameConfiguration.maxPlayers : 4, this));
  // The server borrows the manager's connection, the one that already registered with the master
  // server. The manager keeps the ownership.
  server->connection = connection.get();
  server->start();
  enterState(STATE_CREATE_LOCAL);
}

void ContextNetManager::dropWorldMap() {
  if (!worldMap) return;
  // Taken out of the child list before the delete, so that the list holds no dead pointer.
  removeChild(worldMap);
  delete worldMap;
  worldMap = nullptr;
}

void ContextNetManager::reset() {
  QEL_LOG(u"Resetting...");
  dropWorldMap();
  // The roles go before the connection, because they may still hold a borrowed pointer to it.
  dropRole(client);
  dropRole(secondClient);
  dropRole(server);
  bHostHere = false;
  // A negative time means that no probe has gone out in this session.
  lastProbeTime = -1.0;
  // The master server is told while the connection is still open; after the next line there is
  // nothing left to send with.
  if (gameType == GAME_INTERNET && connection) sendUnregister();
  connection.reset();
  const uint32_t x1 = gameRandomStep();
  const uint32_t x2 = gameRandomStep();
  // Joins the upper halves of two random steps: 0x12345678 and then 0x9ABCDEF0 give 0x9ABC1234.
  sessionId = (x2 & 0xFFFF0000u) | (x1 >> 16);
  QEL_LOG(u"Reset OK.");
}

void ContextNetManager::onStateChange() {
  QEL_LOG(u"State=%d", state);
  // The old state's wait and attempts end here, before the new state may start its own. A wait
  // left running would fire tickHeartbeat in the wrong state.
  waitLeft = waitTotal = 0.0;
  attempt = 0;
  showButton(tryAgainButton, false);
  showButton(startAnywayButton, false);
  switch (state) {
    case STATE_REGISTERING:
      showText(u"NETMANAGERREGISTERING");
      sendHeartbeat(true, false);
      break;
    case STATE_WAITING_FOR_MATCH:
      showText(u"NETMANAGERWAITINGFORMATCH");
      startWait(10.0);
      break;
    case STATE_WAITING_FOR_REMOTE:
      // A LAN host waits without a limit and offers Try again; an internet host gives up after 5
      // s.
      if (gameType == GAME_LAN) showButton(tryAgainButton, true);
      else startWait(5.0);
      showText(u"NETMANAGERWAITINGFORREMOTE");
      break;
    case STATE_MATCHED_REMOTE_HOST:
      // The joining side holds back for 3 s, then tickHeartbeat creates its client.
      startWait(3.0);
      break;
    case STATE_CREATE_LOCAL:
      showText(u"NETMANAGERCREATELOCAL");
      client.reset(newClient(gameType, this));
      // On the host the client gets a connection of its own, since the server holds the manager's.
      // A joining client borrows the manager's connection and talks to peerAddress.
      if (bHostHere) {
        client->adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::ANY_ADDRESS, 0)));
        client->start(localhost(server->connection->address.getPort()));
      } else {
        client->connection = connection.get();
        client->start(peerAddress);
      }
      recordFirstClient();
      enterState(STATE_WAIT_LOCAL_CONNECT);
      break;
    case STATE_WAIT_LOCAL_CONNECT:
      startWait(5.0);
      showText(u"NETMANAGERWAITLOCALCONNECT");
      break;
    case STATE_PLAY:
      showText(u"NETMANAGERPLAY");
      break;
    case STATE_STOP:
      showText(u"STOP");
      showButton(tryAgainButton, true);
      if (theGlobal && theGlobal->contextManager && theGlobal->contextManager->screenFade)
        theGlobal->contextManager->screenFade->level = 0.0f;
      // The quit reason has to be read before the reset below deletes the client.
      if (gameType == GAME_SOLO && client && client->quitReason == QUIT_GAMEOVER && theGlobal)
        theGlobal->contextManager->addContext(new ContextHighScores());
      if (gameType == GAME_SOLO || gameType == GAME_TWO_PLAYERS) bCloseRequested = true;
      reset();
      break;
    default:
      break;
  }
}

void ContextNetManager::tickContents(double time, double delta) {
  if (server) server->tick(time, delta);
  const bool bPlaying = state == STATE_PLAY;
  bShowMousePointer = !bPlaying;
  bNavigationEnabled = !bPlaying;
  background = bPlaying || !theGlobal ? nullptr : theGlobal->startupBlender.get();
  // During play the menu's own tick is left out, and the roles alone are ticked.
  if (!bPlaying) ContextMenu::tickContents(time, delta);
  if (client) client->tick(time, delta);
  if (secondClient) secondClient->tick(time, delta);

  if (waitLeft <= 0.0) {
    progressBar->bHidden = true;
  } else {
    progressBar->bHidden = false;
    waitLeft -= delta;
    // The remaining share: 2 s into a wait of 5 s the bar stands at 0.6.
    progressBar->setValue(float(waitLeft / waitTotal));
    // Runs once for each wait, in the frame where it crosses zero. A handler may start the next
    // wait, as a repeated registration does.
    if (waitLeft <= 0.0) tickHeartbeat();
  }

  switch (state) {
    case STATE_REGISTERING:
      if (Packet* p = connection ? connection->receive() : nullptr) onRegistrationReply(*p);
      break;
    case STATE_WAITING_FOR_MATCH:
      if (Packet* p = connection ? connection->receive() : nullptr) onMatchReply(*p);
      // Also when a match has just moved the session on.
      if (now() > nextHeartbeatTime) sendHeartbeat(false, false);
      break;
    case STATE_WAITING_FOR_REMOTE:
      // The host's own client is created after the first remote peer has joined.
      if (server && server->getPeerCount() >= 1) enterState(STATE_CREATE_LOCAL);
      break;
    case STATE_WAIT_LOCAL_CONNECT:
      QEL_ASSERT(client!=NULL);
      if (client->getPeerCount() >= 1) enterState(STATE_PLAY);
      break;
    case STATE_PLAY:
      // A hosting server stays listed while it has room; a full one sends no heartbeat.
      if (gameType == GAME_INTERNET && server && now() > nextHeartbeatTime && !server->isFull())
        sendHeartbeat(false, true);
      if (client && client->quitReason != QUIT_NONE) {
        // The text, and the fault flag further down, are taken now because STATE_STOP drops the
        // client they come from.
        const UString quitText = client->getQuitText();
        messageViewer->addMessage(quitText);
        if (client->netPlayback) QEL_LOG(u"Played world digest: %s", client->getWorldDigest());
        // A client that left its server for what the server sent ends the
        // session with a box over the menu that started it.
        const bool bLeftServer = !client->droppedPeerFault.empty();
        if (bLeftServer && theGlobal && theGlobal->contextManager) {
          auto* box = new ContextMessageBox();
          box->text = quitText;
          box->build();
          theGlobal->contextManager->addContext(box);
        }
        enterState(STATE_STOP);
        if (bLeftServer) bCloseRequested = true;
      }
      break;
    default:
      break;
  }

  // The buttons count outside play. A session that stopped in this frame already gets here.
  if (state == STATE_PLAY) return;
  if (takeClick(cancelButton)) bCloseRequested = true;
  if (takeClick(tryAgainButton)) startSession();
  if (takeClick(startAnywayButton)) createServer();
}

int32_t ContextNetManager::readMasterServerType(Packet& p) {
  // A packet from another address gives -1, as does a type that can't be read. After a good read
  // the packet stands at the fields that belong to the type, which the callers read in order.
  if (!isFromMasterServer(p)) return -1;
  int32_t type = -1;
  p.doVarInt(&type);
  return p.hasError() ? -1 : type;
}

void ContextNetManager::onRegistrationReply(Packet& p) {
  switch (readMasterServerType(p)) {
    case MASTER_ERROR: {
      UString error;
      p.doUString(&error);
      if (p.hasError()) return;
      // The server's text is shown: it may not carry colour markup.
      messageViewer->addMessage(formatString(text(u"NETMANAGERRECEIVEDERROR"), stripColourMarkers(error)));
      enterState(STATE_STOP);
      break;
    }
    case MASTER_REGISTERED: {
      double interval = 0.0;
      p.doDoubleAsFloat(&interval);
      if (p.hasError()) return;
      showText(u"NETMANAGERREGISTRATIONOK");
      heartbeatInterval = interval;
      // The master server sets the pace: an interval of 30 received at time 100 makes the next
      // heartbeat due after 130.
      nextHeartbeatTime = now() + heartbeatInterval;
      if (bDoNotMatch) createServer();
      else enterState(STATE_WAITING_FOR_MATCH);
      break;
    }
    default:
      break;
  }
}

void ContextNetManager::onMatchReply(Packet& p) {
  if (readMasterServerType(p) != MASTER_MATCH) return;
  bool bHost = false;
  NetAddress peer;
  V3 location;
  p.doBoolean(&bHost);
  p.doAddress(&peer);
  p.doVector16(&location);
  // All fields are read and checked before anything of the session changes, so a broken or refused
  // match leaves it waiting.
  if (p.hasError() || !isAcceptablePeer(peer)) return;
  bHostHere = bHost;
  peerAddress = peer;
  messageViewer->addMessage(formatString(text(u"NETMANAGERMATCHEDWITH"), peerAddress.toString()));
  dropWorldMap();
  worldMap = new WorldMap(V3(0.0f, -140.0f, 0.0f), 1, 0.25f);
  addChild(worldMap);
  peerLocation = location;
  worldMap->setPinLocation(peerLocation);
  // Sent in either role, over the same connection that the game will then use.
  sendProbe(peerAddress);
  if (bHostHere) {
    showText(u"NETMANAGERLOCALHOST");
    QEL_ASSERT(server==NULL);
    server.reset(newServer(gameType, theGlobal ? theGlobal->gameConfiguration.maxPlayers : 4, this));
    server->connection = connection.get();
    server->start();
    enterState(STATE_WAITING_FOR_REMOTE);
  } else {
    showText(u"NETMANAGERREMOTEHOST");
    enterState(STATE_MATCHED_REMOTE_HOST);
  }
}

void ContextNetManager::tickHeartbeat() {
  // What the end of a wait means depends on the state. States without a case of their own stop the
  // session.
  switch (state) {
    case STATE_REGISTERING:
      // The counter starts at 0, so the messages say 1, 2 and 3. The first two send the request
      // again and the third stops, about 9 s after the first request with its waits of 3 s.
      messageViewer->addMessage(formatString(text(u"NETMANAGERATTEMPTNORESPONSE"), attempt + 1));
      ++attempt;
      if (attempt >= 3) {
        showText(u"NETMANAGERRUNWIZARD");
        enterState(STATE_STOP);
      } else {
        sendHeartbeat(true, false);
      }
      break;
    case STATE_WAITING_FOR_MATCH:
      showText(u"NETMANAGERNOGAMES1");
      showText(u"NETMANAGERNOGAMES2");
      showText(u"NETMANAGERNOGAMES3");
      // The state stays as it is: heartbeats go on and a match can still arrive while the button
      // is offered.
      showButton(startAnywayButton, true);
      break;
    case STATE_MATCHED_REMOTE_HOST:
      enterState(STATE_CREATE_LOCAL);
      break;
    case STATE_WAIT_LOCAL_CONNECT:
      // A LAN search that found no host. With bHostHere set the same timeout stops the session, so
      // the machine can't become host over and over.
      if (gameType == GAME_LAN && !bHostHere) {
        showText(u"NETMANAGERCREATESERVER");
        // The client borrows the connection that is replaced two lines below, so it has to go
        // first.
        dropRole(client);
        bHostHere = true;
        connection = openHostConnection(NetAddress(NetAddress::ANY_ADDRESS, lanPort));
        if (!connection) {
          enterState(STATE_STOP);
          break;
        }
        server.reset(newServer(gameType, 4, this));
        server->connection = connection.get();
        server->start();
        enterState(STATE_WAITING_FOR_REMOTE);
      } else {
        enterState(STATE_STOP);
      }
      break;
    default:
      enterState(STATE_STOP);
      break;
  }
}

namespace context_net_manager_editor {

// The editor of the level being edited when that level is the document of
// the root's game.
ContextEditor* editorInGame(QelBase* root) {
  auto* sessionRoot = dynamic_cast<MyRootObject*>(root);
  GameController* controller = sessionRoot && theGlobal ? sessionRoot->getGameController() : nullptr;
  EditorLevel* level = controller ? theGlobal->editedLevel() : nullptr;
  // Null unless the edited level is the very object that the running game plays.
  return level && level->editor && controller->level.get() == level ? level->editor : nullptr;
}

}  // namespace context_net_manager_editor

QelBase* ContextNetManager::findMouseInside(int32_t* counter) {
  // While a level is being edited, the client's game gets the mouse before the menu does.
  if (client && client->root && theGlobal && theGlobal->editedLevel())
    if (QelBase* hit = client->root->findMouseInside(counter)) return hit;
  return ContextMenu::findMouseInside(counter);
}

void ContextNetManager::renderContents() {
  if (server) server->render();
  if (bCloseRequested) return;
  // The game is drawn once the client has a peer; a playback has none and is drawn from the start.
  // Until then the menu shows with its messages.
  if (client && (client->getPeerCount() > 0 || gameType == GAME_PLAYBACK)) {
    client->render();
    if (secondClient) secondClient->render();
    // The game draws the level document's layers, never the document itself:
    // the editor of a level being edited in the client's game is drawn over
    // the game here, its property panel included.
    if (ContextEditor* editor = context_net_manager_editor::editorInGame(client->root)) editor->doRender();
    return;
  }
  ContextMenu::renderContents();
}

void ContextNetManager::onActivate(bool bFirst) {
  ContextMenu::onActivate(bFirst);
  // Done at the first activation, so coming back from a screen on top leaves the music alone.
  if (bFirst && qel->pQelAudio) {
    if (SoundStream* music = qel->pQelAudio->pCurrentMusic) music->setVolume(0.0f, 1.0);
    qel->pQelAudio->pCurrentMusic = nullptr;
  }
  // A game with players on other machines keeps ticking while paused.
  qel->bTickWhilePaused = gameType == GAME_LAN || gameType == GAME_INTERNET;
}

void ContextNetManager::onDeactivate(bool bClosing) {
  ContextMenu::onDeactivate(bClosing);
  // The menu music returns when the session closes, not when another screen merely covers it.
  if (!bClosing || !qel->pQelAudio) return;
  if (auto* music = dynamic_cast<SoundStream*>(qel->pResourceManager->find(true, u"musicMenu")))
    qel->pQelAudio->setMusic(music);
}

bool ContextNetManager::hasMasterServer() {
  if (!theGlobal) return false;
  const NetAddress& a = theGlobal->gameConfiguration.masterServer;
  // An unset address or port 0 means there is none, and heartbeats and the unregister message are
  // then not sent.
  return a.getAddress() != NetAddress::ANY_ADDRESS && a.getPort() != 0;
}

// Refuses a peer that a game can't be joined at, and logs why. A loopback peer passes when the
// master server's own address is loopback too. A top digit of 0xE marks multicast, so 0xE0000005
// is refused.
bool ContextNetManager::isAcceptablePeer(const NetAddress& peer) {
  const uint32_t a = peer.getAddress();
  const char16_t* why = nullptr;
  if (a == NetAddress::ANY_ADDRESS || peer.getPort() == 0) why = u"no address";
  else if (a == NetAddress::BROADCAST_ADDRESS) why = u"a broadcast address";
  else if ((a >> 28) == 0xEu) why = u"a multicast address";
  else if ((a >> 24) == 0x7Fu && !(theGlobal && (theGlobal->gameConfiguration.masterServer.getAddress() >> 24) == 0x7Fu))
    why = u"a loopback address";
  if (!why) return true;
  QEL_LOG(u"Dropped the master server's match: the peer %s is %s.", peer.toString(), why);
  return false;
}

void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool bHosting) {
  if (bHosting) {
    QEL_ASSERT(server!=NULL);
    QEL_ASSERT(!bReplyRequested);
  }
  // The next time is set before the early return, so without a master server this isn't tried
  // again in every frame.
  nextHeartbeatTime = now() + heartbeatInterval;
  // The wait also starts when nothing can be sent, so that the registration still runs through its
  // attempts and stops.
  if (bReplyRequested) startWait(3.0);
  if (!connection || !hasMasterServer()) return;
  const GameConfiguration& c = theGlobal->gameConfiguration;
  Packet p(PACKET_NETWORK, 512);
  uint32_t marker = kMasterMarker;
  int32_t type = MASTER_HEARTBEAT;
  uint32_t id = sessionId;
  // The order and types of the fields are the message format, so they have to match what the
  // master server reads. The calls take pointers, hence the local copies.
  p.doU32(&marker);
  p.doVarInt(&type);
  p.doU32(&id);
  bool bHostingFlag = bHosting, bReply = bReplyRequested, bNoMatch = bDoNotMatch, bFriends = bFriendsGame;
  p.doBoolean(&bHostingFlag);
  p.doBoolean(&bReply);
  p.doBoolean(&bNoMatch);
  uint8_t language = uint8_t(qel && qel->defaultLanguage > 0 ? qel->defaultLanguage : 0);
  p.doBytes(&language, 1);
  UString name = fromCharField(c.gameName, sizeof c.gameName).substr(0, 32);
  p.doUString(&name);
  const ByteString versionText = toUtf8(fromCharField(c.gameVersion, sizeof c.gameVersion));
  // Reads the leading number: "1.50 beta" gives 1.5, and text without a number gives 0.
  double version = std::strtod(versionText.c_str(), nullptr);
  p.doDoubleAsFloat(&version);
  V3 location = c.location;
  p.doVector16(&location);
  int32_t range = c.heartbeatNumber;
  int32_t players = bHosting ? server->getPeerCount() : 0;
  int32_t maxPlayers = c.maxPlayers;
  p.doVarInt(&range);
  p.doVarInt(&players);
  p.doVarInt(&maxPlayers);
  p.doBoolean(&bFriends);
  UString keyword = fromCharField(c.heartbeatText, sizeof c.heartbeatText).substr(0, 15);
  p.doUString(&keyword);
  connection->sendRaw(p, c.masterServer);
}

void ContextNetManager::sendUnregister() {
  if (!connection || !hasMasterServer()) return;
  Packet p(PACKET_NETWORK, 16);
  uint32_t marker = kMasterMarker;
  int32_t type = MASTER_UNREGISTER;
  p.doU32(&marker);
  p.doVarInt(&type);
  connection->sendRaw(p, theGlobal->gameConfiguration.masterServer);
}

void ContextNetManager::sendProbe(const NetAddress& to) {
  if (!connection) return;
  Packet p(PACKET_NETWORK, 16);
  uint32_t marker = kMasterMarker;
  // The marker alone is the whole probe.
  p.doU32(&marker);
  connection->sendRaw(p, to);
  lastProbeTime = now();
  QEL_LOG(u"Sent probe to %s.", to.toString());
}

void ContextNetManager::onInGameMasterServerPacket(Packet& p) {
  QEL_LOG(u"Got in-game packet (t=%.3lf).", now());
  int32_t type = -1;
  p.doVarInt(&type);
  if (p.hasError() || type != MASTER_MATCH) return;
  bool bHost = false;
  p.doBoolean(&bHost);
  if (p.hasError()) return;
  // A running game acts on matches that name it the host; another one is logged and dropped.
  if (!bHost) {
    QEL_LOG(u"Duplicate packet?");
    return;
  }
  NetAddress peer;
  p.doAddress(&peer);
  if (p.hasError() || !isAcceptablePeer(peer)) return;
  // A server that sends matches without end gets one probe a second.
  if (lastProbeTime >= 0.0 && now() - lastProbeTime < 1.0) {
    QEL_LOG(u"Dropped the master server's match: a probe went out less than a second ago.");
    return;
  }
  sendProbe(peer);
  // Puts the next heartbeat 5 s after the probe, whatever the regular interval is.
  nextHeartbeatTime = now() + 5.0;
}
