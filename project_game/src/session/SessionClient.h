#pragma once
// The game's client role: the game picture, the statistics overlay, the
// client's own hidden message list (its lines reach the log), connection
// messages, failures shown in the session manager's list and master-server
// datagrams handed to the manager. F2 switches the picture off for developers.

#include <cstdint>

#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "net/Client.h"

class Context;
class ContextNetManager;
class MessageViewer;
class Node;

class SessionClient : public Client {
 public:
  SessionClient(int32_t gameType, ContextNetManager* manager, const UString& gameName, double version,
                const UString& playerName);
  // Deletes the message context with its list, then the client part.
  ~SessionClient() override;

  void tick(double time, double delta) override;
  void render() override;
  void onConnect(Node* node) override;
  void onDisconnect(Node* node) override;
  void onFailure(const UString& text) override;
  void processDatagram(Packet& p) override;

  MessageViewer* messageList = nullptr;
  V3 debugInfoPosition;
  ContextNetManager* manager = nullptr;
  Owned<Context> messageContext;
};
