// One HTTP request on its worker against a responder on the loopback address:
// the form's bytes and headers as the service receives them, the reply, the
// failure texts of every stage (nothing listening, a 404, no answer, a reply
// cut short or too large, a bad address), the hand-over of a running request
// and the shutdown's abort, the worker's raised priority and a refusal of it;
// and the checks of a reply's form.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/DataBuffer.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "net/HttpRequest.h"
#include "plat/Http.h"
#include "plat/Thread.h"
#include "support/EngineTestSupport.h"

namespace HttpRequestTest {

namespace {

// The boundary is the same for every request, which lets the tests compare whole bodies byte for
// byte.
const std::string kBoundary = "---------------------------7d33992b80330";

// The responder keeps the last request whole.
struct Responder {
  // Port 0 lets the system pick a free port, so responders can exist side by side; host() asks the
  // server which one it got.
  explicit Responder(plat::HttpAnswer answer)
      : server(0, [this, answer](const std::string& request) {
          // The handler runs on the server's side while the test reads the same fields, so both
          // take the lock.
          std::lock_guard<std::mutex> hold(lock);
          last = request;
          ++served;
          return answer;
        }) {}
  std::string lastRequest() {
    std::lock_guard<std::mutex> hold(lock);
    return last;
  }
  UString host() const { return fromUtf8("http://127.0.0.1:" + std::to_string(server.port())); }
  int servedCount() {
    std::lock_guard<std::mutex> hold(lock);
    return served;
  }
  std::mutex lock;
  std::string last;
  int served = 0;
  // Declared last on purpose: members are built in order and destroyed in reverse, so the lock and
  // the fields exist before the first request and outlive the last.
  plat::LoopbackHttpServer server;
};

plat::HttpAnswer replyOf(int status, const std::string& body) {
  plat::HttpAnswer answer;
  // Every status but 200 gets the same reason phrase, even 500. The expected failure texts hold
  // only the number.
  answer.bytes = plat::httpReply(status, status == 200 ? "OK" : "Not Found", "text/plain", body);
  return answer;
}

// Waits for the worker's outcome (a few seconds at most) and returns the state.
int32_t waitForOutcome(HttpRequest& request) {
  // The acquire load matters beyond the state itself: paired with a releasing store on the worker,
  // it lets the caller read the reply and the status text without a lock.
  for (int k = 0; k < 5000 && request.state.load(std::memory_order_acquire) == HttpRequest::STATE_RUNNING; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // After a timeout this is still STATE_RUNNING, so the caller's comparison with an outcome fails.
  return request.state.load(std::memory_order_acquire);
}

// Built from the stored size, so zero bytes in a reply do not end the text.
std::string replyText(const HttpRequest& request) {
  return std::string(reinterpret_cast<const char*>(request.reply.data), request.reply.size);
}

std::string formPart(const std::string& name, const std::string& value) {
  // The line break belongs to the delimiter that follows it. So even the first part begins with
  // one, and a value ends without one.
  return "\r\n--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
}

// Runs the work on a thread of its own that lacks the capability to raise
// priorities, as an unprivileged user does; threads it starts inherit that.
template <class Work>
void withoutNiceCapability(Work work) {
  // Linux keeps capabilities per thread and these raw calls change only the calling one, so the
  // rest of the test process keeps its rights.
  std::thread([&work] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface splits the capability bits over two 32-bit structures, and the
    // kernel fills both. CAP_SYS_NICE is 23, so index 0 and bit 23 are meant.
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) == 0) {
      // Only the effective set is changed, which is the one the kernel checks when a thread asks
      // for more priority.
      caps[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
      syscall(SYS_capset, &header, caps);
    }
    work();
  }).join();
}

// Whether a thread started now may raise itself.
bool systemAllowsRaising() {
  bool bAllowed = false;
  // Tried on a thread that ends at once, because a successful raise would stay with the caller and
  // shift the nice values compared later.
  std::thread([&bAllowed] { bAllowed = plat::raiseThreadPriority(); }).join();
  return bAllowed;
}

} // namespace

