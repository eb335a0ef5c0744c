/*
 * Runs the client role with a small message context of its own beside the session's root. A tick
 * goes to the base client first and then to that context; rendering draws the role's picture and
 * then the statistics and messages over it. Connection events and failures become lines in the
 * message list, and incoming datagrams pass the master-server filter shared with SessionServer
 * before the network host sees them.
 */
#include "session/SessionClient.h"

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "engine/Context.h"
#include "net/Node.h"
#include "plat/KeyCodes.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"
#include "session/SessionServer.h"
#include "menus/MessageViewer.h"

SessionClient::SessionClient(int32_t gameType, ContextNetManager* manager, const UString& gameName, double version,
                             const UString& playerName)
    : Client(gameType, gameName, version, playerName, SessionServer::netTickIntervalFor(gameType)),
      debugInfoPosition(0.0f, 0.5f * float(kLogicalScreenHeight), 0.0f),
      manager(manager) {
  messageContext = new Context();
  messageList = new MessageViewer();
  messageList->bHidden = true;
  messageContext->addChild(messageList);
}

SessionClient::~SessionClient() { messageContext = nullptr; }

void SessionClient::tick(double time, double delta) {
  Client::tick(time, delta);
  messageContext->doTick(time, delta);
}

void SessionClient::render() {
  if (SessionServer::isDebugKeyHeld(plat::KEY_F2)) return;
  NetRole::render();
  // A second local client draws its picture but neither statistics nor messages.
  if (bSecondLocalClient) return;
  if (root) renderDebugInfo(debugInfoPosition, theGlobal ? theGlobal->fontSmall : nullptr);
  messageContext->doRender();
}

void SessionClient::onConnect(Node* node) {
  // Pushes the next connection attempt far into the future, since this one has succeeded.
  nextConnectTime += 999999.0;
  messageList->addMessage(formatString(ContextNetManager::text(u"CONNECTEDTO"), node->address.toString()));
}

void SessionClient::onDisconnect(Node* node) {
  quitReason = QUIT_DISCONNECTED;
  messageList->addMessage(formatString(ContextNetManager::text(u"DISCONNECTEDFROM"), node->address.toString()));
}

void SessionClient::onFailure(const UString& text) {
  messageList->addMessage(text);
  // The manager is optional; the client's own list above gets the text either way.
  if (manager) manager->messageViewer->addMessage(formatString(u"%s failure: %s", u"CLIENT", text));
}

void SessionClient::processDatagram(Packet& p) {
  if (SessionServer::divertMasterServerDatagram(p, manager)) return;
  NetHost::processDatagram(p);
}
