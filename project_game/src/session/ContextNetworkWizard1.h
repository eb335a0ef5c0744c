#pragma once
// The network wizard's first page: the network test. Next (after leaving full
// screen when the box asks for it) opens the game's UDP port once, so that a
// firewall asks now, and sends one request to the web service, whose reply
// names the master server for Internet games and may carry a message. After
// the outcome Next opens the speed test; Help opens the help screen on top.
// Leaving the page at any point restores the display mode it found.

#include <cstdint>

#include "base/NetAddress.h"
#include "base/UString.h"
#include "menus/ContextMenuPage.h"

class CheckBox;
class DataBuffer;
class GameConfiguration;
class HttpRequest;
class MenuButton;
class MessageViewer;

class ContextNetworkWizard1 : public ContextMenuPage {
 public:
  static constexpr const char16_t* NET_TEST_PATH = u"/zk5/nettest.php";
  static constexpr int32_t LAN_PORT = 23016;

  ContextNetworkWizard1();
  ~ContextNetworkWizard1() override;

  void tickContents(double time, double delta) override;

  // The outcome of a finished request (state 2 or 3), shown and taken once.
  void handleOutcome();
  // A done request's reply: a digest packet's keys, a text's lines, else a log line.
  void handleReply(const DataBuffer& reply);
  // "%d.%d.%d.%d:%d" of a usable unicast address: octets 0..255, port
  // 1..65535, not 0.0.0.0, broadcast or multicast; false for anything else.
  static bool parseMasterServer(const UString& text, NetAddress* address);

  MessageViewer* messages = nullptr;
  HttpRequest* request = nullptr;
  MenuButton* nextButton = nullptr;
  MenuButton* helpButton = nullptr;
  CheckBox* desktopCheckBox = nullptr;
  bool savedFullScreen = true;
  bool bRunTestOnDesktop = false;

 private:
  void startTest();
  void addLine(const UString& line);

  // The root's record, which outlives every screen: at the exit the root
  // deletes the screens still stacked after it stopped being theGlobal, and
  // the record is saved after them.
  GameConfiguration* configuration = nullptr;
};