TEST(HttpRequest, TheStandardFieldsArePostedAsAMultipartForm) {
  Responder responder(replyOf(200, "ok"));
  HttpRequest request(responder.host(), u"/zk5/nettest.php");
  request.addStandardFields();
  const std::string expectedBody = formPart("platform", "WIN") + formPart("gameName", "ZK5") +
                                   formPart("gameVersion", "5.00vkr") + formPart("gamePatch", "b");
  // Before the start the body holds the parts alone; the closing delimiter appears only in what
  // the responder receives.
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(request.body), request.bodySize), expectedBody);
  request.start();
  ASSERT_EQ(waitForOutcome(request), HttpRequest::STATE_DONE) << toUtf8(request.statusText);
  EXPECT_EQ(replyText(request), "ok");
  EXPECT_TRUE(request.statusText.empty());

  const std::string seen = responder.lastRequest();
  const size_t headEnd = seen.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos);
  // The head keeps the line break of its last header, so every header can be searched with a break
  // on both sides. The body starts after the full four bytes.
  const std::string head = seen.substr(0, headEnd + 2), body = seen.substr(headEnd + 4);
  EXPECT_EQ(head.rfind("POST /zk5/nettest.php HTTP/1.1\r\n", 0), 0u) << head;
  for (const std::string& line : std::vector<std::string>{"Accept: */*",
                                                          "Content-Type: multipart/form-data; boundary=" + kBoundary,
                                                          "Pragma: no-cache", "User-Agent: ZK5"})
    EXPECT_NE(head.find("\r\n" + line + "\r\n"), std::string::npos) << line << " in\n" << head;
  // With an Expect header a client may hold its body back until an interim reply comes, which
  // would delay the post.
  EXPECT_EQ(head.find("Expect:"), std::string::npos);
  const std::string closing = "\r\n--" + kBoundary + "--\r\n";
  // The constant must match this text's length exactly, as it is the room counted for the
  // delimiter.
  ASSERT_EQ(closing.size(), size_t(HttpRequest::CLOSING_DELIMITER_BYTES));
  EXPECT_EQ(body, expectedBody + closing);
  EXPECT_EQ(body.find("Content-Type"), std::string::npos);
}

TEST(HttpRequest, AFilePartNamesItsFileAndTypeAndLongValuesAreCutToTheirFields) {
  HttpRequest request(u"127.0.0.1", u"/");
  // The value starts with a zero byte, so it goes in with its length; the expected text is
  // likewise built from an explicit length of 3.
  const uint8_t value[] = {0, 1, 0xFF};
  request.addFormPart(value, 3, u"f\u00e9", u"a.bin");
  const std::string expected = "\r\n--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"f\xC3\xA9\"" +
                               "; filename=\"a.bin\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                               std::string("\0\1\xFF", 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.body), request.bodySize), expected);
  char field[16];
  // 17 characters meet a field of 16 bytes: 15 are kept and the last byte is the terminator, so
  // the cut comes before the "f".
  copyValueToChar16(field, u"0123456789abcdef\u00e9");
  EXPECT_EQ(std::string(field), "0123456789abcde");
  char wide[32];
  copyValueToChar32(wide, u"ZK5");
  EXPECT_EQ(std::string(wide), "ZK5");
}

