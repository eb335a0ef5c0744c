#include "net/Client.h"

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"

namespace {
// How long a client waits between two connect attempts, in seconds.
constexpr double CONNECT_INTERVAL = 1.0;
// Added to the next attempt's time on acceptance: no attempt follows.
constexpr double CONNECTED_DELAY = 999999.0;

const char16_t* currentSideMarker() {
  if (!THEROLE) return u"???    ";
  return THEROLE->isServer() ? u"S      " : u"     C ";
}
} // namespace

bool (*Client::isEmergencyQuitPressed)() = nullptr;

Client::Client(int32_t type, const UString& product, double productVersion, const UString& localPlayerName,
               double interval)
    : NetRole(type, false, product, productVersion, localPlayerName, interval) {
  maxPeers = 1;
}

Client::~Client() { QEL_LOG(u"CLIENT stop"); }

void Client::start(const NetAddress& server) {
  QEL_ASSERT(connection!=NULL);
  serverAddress = server;
  consolePrint(formatString(u"%s %s |   %s", currentSideMarker(), u"Client::start",
                            formatString(u"Connecting to %s", server.toString())));
}

void Client::tick(double time, double delta) {
  NetRole::tick(time, delta);
  if (time > nextConnectTime && gameType != GAME_TYPE_PLAYBACK && getPeerCount() == 0 && connection) {
    sendConnect(serverAddress);
    nextConnectTime = time + CONNECT_INTERVAL;
  }
  if (isEmergencyQuitPressed && isEmergencyQuitPressed()) quitReason = QUIT_EMERGENCY;
}

void Client::onConnect(Node*) { nextConnectTime += CONNECTED_DELAY; }

void Client::onDisconnect(Node*) { quitReason = QUIT_DISCONNECTED; }

void Client::processPacket(Packet& p) {
  NetRole::processPacket(p);
  if (!bFirstPacket) return;
  bFirstPacket = false;
  // A refused first payload has ended the session; the world it left is not whole.
  if (payloadFault.empty()) postReplicateLateAll();
}

void Client::onFailure(const UString&) {}
