/*
 * Runs the network test in stages from tickContents, with the request pointer telling the stage.
 * While it is null, Next leaves full screen or calls startTest; once it is set, handleOutcome
 * polls it each tick and Next leads on to the speed test. startTest disables Next and
 * handleOutcome enables it again, so the page cannot be moved on while the request runs. A reply
 * goes through handleReply and parseMasterServer into the global configuration's masterServer,
 * which then decides how the test ends.
 */
#include "session/ContextNetworkWizard1.h"

#include <cstring>
#include <memory>

#include "base/DataBuffer.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "file/MemoryIniFile.h"
#include "menus/CheckBox.h"
#include "menus/CloseButton.h"
#include "menus/ContextHelp.h"
#include "menus/MenuButton.h"
#include "menus/MessageViewer.h"
#include "net/HttpRequest.h"
#include "net/NetConnection.h"
#include "session/ContextFpsTest.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"

namespace {

// The page's outcome lines are logged under its update's name, where the
// reply is handled.
void logWizard1(const char16_t* message) {
  logFrom("virtual void ContextNetworkWizard1::tickContents(double, double)", message);
}

// Reads decimal digits from text[at]; false when there are none or the value
// passes LIMIT.
bool readWizard1Number(const UString& text, size_t& at, uint32_t limit, uint32_t* value) {
  const size_t first = at;
  uint32_t n = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    n = n * 10 + uint32_t(text[at] - u'0');
    // Checked after each digit, so n cannot overflow: with a limit of 65535 the largest value
    // computed before a refusal is 655359. A sixth digit is refused too, even after leading zeros.
    // On failure the position may have moved, but the output value is untouched.
    if (n > limit || at - first >= 5) return false;
    ++at;
  }
  *value = n;
  return at > first;
}

} // namespace

ContextNetworkWizard1::ContextNetworkWizard1() : ContextMenuPage(u"NETWORKWIZARD") {
  configuration = &theGlobal->gameConfiguration;
  GameConfiguration& c = *configuration;
  savedFullScreen = c.bFullScreen;
  // The box starts ticked until the network has been configured once.
  bRunTestOnDesktop = !c.bNetworkConfigured;
  const float s = float(itemSpacing), extentX = float(layoutHalfWidth), extentY = float(layoutHalfHeight);

  messages = new MessageViewer();
  messages->position = V3(0.0f, -0.5f * float(messages->maxLines) * messages->lineStep, 0.0f);
  addChild(messages);
  messages->addMessage(text(u"NETTESTINTRO1"));
  messages->addMessage(UString());
  messages->addMessage(text(u"NETTESTINTRO2"));
  messages->addMessage(text(u"NETTESTINTRO3"));
  messages->addMessage(text(u"NETTESTINTRO4"));

  auto* cancel = new CloseButton(V3(80.0f - extentX, -extentY, 0.0f), text(u"CANCEL"), UString());
  cancel->setWidth(160);
  addItem(cancel);
  nextButton = addNextButton(u"NEXT");
  helpButton = new MenuButton(V3(0.0f, -extentY, 0.0f), text(u"HELP"), UString());
  helpButton->setWidth(160);
  addItem(helpButton);
  desktopCheckBox = new CheckBox(V3(extentX - 80.0f, s - extentY, 0.0f), &bRunTestOnDesktop,
                                 text(u"RUNTESTONDESKTOP"), text(u"RUNTESTONDESKTOPHINT"));
  addItem(desktopCheckBox);
  if (!c.bFullScreen) {
    desktopCheckBox->bDisabled = true;
    desktopCheckBox->bHidden = true;
  }
}

ContextNetworkWizard1::~ContextNetworkWizard1() {
  // A running request is left to its worker, which frees it when it ends.
  HttpRequest::dispose(request);
  request = nullptr;
  configuration->bFullScreen = savedFullScreen;
  // At the exit there is no display left to switch.
  if (theGlobal) theGlobal->applySoundSettings(-1, -1);
}

// Text that comes from outside the language file, such as reply lines and the request's status
// text, is added through here so that colour markers in it take no effect. The page's own
// translated lines go to the message list directly.
void ContextNetworkWizard1::addLine(const UString& line) { messages->addMessage(stripColourMarkers(line)); }

// The output address is written only after every check has passed, so a refused text leaves the
// caller's value as it was.
bool ContextNetworkWizard1::parseMasterServer(const UString& text, NetAddress* address) {
  size_t at = 0;
  uint32_t octets[4] = {}, port = 0;
  for (int i = 0; i < 4; ++i) {
    if (!readWizard1Number(text, at, 255, &octets[i])) return false;
    // The first three octets must be followed by a dot and the fourth by a colon, so a text
    // without a port fails here.
    const char16_t separator = i < 3 ? u'.' : u':';
    if (at >= text.size() || text[at] != separator) return false;
    ++at;
  }
  // Comparing the position with the text's size refuses anything after the port, a trailing space
  // or line break included.
  if (!readWizard1Number(text, at, 65535, &port) || at != text.size() || port == 0) return false;
  const uint32_t ip = octets[0] << 24 | octets[1] << 16 | octets[2] << 8 | octets[3];
  if (ip == NetAddress::ANY_ADDRESS || ip == NetAddress::BROADCAST_ADDRESS) return false;
  if (octets[0] >= 224 && octets[0] <= 239) return false;  // multicast
  *address = NetAddress(ip, int(port));
  return true;
}

