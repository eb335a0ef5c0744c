// The network wizard's test page over the loaded game root, its web service a
// responder on the loopback address: what each reply shows and stores, the
// failures, the window switch and its restoring, the held game port, Help
// during the test, a page closed while its request still runs, and the main
// thread's work per frame while the request hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/DataBuffer.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "file/MemoryIniFile.h"
#include "menus/CheckBox.h"
#include "menus/ContextHelp.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "menus/MessageViewer.h"
#include "net/HttpRequest.h"
#include "net/NetConnection.h"
#include "gfx/QelGraphics.h"
#include "plat/Clock.h"
#include "plat/Http.h"
#include "plat/KeyCodes.h"
#include "session/ContextFpsTest.h"
#include "session/ContextNetworkWizard1.h"
#include "session/GameConfiguration.h"
#include "session/Global.h"
#include "session/MyGlobal.h"

namespace NetworkTestPageTest {

namespace {

const std::string kDecodeFailure = "ContextNetworkWizard1::tickContents(): Could not decode reply!";
const std::string kUnprintable = "ContextNetworkWizard1::tickContents(): Received unprintable reply!";
const std::string kHeldPortLine = "Could not open UDP port 23016";
const std::vector<std::string> kFailureAdvice = {"Please check your internet connection and try again.",
                                                 "You can continue, but some network features will be unavailable."};

std::string digestPacket(const std::string& payload) {
  const auto packet = wrapDigestPacket(reinterpret_cast<const uint8_t*>(payload.data()), uint32_t(payload.size()));
  return std::string(reinterpret_cast<const char*>(packet->data), packet->size);
}

class NetworkTestPage : public menutest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    server = std::make_unique<plat::LoopbackHttpServer>(0, [this](const std::string& request) {
      std::lock_guard<std::mutex> hold(lock);
      lastRequest = request;
      return answer;
    });
    ASSERT_TRUE(server->isListening());
    qel->pUserConfig->setString(u"QelNetwork", u"webService",
                                fromUtf8("http://127.0.0.1:" + std::to_string(server->port())));
    config().bFullScreen = false;
  }
  void TearDown() override {
    MenuFixture::TearDown();
    EXPECT_TRUE(HttpRequest::abortAllAndWait(2.0));
    server.reset();
  }
  GameConfiguration& config() const { return theGlobal->gameConfiguration; }
  void answerWith(int status, const std::string& body) {
    std::lock_guard<std::mutex> hold(lock);
    answer = plat::HttpAnswer();
    answer.bytes = plat::httpReply(status, "Whatever", "application/octet-stream", body);
  }
  static std::vector<std::string> linesOf(const MessageViewer* v) {
    std::vector<std::string> out;
    for (const UString& l : v->lines) out.push_back(toUtf8(l));
    return out;
  }
  // The lines after "Starting...", but for the game port's line: sessions of
  // tests running beside this one may hold the port (its own test shows the line).
  static std::vector<std::string> outcomeOf(const MessageViewer* v) {
    std::vector<std::string> all = linesOf(v), out;
    bool bStarted = false;
    for (const std::string& l : all) {
      if (bStarted && l.rfind(kHeldPortLine, 0) != 0) out.push_back(l);
      bStarted = bStarted || l == "Starting...";
    }
    return out;
  }
  // Frames until Next is enabled again (a few seconds at most).
  void untilOutcome(ContextNetworkWizard1* page) {
    for (int k = 0; k < 3000 && page->nextButton->bDisabled; ++k) {
      frame();
      if (page->nextButton->bDisabled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(page->nextButton->bDisabled);
  }
  size_t logCount(const std::string& line) const {
    size_t n = 0;
    for (const std::string& l : data.logLines()) n += l == line ? 1 : 0;
    return n;
  }
  std::vector<uint8_t> storedMasterServer() const {
    const uint8_t* at = config().bytes() + 3136;
    return std::vector<uint8_t>(at, at + 16);
  }

  std::unique_ptr<plat::LoopbackHttpServer> server;
  std::mutex lock;
  plat::HttpAnswer answer;
  std::string lastRequest;
};

const std::vector<uint8_t> kNoAddress = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(NetworkTestPage, EachReplyShowsItsLinesAndStoresOnlyAUsableAddress) {
  const std::string greeting = "message=Hello, \x1Epilot\r\n";
  std::string wrongLength = digestPacket("masterServer=1.2.3.4:5000\r\n");
  wrongLength[4] = char(wrongLength[4] + 1);
  std::string wrongDigest = digestPacket("masterServer=1.2.3.4:5000\r\n");
  wrongDigest[20] = char(wrongDigest[20] ^ 0x40);
  const std::string success = "Connection test was successful.";
  const struct {
    const char* what;
    int status;
    std::string body;
    std::vector<std::string> lines;
    std::vector<uint8_t> address;
    std::string logged;
  } cases[] = {
      {"an address and a message", 200, digestPacket("masterServer=1.2.3.4:5000\r\n" + greeting),
       {success, "Hello, pilot", "Done."},
       {2, 0, 0x13, 0x88, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {"a wrong length", 200, wrongLength, {}, kNoAddress, kDecodeFailure},
      {"a wrong digest", 200, wrongDigest, {}, kNoAddress, kDecodeFailure},
      {"23 bytes", 200, std::string("\x04\x03\x02\x01", 4) + std::string(19, '\0'), {}, kNoAddress, kDecodeFailure},
      {"an empty payload", 200, digestPacket(""), {}, kNoAddress, ""},
      {"an octet past 255", 200, digestPacket("masterServer=300.1.2.3:5000\r\n"), {}, kNoAddress, ""},
      {"port 0", 200, digestPacket("masterServer=1.2.3.4:0\r\n"), {}, kNoAddress, ""},
      {"a host name", 200, digestPacket("masterServer=localhost:5000\r\n"), {}, kNoAddress, ""},
      {"broadcast", 200, digestPacket("masterServer=255.255.255.255:5000\r\n"), {}, kNoAddress, ""},
      {"multicast", 200, digestPacket("masterServer=224.0.0.1:5000\r\n"), {}, kNoAddress, ""},
      {"no address", 200, digestPacket("masterServer=0.0.0.0:5000\r\n"), {}, kNoAddress, ""},
      {"a text naming masterServer", 200, "first\r\n\r\nsecond\r\nmasterServer=1.2.3.4:5000",
       {success, "first", "", "second", "masterServer=1.2.3.4:5000"}, kNoAddress, ""},
      {"a byte-order mark", 200, "\xEF\xBB\xBFmasterServer=1.2.3.4:5000\r\n", {}, kNoAddress, kUnprintable},
      {"a 404", 404, digestPacket("masterServer=1.2.3.4:5000\r\n"), {"Failed with HTTP status code 404"},
       kNoAddress, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answerWith(c.status, c.body);
    const size_t decodesBefore = logCount(kDecodeFailure), unprintablesBefore = logCount(kUnprintable);
    config().masterServer = NetAddress(0x05060708u, 99);  // a former test's
    auto* page = push(new ContextNetworkWizard1());
    page->nextButton->bActivated = true;
    frame();
    EXPECT_TRUE(page->nextButton->bDisabled);
    EXPECT_EQ(storedMasterServer(), kNoAddress) << "Next clears the former address";
    ASSERT_NE(page->request, nullptr);
    untilOutcome(page);
    std::vector<std::string> expected = c.lines;
    if (expected.empty()) expected = {success};
    if (expected.back() != "Done.") expected.insert(expected.end(), kFailureAdvice.begin(), kFailureAdvice.end());
    EXPECT_EQ(outcomeOf(page->messages), expected);
    EXPECT_EQ(storedMasterServer(), c.address);
    EXPECT_EQ(logCount(kDecodeFailure), decodesBefore + (c.logged == kDecodeFailure ? 1 : 0));
    EXPECT_EQ(logCount(kUnprintable), unprintablesBefore + (c.logged == kUnprintable ? 1 : 0));
    // The outcome is taken once.
    EXPECT_EQ(page->request->state.load(), HttpRequest::STATE_IDLE);
    const size_t shown = page->messages->lines.size();
    frames(3);
    EXPECT_EQ(page->messages->lines.size(), shown);
    // Next now goes on to the speed test.
    page->nextButton->bActivated = true;
    frame();
    EXPECT_TRUE(page->bCloseRequested);
    EXPECT_NE(dynamic_cast<ContextFpsTest*>(manager().getTop()), nullptr);
    while (Context* top = manager().getTop()) {
      manager().BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    manager().activeContext = manager().topContext = nullptr;
  }
  EXPECT_EQ(lastRequest.rfind("POST /zk5/nettest.php HTTP/1.1\r\n", 0), 0u);
}

TEST_F(NetworkTestPage, InFullScreenTheFirstNextOnlyLeavesItAndLeavingThePageBringsItBack) {
  answerWith(200, digestPacket("masterServer=1.2.3.4:5000\r\n"));
  config().bFullScreen = true;
  config().bNetworkConfigured = false;
  auto* page = push(new ContextNetworkWizard1());
  EXPECT_TRUE(page->bRunTestOnDesktop);
  EXPECT_FALSE(page->desktopCheckBox->bHidden);
  page->nextButton->bActivated = true;
  frame();
  EXPECT_FALSE(config().bFullScreen);
  EXPECT_EQ(page->request, nullptr) << "no test on this press";
  EXPECT_TRUE(page->desktopCheckBox->bHidden);
  EXPECT_TRUE(page->desktopCheckBox->bDisabled);
  page->nextButton->bActivated = true;
  frame();
  ASSERT_NE(page->request, nullptr);
  untilOutcome(page);
  EXPECT_FALSE(config().bFullScreen);
  // Cancel (Escape) closes the page, and full screen is back.
  press(plat::KEY_ESCAPE);
  EXPECT_EQ(manager().getTop(), nullptr);
  EXPECT_TRUE(config().bFullScreen);

  // The box cleared: the first Next tests at once in full screen.
  config().bNetworkConfigured = true;
  page = push(new ContextNetworkWizard1());
  EXPECT_FALSE(page->bRunTestOnDesktop);
  page->nextButton->bActivated = true;
  frame();
  EXPECT_NE(page->request, nullptr);
  EXPECT_TRUE(config().bFullScreen);
  untilOutcome(page);

  // In a window the box is neither shown nor usable.
  press(plat::KEY_ESCAPE);
  config().bFullScreen = false;
  config().bNetworkConfigured = false;
  page = push(new ContextNetworkWizard1());
  EXPECT_TRUE(page->desktopCheckBox->bHidden);
  EXPECT_TRUE(page->desktopCheckBox->bDisabled);
  page->nextButton->bActivated = true;
  frame();
  EXPECT_NE(page->request, nullptr);
  untilOutcome(page);
}

// At the exit the root deletes the screens still stacked after it stopped
// being theGlobal, and saves the record after them: full screen is back in it.
TEST_F(NetworkTestPage, AtTheExitWithThePageStackedFullScreenIsRestoredInTheRecord) {
  config().bFullScreen = true;
  config().bNetworkConfigured = false;
  auto* page = push(new ContextNetworkWizard1());
  page->nextButton->bActivated = true;
  frame();
  ASSERT_FALSE(config().bFullScreen);
  MyGlobal* const global = theGlobal;
  theGlobal = nullptr;
  manager().BasicLink::removeChild(page);
  delete page;
  theGlobal = global;
  manager().activeContext = manager().topContext = nullptr;
  EXPECT_TRUE(config().bFullScreen);
}

TEST_F(NetworkTestPage, AHeldGamePortIsALineAndTheTestGoesOn) {
  answerWith(200, digestPacket("masterServer=1.2.3.4:5000\r\n"));
  UString failure;
  const auto holder = NetConnection::tryOpen(NetAddress(NetAddress::ANY_ADDRESS, 23016), &failure);
  auto* page = push(new ContextNetworkWizard1());
  page->nextButton->bActivated = true;
  frame();
  untilOutcome(page);
  const std::vector<std::string> all = linesOf(page->messages);
  const std::vector<std::string> lines(std::find(all.begin(), all.end(), "Starting...") + 1, all.end());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], kHeldPortLine + " (WSAEADDRINUSE).");
  EXPECT_EQ(lines[1], "Connection test was successful.");
  EXPECT_EQ(lines[2], "Done.");
  // Closed in the same update: the port is free again once the holder lets go.
  if (holder) {
    const_cast<std::unique_ptr<NetConnection>&>(holder).reset();
    EXPECT_NE(NetConnection::tryOpen(NetAddress(NetAddress::ANY_ADDRESS, 23016), &failure), nullptr);
  }
}

TEST_F(NetworkTestPage, NothingListeningFailsWithTheConnectionText) {
  const int freePort = server->port();
  server.reset();
  qel->pUserConfig->setString(u"QelNetwork", u"webService", fromUtf8("http://127.0.0.1:" + std::to_string(freePort)));
  auto* page = push(new ContextNetworkWizard1());
  page->nextButton->bActivated = true;
  frame();
  untilOutcome(page);
  std::vector<std::string> expected = {"Could not connect (error 00000007)"};
  expected.insert(expected.end(), kFailureAdvice.begin(), kFailureAdvice.end());
  EXPECT_EQ(outcomeOf(page->messages), expected);
}

TEST_F(NetworkTestPage, HelpDuringTheTestOpensOnTopAndTheOutcomeWaitsBeneath) {
  {
    std::lock_guard<std::mutex> hold(lock);
    answer.kind = plat::HttpAnswer::Kind::Hang;
  }
  auto* page = push(new ContextNetworkWizard1());
  page->nextButton->bActivated = true;
  frame();
  page->helpButton->bActivated = true;
  frame();
  auto* help = dynamic_cast<ContextHelp*>(manager().getTop());
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->bCloseRequested);
  // The page under the help screen is still there; closing it while its
  // request hangs leaves the request to its worker, which the abort ends.
  press(plat::KEY_ESCAPE);
  EXPECT_EQ(manager().getTop(), page);
  EXPECT_EQ(HttpRequest::runningCount(), 1);
  press(plat::KEY_ESCAPE);
  EXPECT_EQ(manager().getTop(), nullptr);
  EXPECT_TRUE(HttpRequest::abortAllAndWait(2.0));
  EXPECT_EQ(HttpRequest::runningCount(), 0);
}

// The page over the generator's data, its fonts and picture sheets whole.
class NetworkTestPageDrawn : public NetworkTestPage {
 protected:
  void writeData() override {}
  UString dataFile() const override { return Global::getDataFilePath(); }
};

// The main thread's own work per frame (the page's tick and draw, on the
// thread's processor clock, so that other programs' load does not count)
// while the service never answers: the request waits on its worker alone.
TEST_F(NetworkTestPageDrawn, FramesDoLittleMainThreadWorkWhileTheRequestHangs) {
  {
    std::lock_guard<std::mutex> hold(lock);
    answer.kind = plat::HttpAnswer::Kind::Hang;
  }
  auto* page = push(new ContextNetworkWizard1());
  const auto drawnFrame = [this] {
    const int64_t before = plat::threadCpuTimeNs();
    frame();
    qel->pQelGraphics->beginFrame();
    manager().doRender();
    return plat::threadCpuTimeNs() - before;
  };
  // Shown for a while before Next is pressed, as in the game.
  for (int k = 0; k < 10; ++k) drawnFrame();
  page->nextButton->bActivated = true;
  const int64_t startNs = drawnFrame();
  ASSERT_NE(page->request, nullptr);
  const auto sent = [this] {
    std::lock_guard<std::mutex> hold(lock);
    return !lastRequest.empty();
  };
  for (int k = 0; k < 3000 && !sent(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(sent());
  int64_t slowestNs = 0, totalNs = 0;
  constexpr int kFrames = 60;
  for (int k = 0; k < kFrames; ++k) {
    const int64_t spent = drawnFrame();
    slowestNs = std::max(slowestNs, spent);
    totalNs += spent;
  }
  EXPECT_EQ(page->request->state.load(), HttpRequest::STATE_RUNNING);
  EXPECT_TRUE(page->nextButton->bDisabled);
  // The frame that starts the request also opens the port, builds the form
  // and starts the worker, once: it is not one of the frames that wait.
  EXPECT_LT(slowestNs, 5000000) << "mean " << totalNs / kFrames << " ns, the starting frame " << startNs << " ns";
}

}  // namespace

}  // namespace NetworkTestPageTest
