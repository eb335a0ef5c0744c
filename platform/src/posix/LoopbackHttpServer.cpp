/*
 * Runs a small HTTP server on the loopback address, with one thread that accepts a connection,
 * reads the request, calls the handler and sends its bytes as they are. Connections are served one
 * after another, so a slow handler or client holds up the next. The constructor starts the thread
 * only once the socket listens, and the destructor stops and joins it before closing that socket.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "plat/Http.h"

namespace plat {

struct LoopbackHttpServer::State {
  int listenFd = -1;
  int port = 0;
  Handler handler;
  std::atomic<bool> bStop{false};
  // Used by the server thread alone, so it needs no lock.
  std::vector<int> hungFds;
  std::thread thread;
};

namespace {

// The limit covers head and body together: 2 << 20 is 2097152 bytes.
constexpr size_t kLoopbackRequestCap = size_t(2) << 20;

// The Content-Length of a request head, 0 when it names none.
size_t loopbackContentLength(const std::string& head) {
  // The search starts at the first line break, which skips the request line. Field names are
  // compared without regard to case, and the first match wins.
  for (size_t at = 0; (at = head.find("\r\n", at)) != std::string::npos;) {
    at += 2;
    static constexpr char kName[] = "content-length:";
    if (head.size() - at < sizeof(kName) - 1) break;
    if (strncasecmp(head.c_str() + at, kName, sizeof(kName) - 1) == 0)
      return size_t(std::strtoull(head.c_str() + at + sizeof(kName) - 1, nullptr, 10));
  }
  return 0;
}

// The whole request: its head and as much body as the head announces; the
// reading gives up when the peer is silent for 2 s or the state stops.
std::string loopbackReadRequest(int fd, const std::atomic<bool>& bStop) {
  std::string request;
  char chunk[4096];
  int quietMs = 0;
  while (!bStop.load() && quietMs < 2000 && request.size() < kLoopbackRequestCap) {
    const size_t headEnd = request.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      // With the blank line found at 100 and a Content-Length of 20, the request is whole at 100 +
      // 4 + 20 = 124 bytes. The head is passed with its last line break.
      const size_t wanted = headEnd + 4 + loopbackContentLength(request.substr(0, headEnd + 2));
      if (request.size() >= wanted || wanted > kLoopbackRequestCap) break;
    }
    pollfd one{fd, POLLIN, 0};
    // Short waits let a stop be noticed soon; forty silent ones in a row make up the 2 s, and
    // arriving data starts the count again.
    if (poll(&one, 1, 50) <= 0) {
      quietMs += 50;
      continue;
    }
    const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    request.append(chunk, size_t(got));
    quietMs = 0;
  }
  // A request cut short by silence, a stop or the limit is still returned, so the handler may see
  // only part of it.
  return request;
}

void loopbackSendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // Without MSG_NOSIGNAL, a client that has already gone could end the whole process with
    // SIGPIPE.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += size_t(n);
  }
}

void loopbackServe(LoopbackHttpServer::State* state) {
  while (!state->bStop.load()) {
    pollfd one{state->listenFd, POLLIN, 0};
    if (poll(&one, 1, 50) <= 0) continue;
    const int fd = accept(state->listenFd, nullptr, nullptr);
    if (fd < 0) continue;
    const HttpAnswer answer = state->handler(loopbackReadRequest(fd, state->bStop));
    if (answer.kind == HttpAnswer::Kind::Hang) {
      // Left open without an answer, so the client keeps waiting until the server stops.
      state->hungFds.push_back(fd);
      continue;
    }
    loopbackSendAll(fd, answer.bytes);
    shutdown(fd, SHUT_WR);
    close(fd);
  }
  for (int fd : state->hungFds) close(fd);
  state->hungFds.clear();
}

} // namespace

std::string httpReply(int32_t status, const std::string& reason, const std::string& contentType,
                      const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

LoopbackHttpServer::LoopbackHttpServer(int port, Handler handler) : state_(std::make_unique<State>()) {
  state_->handler = std::move(handler);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // On this and the later failures listenFd stays -1 and no thread starts, which isListening
  // reports as false.
  if (fd < 0) return;
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // getsockname writes the bound address back, so a requested port of 0 yields the number the
  // system chose.
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return;
  }
  state_->listenFd = fd;
  state_->port = ntohs(address.sin_port);
  state_->thread = std::thread(loopbackServe, state_.get());
}

LoopbackHttpServer::~LoopbackHttpServer() {
  state_->bStop.store(true);
  // Joined before the socket is closed and the state freed, since the thread uses both until it
  // ends.
  if (state_->thread.joinable()) state_->thread.join();
  if (state_->listenFd >= 0) close(state_->listenFd);
}

bool LoopbackHttpServer::isListening() const { return state_->listenFd >= 0; }
int LoopbackHttpServer::port() const { return state_->port; }

} // namespace plat