TEST(HttpRequest, WithoutPartsItIsAGetThatStillCarriesTheThreeLines) {
  // 4095 bytes: a whole read piece, then the end.
  const std::string page(4095, 'p');
  Responder responder(replyOf(200, page));
  HttpRequest request(responder.host(), u"/zk5/onlinehelp.php");
  // No part was added, and that alone turns the request into a GET.
  request.start();
  ASSERT_EQ(waitForOutcome(request), HttpRequest::STATE_DONE) << toUtf8(request.statusText);
  EXPECT_EQ(replyText(request), page);
  const std::string seen = responder.lastRequest();
  EXPECT_EQ(seen.rfind("GET /zk5/onlinehelp.php HTTP/1.1\r\n", 0), 0u);
  for (const std::string& line : std::vector<std::string>{
           "Accept: */*", "Content-Type: multipart/form-data; boundary=" + kBoundary, "Pragma: no-cache"})
    EXPECT_NE(seen.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  // An empty form gets no closing delimiter either, so the size stays 0.
  EXPECT_EQ(request.bodySize, 0u);
}

TEST(HttpRequest, EveryStageFailsWithItsText) {
  plat::HttpAnswer hang;
  hang.kind = plat::HttpAnswer::Kind::Hang;
  plat::HttpAnswer cut;
  cut.kind = plat::HttpAnswer::Kind::Cut;
  // The header promises 1000 bytes and only 10 follow before the connection closes, so the status
  // is read well and the failure comes while reading the reply.
  cut.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789";
  const struct {
    const char* what;
    plat::HttpAnswer answer;
    const char16_t* host;  // null: the responder's
    std::string status;
  } cases[] = {
      {"a 404", replyOf(404, "gone"), nullptr, "Failed with HTTP status code 404"},
      {"a 500", replyOf(500, ""), nullptr, "Failed with HTTP status code 500"},
      {"no answer", hang, nullptr, "Could not query HTTP status code (error 0000001c)"},
      {"a reply cut short", cut, nullptr, "Could not read the reply (error 00000012)"},
      {"a reply over 1 MiB", replyOf(200, std::string((size_t(1) << 20) + 1, 'x')), nullptr,
       "Could not read the reply (error 00000017)"},
      {"another scheme", replyOf(200, ""), u"ftp://127.0.0.1", "Could not open request (error 00000001)"},
      {"a broken address", replyOf(200, ""), u"http://[::1", "Could not open request (error 00000003)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Responder responder(c.answer);
    HttpRequest request(c.host ? UString(c.host) : responder.host(), u"/zk5/nettest.php");
    // Shortens the wait for a silent server to about a second; only the case without an answer
    // depends on it.
    request.limits.lowSpeedSeconds = 1;
    request.start();
    EXPECT_EQ(waitForOutcome(request), HttpRequest::STATE_FAILED);
    EXPECT_EQ(toUtf8(request.statusText), c.status);
    // A failed request keeps nothing of the reply, neither the 10 bytes of the cut one nor the
    // text sent with the 404.
    EXPECT_EQ(request.reply.size, 0u);
  }
  // A reply of exactly 1 MiB is still taken.
  Responder full(replyOf(200, std::string(size_t(1) << 20, 'y')));
  HttpRequest request(full.host(), u"/");
  request.start();
  EXPECT_EQ(waitForOutcome(request), HttpRequest::STATE_DONE) << toUtf8(request.statusText);
  // The limit is inclusive: 1048576 bytes pass here, while one more failed in the table above.
  EXPECT_EQ(request.reply.size, uint32_t(1) << 20);
}

TEST(HttpRequest, NothingListeningCannotConnect) {
  int freePort = 0;
  {
    // The responder takes a real port and gives it up at the end of the block, which yields an
    // address where nothing listens.
    Responder gone(replyOf(200, ""));
    freePort = gone.server.port();
  }
  HttpRequest request(fromUtf8("http://127.0.0.1:" + std::to_string(freePort)), u"/zk5/nettest.php");
  request.addStandardFields();
  request.start();
  EXPECT_EQ(waitForOutcome(request), HttpRequest::STATE_FAILED);
  EXPECT_EQ(toUtf8(request.statusText), "Could not connect (error 00000007)");
}

TEST(HttpRequest, ARunningRequestLeftByItsRequesterIsFreedByItsWorkerAndTheShutdownAbortsIt) {
  plat::HttpAnswer hang;
  hang.kind = plat::HttpAnswer::Kind::Hang;
  Responder responder(hang);
  // On the heap, since dispose() gives the object away and either the worker or dispose() itself
  // deletes it.
  auto* left = new HttpRequest(responder.host(), u"/zk5/nettest.php");
  left->start();
  auto* kept = new HttpRequest(responder.host(), u"/zk5/nettest.php");
  kept->start();
  // Checked straight after the starts, so start() has to count a request before it returns.
  EXPECT_EQ(HttpRequest::runningCount(), 2);
  // Both sent and waiting for their status lines.
  for (int k = 0; k < 3000 && responder.servedCount() < 2; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Only once both requests have arrived is the stage of failure certain. An earlier abort could
  // hit the connecting stage and give another text.
  ASSERT_EQ(responder.servedCount(), 2);
  // The pointer must not be used after this line, as the worker may free the request at any
  // moment.
  HttpRequest::dispose(left);  // still running: now the worker's
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(HttpRequest::abortAllAndWait(2.0));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  // Under the 2 s the call may wait, so the requests ended by the abort and not by the wait
  // running out.
  EXPECT_LT(seconds, 1.5);
  EXPECT_EQ(HttpRequest::runningCount(), 0);
  // This one was not handed over, so it outlives its worker and its outcome can still be read.
  EXPECT_EQ(kept->state.load(), HttpRequest::STATE_FAILED);
  EXPECT_EQ(toUtf8(kept->statusText), "Could not query HTTP status code (error 0000002a)");
  HttpRequest::dispose(kept);  // finished: deleted at once
}

TEST(HttpRequest, TheWorkerRunsAboveNormalPriorityWhereTheSystemAllowsIt) {
  if (!systemAllowsRaising()) GTEST_SKIP() << "this user may not raise a thread's priority";
  Responder responder(replyOf(200, "ok"));
  const int32_t callerNice = plat::threadNiceValue();
  HttpRequest request(responder.host(), u"/");
  request.start();
  ASSERT_EQ(waitForOutcome(request), HttpRequest::STATE_DONE) << toUtf8(request.statusText);
  EXPECT_EQ(request.priorityError, 0);
  // A lower nice value means a higher priority, so one step up is one less than the caller's.
  EXPECT_EQ(request.workerNice, callerNice - 1);
  EXPECT_EQ(plat::threadNiceValue(), callerNice) << "raised on the worker, not on its requester";
  // Nothing was refused, so there is nothing to log and the call returns false.
  EXPECT_FALSE(request.logPriorityRefusalOnce());
}

TEST(HttpRequest, ARefusedPriorityIsLoggedOnceAndTheRequestGoesOn) {
  // The folder comes before the logger so that it exists when the log is opened and is still there
  // when the log is read.
  TestDataFolder data;
  auto logger = std::make_unique<Logger>();
  Responder responder(replyOf(200, "ok"));
  bool bRefused = false;
  int32_t creatorNice = 0;
  // Made outside the helper's thread, which only starts them and ends before their outcome is
  // known.
  HttpRequest first(responder.host(), u"/"), second(responder.host(), u"/");
  withoutNiceCapability([&] {
    // Asked on the very thread that lacks the capability. A generous nice limit may still allow
    // the raise, and then there is no refusal to test.
    bRefused = !systemAllowsRaising();
    creatorNice = plat::threadNiceValue();
    first.start();
    second.start();
  });
  // Both must have finished before the skip below can return and destroy them, since their workers
  // still write to them.
  for (HttpRequest* request : {&first, &second}) waitForOutcome(*request);
  if (!bRefused) GTEST_SKIP() << "the nice limit lets every user raise a thread's priority";
  for (HttpRequest* request : {&first, &second}) {
    ASSERT_EQ(request->state.load(), HttpRequest::STATE_DONE) << toUtf8(request->statusText);
    EXPECT_EQ(replyText(*request), "ok");
    EXPECT_NE(request->priorityError, 0);
    // A new Linux thread takes over its creator's nice value, and a refused raise leaves it there.
    EXPECT_EQ(request->workerNice, creatorNice);
  }
  // The first report logs unless an earlier refusal of this process did.
  const bool bLogged = first.logPriorityRefusalOnce();
  // One flag covers the whole process, so the second request stays silent although its own raise
  // was refused too.
  EXPECT_FALSE(second.logPriorityRefusalOnce());
  EXPECT_FALSE(first.logPriorityRefusalOnce());
  // The logger is closed first so that its lines are in the file when they are counted.
  logger.reset();
  size_t lines = 0;
  for (const std::string& line : data.logLines())
    lines += line == "HttpRequest::logPriorityRefusalOnce(): Could not raise the request thread's priority (error " +
                         std::to_string(first.priorityError) + "); it runs at normal priority";
  EXPECT_EQ(lines, bLogged ? 1u : 0u);
}

TEST(HttpRequest, ARepliesFormIsToldByItsFirstBytes) {
  const auto bufferOf = [](const std::string& bytes) {
    auto buffer = std::make_unique<DataBuffer>();
    appendToBuffer(*buffer, reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()));
    return buffer;
  };
  // Bytes from 0x20 to 0x7F pass and others do not, but only near the start: 0x1F in third place
  // fails the check, 0x01 in fifth place is no longer looked at. An empty reply counts as
  // printable.
  const struct {
    std::string bytes;
    bool bPrintable;
  } printable[] = {{"", true},           {"abc", true},       {"abcd\x01", true}, {"ab\x1F", false},
                   {"\xEF\xBB\xBFx", false}, {"\x7F\x20~ ", true}, {"\x80", false}};
  for (const auto& c : printable) EXPECT_EQ(startsPrintable(*bufferOf(c.bytes)), c.bPrintable) << c.bytes;

  const std::string payload = "masterServer=1.2.3.4:5000\r\n";
  const auto packet = wrapDigestPacket(reinterpret_cast<const uint8_t*>(payload.data()), uint32_t(payload.size()));
  const std::string good(reinterpret_cast<const char*>(packet->data), packet->size);
  // Four fixed bytes, then the payload's length with its lowest byte first: 27 bytes are 1B 00 00
  // 00. The explicit 8 keeps the zeros in the expected text.
  ASSERT_EQ(good.substr(0, 8), std::string("\x04\x03\x02\x01\x1B\x00\x00\x00", 8));
  const auto unwrapped = unwrapDigestPacket(*bufferOf(good));
  ASSERT_NE(unwrapped, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(unwrapped->data), unwrapped->size), payload);
  const uint8_t nothing = 0;
  const auto empty = wrapDigestPacket(&nothing, 0);
  // With no payload the fixed part remains: 8 leading bytes and 16 for the digest.
  ASSERT_EQ(empty->size, 24u);
  const auto emptyPayload = unwrapDigestPacket(*empty);
  // An empty payload gives a buffer of size 0, while null is kept for a refused packet.
  ASSERT_NE(emptyPayload, nullptr);
  EXPECT_EQ(emptyPayload->size, 0u);

  std::string badDigest = good, badMagic = good, longer = good + "x", shorter = good.substr(0, good.size() - 1);
  // A single flipped bit behind the leading eight bytes is enough to have the packet refused.
  badDigest[12] = char(badDigest[12] ^ 1);
  badMagic[0] = 5;
  // The stored length must fit exactly: it says 27, so 28 or 26 payload bytes are refused. 23
  // bytes are one short of the smallest packet.
  for (const std::string& bad : {badDigest, badMagic, longer, shorter, good.substr(0, 23), std::string()})
    EXPECT_EQ(unwrapDigestPacket(*bufferOf(bad)), nullptr) << bad.size();
}

}  // namespace HttpRequestTest
