#pragma once
// One blocking HTTP or HTTPS transfer, and a small HTTP responder on the
// loopback address for tests. The transfer runs on the caller's thread; the
// caller runs it on a worker of its own.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Where a transfer stopped.
enum class HttpStage : int32_t {
  None = 0,     // completed
  Setup = 1,    // no transfer handle
  Connect = 2,  // before a connection stood (name, refusal, timeout, certificate)
  Url = 3,      // a malformed address or another scheme than http and https
  Send = 4,     // while sending the request
  Status = 5,   // connected and sent, but no status line came
  Read = 6,     // after the status line: the body broke off or grew past the cap
};

struct HttpLimits {
  int32_t connectTimeoutSeconds = 10;
  // A transfer below 1 byte a second for this long fails.
  int32_t lowSpeedSeconds = 15;
  size_t maxReplyBytes = size_t(1) << 20;
};

struct HttpResult {
  HttpStage failedStage = HttpStage::Setup;
  int32_t curlCode = 0;  // the transfer library's result code
  int32_t status = 0;    // the HTTP status, 0 before a status line
  std::vector<uint8_t> body;
};

// POST with the body when BODY is not null, else GET. HEADERS are whole lines
// without CR LF; "Expect:" is always removed. Redirects are followed up to 3
// times, http and https only, and certificates are verified. ABORT, when
// given, is read at least once a second; a set flag ends the transfer.
HttpResult httpTransfer(const std::string& url, const std::string& userAgent, const std::vector<std::string>& headers,
                        const uint8_t* body, size_t bodySize, const std::atomic<bool>* abort,
                        const HttpLimits& limits = HttpLimits());

// How the loopback responder answers one request.
struct HttpAnswer {
  enum class Kind { Reply, Hang, Cut };
  Kind kind = Kind::Reply;
  // Reply and Cut: these bytes go out whole (Cut then closes the connection
  // although the head announced more).
  std::string bytes;
};

// A whole HTTP/1.1 reply with a Content-Length and "Connection: close".
std::string httpReply(int32_t status, const std::string& reason, const std::string& contentType,
                      const std::string& body);

// Listens on 127.0.0.1 at PORT (0: any free port) and answers every request
// on a thread of its own, one connection at a time: the handler receives the
// whole request (head and, by its Content-Length, the body, cut at 2 MiB).
// A hanging answer keeps the connection open, sending nothing, until the
// server stops. The destructor stops it and joins its thread.
class LoopbackHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const std::string& request)>;
  LoopbackHttpServer(int port, Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when the port could not be bound.
  bool isListening() const;
  int port() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

} // namespace plat
