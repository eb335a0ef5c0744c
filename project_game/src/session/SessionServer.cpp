/*
 * Runs the server role and ties it to the session manager, which may be null. Connects and
 * disconnects go to the base server first and then move the manager's next heartbeat; failures go
 * to its message list. Datagrams are filtered by sender before the network host sees them. The
 * static helpers are shared with SessionClient, so both roles use the same tick interval, debug
 * key test and filter.
 */
#include "session/SessionServer.h"

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "net/Node.h"
#include "object/Packet.h"
#include "plat/KeyCodes.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "menus/MessageViewer.h"

SessionServer::SessionServer(int32_t gameType, int32_t maxPlayers, ContextNetManager* manager,
                             const UString& gameName, double version, const UString& playerName)
    : Server(gameType, maxPlayers, gameName, version, playerName, netTickIntervalFor(gameType)), manager(manager) {}

SessionServer::~SessionServer() = default;

double SessionServer::netTickIntervalFor(int32_t gameType) {
  // The interval for the two local game types is a fiftieth of that for the others.
  return gameType == ContextNetManager::GAME_SOLO || gameType == ContextNetManager::GAME_TWO_PLAYERS ? 0.001 : 0.05;
}

bool SessionServer::isDebugKeyHeld(int key) {
  return qel && !qel->bDebugLocked && qel->pQelInput && qel->pQelInput->isKeyDown(key);
}

bool SessionServer::divertMasterServerDatagram(Packet& p, ContextNetManager* manager) {
  if (!ContextNetManager::isFromMasterServer(p)) return false;
  // A missing manager still leads to true: the datagram counts as handled and must not reach the
  // network host.
  if (manager) manager->onInGameMasterServerPacket(p);
  return true;
}

void SessionServer::render() {
  if (!isDebugKeyHeld(plat::KEY_F3)) return;
  NetRole::render();
  // With the origin in the middle of the screen and y pointing up, this is the upper left corner.
  if (root) renderDebugInfo(V3(-0.5f * float(kLogicalScreenWidth), 0.5f * float(kLogicalScreenHeight), 0.0f),
                            theGlobal ? theGlobal->fontSmall : nullptr);
}

void SessionServer::onConnect(Node* node) {
  Server::onConnect(node);
  // Each connect sets the time anew: players joining at 10.0 and 10.4 leave the heartbeat due at
  // 11.4.
  if (manager) manager->nextHeartbeatTime = ContextNetManager::now() + 1.0;
}

void SessionServer::onDisconnect(Node* node) {
  Server::onDisconnect(node);
  // For a disconnect, the earlier heartbeat and the invitation message apply to internet games
  // only.
  if (!manager || gameType != ContextNetManager::GAME_INTERNET) return;
  manager->nextHeartbeatTime = ContextNetManager::now() + 1.0;
  // The cast also gives null when there is no root, and the message is then left out.
  if (auto* sessionRoot = dynamic_cast<MyRootObject*>(root))
    sessionRoot->addSystemMessage(false, ContextNetManager::text(u"INVITINGPLAYERS"));
}

void SessionServer::onFailure(const UString& text) {
  if (manager) manager->messageViewer->addMessage(formatString(u"%s failure: %s", u"SERVER", text));
}

void SessionServer::processDatagram(Packet& p) {
  if (divertMasterServerDatagram(p, manager)) return;
  NetHost::processDatagram(p);
}

NetRoleSync* SessionServer::createRootObject() { return new MyRootObject(); }