// Tells the reply's kind from its first bytes: the mark 4, 3, 2, 1 means a digest packet,
// printable text is shown line by line, and the rest is only logged. Only the digest packet can
// set the master server, so a plain text reply still ends with the connection advice.
void ContextNetworkWizard1::handleReply(const DataBuffer& reply) {
  if (reply.size >= 4 && reply.data[0] == 0x04 && reply.data[1] == 0x03 && reply.data[2] == 0x02 &&
      reply.data[3] == 0x01) {
    const std::unique_ptr<DataBuffer> payload = unwrapDigestPacket(reply);
    if (!payload) {
      logWizard1(u"Could not decode reply!");
      return;
    }
    const MemoryIniFile ini(*payload);
    NetAddress address;
    // Both keys are optional and handled separately: an unusable masterServer is logged and leaves
    // the configuration's value as it is, and the message is still shown.
    if (ini.hasKey(UString(), u"masterServer")) {
      const UString value = ini.getString(UString(), u"masterServer");
      if (parseMasterServer(value, &address))
        std::memcpy(&theGlobal->gameConfiguration.masterServer, &address, sizeof address);
      else
        logWizard1(u"The reply's masterServer is no usable address.");
    }
    if (ini.hasKey(UString(), u"message")) addLine(ini.getString(UString(), u"message"));
    return;
  }
  if (reply.size > 0 && startsPrintable(reply)) {
    const UString textReply = decodeReplyText(reply);
    size_t begin = 0;
    while (begin < textReply.size()) {
      size_t end = textReply.find(u'\n', begin);
      if (end == UString::npos) {
        addLine(textReply.substr(begin));
        break;
      }
      // A carriage return is dropped only in front of a line feed, so "A", CR, LF, "B" gives the
      // lines "A" and "B". An empty line in between is kept, while a line feed at the very end
      // adds no further line.
      size_t lineEnd = end;
      if (lineEnd > begin && textReply[lineEnd - 1] == u'\r') --lineEnd;
      addLine(textReply.substr(begin, lineEnd - begin));
      begin = end + 1;
    }
    return;
  }
  logWizard1(u"Received unprintable reply!");
}

void ContextNetworkWizard1::handleOutcome() {
  // Polled once per tick and never waited for. The acquire load comes before statusText and reply
  // are read, since the request's worker runs alongside this thread.
  const int32_t outcome = request->state.load(std::memory_order_acquire);
  if (outcome != HttpRequest::STATE_FAILED && outcome != HttpRequest::STATE_DONE) return;
  // Going back to idle makes the outcome count once: later ticks return early above. The request
  // pointer stays set, which is how Next knows that the test has been run.
  request->state.store(HttpRequest::STATE_IDLE, std::memory_order_relaxed);
  request->logPriorityRefusalOnce();
  if (outcome == HttpRequest::STATE_FAILED) {
    addLine(request->statusText);
  } else {
    messages->addMessage(text(u"NETTESTSUCCESS"));
    handleReply(request->reply);
  }
  // A test that gives no master server leaves Internet play unready: it ends
  // with the failure advice instead of "Done.".
  if (outcome == HttpRequest::STATE_DONE && theGlobal->gameConfiguration.masterServer.sin_addr != 0) {
    messages->addMessage(text(u"DONEDOT"));
  } else {
    messages->addMessage(text(u"CHECKCONNECTION"));
    messages->addMessage(text(u"NETTESTFAIL1"));
  }
  nextButton->bDisabled = false;
}

void ContextNetworkWizard1::startTest() {
  nextButton->bDisabled = true;
  messages->addMessage(text(u"STARTINGDOTS"));
  {
    // Opened and closed at once: a firewall asks for the game's access now.
    UString failure;
    // A port that cannot be opened only adds a line to the list, and the web request is still
    // sent.
    const std::unique_ptr<NetConnection> port =
        NetConnection::tryOpen(NetAddress(NetAddress::ANY_ADDRESS, LAN_PORT), &failure);
    if (!port) addLine(formatString(UString(u"Could not open UDP port %d (%s)."), LAN_PORT, failure));
  }
  request = new HttpRequest(ContextHelp::webServiceAddress(), NET_TEST_PATH);
  request->addStandardFields();
  request->start();
}

void ContextNetworkWizard1::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  GameConfiguration& c = theGlobal->gameConfiguration;
  if (request) handleOutcome();
  if (takeActivation(nextButton)) {
    if (!request) {
      desktopCheckBox->bDisabled = true;
      desktopCheckBox->bHidden = true;
      // Cleared ahead of the test, so that the check in handleOutcome sees an address only if this
      // test's reply gave one, not one kept from an earlier run.
      c.masterServer = NetAddress();
      // With the box ticked in full screen, this click only switches the display. bFullScreen is
      // then false, so the next click on Next takes the other branch and starts the test.
      if (bRunTestOnDesktop && c.bFullScreen) {
        c.bFullScreen = false;
        theGlobal->applySoundSettings(-1, -1);
      } else {
        startTest();
      }
    } else {
      bCloseRequested = true;
      // The display mode goes back before the speed test opens, without waiting for the
      // destructor, which sets it again.
      c.bFullScreen = savedFullScreen;
      theGlobal->applySoundSettings(-1, -1);
      pushScreen(new ContextFpsTest());
    }
  }
  if (takeActivation(helpButton)) {
    auto* help = new ContextHelp();
    help->bCloseRequested = false;
    // The manager puts the help screen on top while this page stays open. Without a manager nobody
    // would own the new screen, so it is deleted here.
    if (ContextManager* manager = findContextManager())
      manager->addContext(help);
    else
      delete help;
  }
}
