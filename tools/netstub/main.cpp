// zk5stub: the project's own master server for tests, on 127.0.0.1 only.
//
//   zk5stub [--udp PORT] [--interval SECONDS] [--capture FILE] [--mode MODE]
//           [--http PORT]... [--http-mode MODE]
//
// It binds the loopback address at PORT (0, the default, for any free port)
// and prints "udp N" with the bound port as its first line. It ends on
// SIGTERM or when its standard input closes, so that no test run leaves it
// behind. Every datagram it receives or sends goes to the capture file in
// hex, one a line: "recv ADDRESS HEX" or "send ADDRESS HEX".
//
// A heartbeat that asks for a reply is answered "registered" with the
// interval (30.0 by default). Sessions that wait for a match are matched by
// equal game name, version and keyword: a hosting session with room takes a
// newcomer, else the first two waiting sessions are paired and the one that
// registered first hosts. Each side gets the other's address as this server
// sees it and the other's location. An unregister ends a registration.
//
// Modes: normal (the default); silent (answers nothing); error:TEXT (answers
// every reply request with that error); garbage (answers every datagram with
// random bytes); badpeer (matches carry peers of no use: no address, port 0,
// broadcast, multicast, cut short); flood (each heartbeat brings a burst of
// matches of both kinds with loopback peers).
//
// It also answers HTTP on 127.0.0.1 at each --http PORT (0 for any free
// port; a port it cannot listen on ends it), printing "http N" for each after
// the udp line; without --http it tries 23017 and 23018 and goes on without
// the ones another program holds. Every request goes whole to the capture file in hex as
// "http 127.0.0.1 HEX". POST /zk5/nettest.php answers a digest packet naming
// "masterServer=127.0.0.1:<udp port>" and a "message"; GET
// /zk5/onlinehelp.php a small page; anything else 404. HTTP modes: normal;
// text (a plain-text reply with a masterServer line); 404; unprintable (a
// reply starting with a byte-order mark); badmd5 (a digest packet with a
// wrong digest); badaddress (a digest packet naming 300.1.2.3:5000); hang
// (no answer); cut (the reply breaks off before its announced length); huge
// (a 2 MiB reply).

#include <atomic>
#include <memory>
#include <mutex>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "base/DataBuffer.h"
#include "base/V3.h"
#include "net/HttpRequest.h"
#include "object/Packet.h"
#include "plat/Clock.h"
#include "plat/Http.h"
#include "plat/Sockets.h"

namespace {

constexpr uint32_t kMarker = 0xFEFDFCFBu;
constexpr int32_t kError = 0, kHeartbeat = 1, kRegistered = 2, kMatch = 3, kUnregister = 4;

volatile std::sig_atomic_t g_terminated = 0;
std::atomic<bool> g_inputClosed{false};

void onTerminate(int) { g_terminated = 1; }

struct Session {
  plat::SocketAddress from;
  uint32_t sessionId = 0;
  std::string gameName, keyword;
  double version = 0.0;
  V3 location;
  int32_t players = 0, maxPlayers = 0;
  bool bWaiting = false;
  bool bHosting = false;
  uint64_t order = 0;
};

bool sameEndpoint(const plat::SocketAddress& a, const plat::SocketAddress& b) {
  return a.address == b.address && a.port == b.port;
}

std::string endpointText(const plat::SocketAddress& a) {
  return std::to_string(a.address >> 24) + "." + std::to_string((a.address >> 16) & 255) + "." +
         std::to_string((a.address >> 8) & 255) + "." + std::to_string(a.address & 255) + ":" +
         std::to_string(a.port);
}

std::mutex g_captureLock;

std::string hexOf(const void* bytes, size_t n) {
  std::string hex;
  static const char digits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = static_cast<const uint8_t*>(bytes)[i];
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 15]);
  }
  return hex;
}

std::string digestPacketOf(const std::string& payload) {
  const std::unique_ptr<DataBuffer> packet =
      wrapDigestPacket(reinterpret_cast<const uint8_t*>(payload.c_str()), uint32_t(payload.size()));
  return std::string(reinterpret_cast<const char*>(packet->data), packet->size);
}

// The web service's answers for the network test and the online help.
plat::HttpAnswer answerHttp(const std::string& request, const std::string& mode, int udpPort, std::FILE* capture) {
  if (capture) {
    std::lock_guard<std::mutex> hold(g_captureLock);
    std::fprintf(capture, "http 127.0.0.1 %s\n", hexOf(request.data(), request.size()).c_str());
    std::fflush(capture);
  }
  plat::HttpAnswer answer;
  const auto reply = [&answer](int status, const char* reason, const char* type, const std::string& body) {
    answer.bytes = plat::httpReply(status, reason, type, body);
    return answer;
  };
  if (request.rfind("GET /zk5/onlinehelp.php ", 0) == 0)
    return reply(200, "OK", "text/html", "<html><body><h1>ZK5 help</h1><p>zk5stub's help page.</p></body></html>\n");
  if (request.rfind("POST /zk5/nettest.php ", 0) != 0) return reply(404, "Not Found", "text/plain", "not found\n");
  const std::string greeting = "message=Welcome to the zk5stub master server.\r\n";
  const std::string normal = "masterServer=127.0.0.1:" + std::to_string(udpPort) + "\r\n" + greeting;
  if (mode == "hang") {
    answer.kind = plat::HttpAnswer::Kind::Hang;
    return answer;
  }
  if (mode == "404") return reply(404, "Not Found", "text/plain", "not found\n");
  if (mode == "text")
    return reply(200, "OK", "text/plain", "Hello from zk5stub\r\nmasterServer=1.2.3.4:5000\r\n");
  if (mode == "unprintable") return reply(200, "OK", "text/plain", "\xEF\xBB\xBFmasterServer=1.2.3.4:5000\r\n");
  if (mode == "badaddress")
    return reply(200, "OK", "application/octet-stream", digestPacketOf("masterServer=300.1.2.3:5000\r\n" + greeting));
  if (mode == "badmd5") {
    std::string packet = digestPacketOf(normal);
    packet[8] = char(packet[8] ^ 0x5A);
    return reply(200, "OK", "application/octet-stream", packet);
  }
  if (mode == "huge") return reply(200, "OK", "application/octet-stream", std::string(size_t(2) << 20, 'z'));
  if (mode == "cut") {
    answer.kind = plat::HttpAnswer::Kind::Cut;
    answer.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789";
    return answer;
  }
  return reply(200, "OK", "application/octet-stream", digestPacketOf(normal));
}

class StubServer {
 public:
  StubServer(plat::SocketHandle socket, double interval, std::FILE* capture, std::string mode)
      : socket(socket), interval(interval), capture(capture), mode(std::move(mode)) {}

  void onDatagram(const uint8_t* bytes, size_t n, const plat::SocketAddress& from) {
    record("recv", from, bytes, n);
    if (mode == "silent") return;
    if (mode == "garbage") {
      for (int k = 0; k < 3; ++k) sendGarbage(from);
      return;
    }
    Packet p(PACKET_NETWORK, 4096);
    std::memcpy(p.buffer, bytes, std::min(n, size_t(4096)));
    p.startReading(int32_t(std::min(n, size_t(4096))));
    uint32_t marker = 0;
    int32_t type = -1;
    p.doU32(&marker);
    p.doVarInt(&type);
    if (p.hasError() || marker != kMarker) return;
    if (type == kUnregister) {
      drop(from);
      return;
    }
    if (type != kHeartbeat) return;
    Session h;
    h.from = from;
    bool bReply = false, bDoNotMatch = false, bFriends = false;
    uint8_t language = 0;
    UString name, keyword;
    p.doU32(&h.sessionId);
    p.doBoolean(&h.bHosting);
    p.doBoolean(&bReply);
    p.doBoolean(&bDoNotMatch);
    p.doBytes(&language, 1);
    p.doUString(&name, 32);
    p.doDoubleAsFloat(&h.version);
    p.doVector16(&h.location);
    int32_t range = 0;
    p.doVarInt(&range);
    p.doVarInt(&h.players);
    p.doVarInt(&h.maxPlayers);
    p.doBoolean(&bFriends);
    p.doUString(&keyword, 15);
    if (p.hasError()) return;
    h.gameName = toUtf8(name);
    h.keyword = toUtf8(keyword);
    Session& s = sessionOf(from);
    const bool bWasWaiting = s.bWaiting;
    const uint64_t order = s.order;
    s = h;
    s.order = order;
    s.bWaiting = bWasWaiting;
    if (bReply) {
      if (mode.rfind("error:", 0) == 0) {
        sendError(from, mode.substr(6));
        return;
      }
      sendRegistered(from);
      if (bDoNotMatch) s.bHosting = true;
      else s.bWaiting = true;
    }
    if (s.bHosting) s.bWaiting = false;
    if (mode == "flood") flood(s);
    match();
  }

 private:
  Session& sessionOf(const plat::SocketAddress& from) {
    for (Session& s : sessions)
      if (sameEndpoint(s.from, from)) return s;
    sessions.emplace_back();
    sessions.back().from = from;
    sessions.back().order = nextOrder++;
    return sessions.back();
  }
  void drop(const plat::SocketAddress& from) {
    for (size_t i = 0; i < sessions.size(); ++i)
      if (sameEndpoint(sessions[i].from, from)) {
        sessions.erase(sessions.begin() + ptrdiff_t(i));
        return;
      }
  }
  static bool sameGame(const Session& a, const Session& b) {
    return a.gameName == b.gameName && a.version == b.version && a.keyword == b.keyword;
  }
  // Newcomers go to hosts with room first, then waiting sessions pair up.
  void match() {
    for (Session& w : sessions) {
      if (!w.bWaiting) continue;
      Session* host = nullptr;
      for (Session& h : sessions)
        if (&h != &w && h.bHosting && h.players < h.maxPlayers && sameGame(h, w)) host = &h;
      if (!host) {
        for (Session& other : sessions)
          if (&other != &w && other.bWaiting && sameGame(other, w) && (!host || other.order < host->order))
            host = &other;
        if (host && host->order > w.order) {
          pair(w, *host);
          continue;
        }
      }
      if (host) pair(*host, w);
    }
  }
  void pair(Session& host, Session& client) {
    sendMatch(host.from, true, client.from, client.location);
    sendMatch(client.from, false, host.from, host.location);
    host.bWaiting = client.bWaiting = false;
    host.bHosting = true;
    ++host.players;
  }
  void flood(const Session& s) {
    std::uniform_int_distribution<uint32_t> any;
    for (int k = 0; k < 16; ++k) {
      // Loopback peers only: nothing a session is sent to leaves this machine.
      const plat::SocketAddress peer{NetAddress::LOOPBACK_ADDRESS, uint16_t(1 + any(rng) % 65535)};
      sendMatch(s.from, k % 2 == 0, peer, V3(0.0f, 0.0f, -1.0f));
    }
  }

  void sendMatch(const plat::SocketAddress& to, bool bHostHere, plat::SocketAddress peer, V3 location) {
    Packet p(PACKET_NETWORK, 64);
    int32_t type = kMatch;
    p.doVarInt(&type);
    p.doBoolean(&bHostHere);
    int32_t cut = -1;
    if (mode == "badpeer") {
      const plat::SocketAddress bad[] = {{0u, 0}, {NetAddress::LOOPBACK_ADDRESS, 0}, {0xFFFFFFFFu, peer.port},
                                         {0xE0000001u, peer.port}, peer};
      const int k = int(badCount++ % 5);
      peer = bad[k];
      if (k == 4) cut = 5;
      location = V3(std::nanf(""), 1e30f, -1e30f);
    }
    NetAddress a(peer.address, peer.port);
    p.doAddress(&a);
    p.doVector16(&location);
    send(to, p.buffer, size_t(cut >= 0 ? cut : p.getLength()));
  }
  void sendRegistered(const plat::SocketAddress& to) {
    Packet p(PACKET_NETWORK, 16);
    int32_t type = kRegistered;
    double seconds = interval;
    p.doVarInt(&type);
    p.doDoubleAsFloat(&seconds);
    send(to, p.buffer, size_t(p.getLength()));
  }
  void sendError(const plat::SocketAddress& to, const std::string& text) {
    Packet p(PACKET_NETWORK, 2048);
    int32_t type = kError;
    UString t = fromUtf8(text.substr(0, 1000));
    p.doVarInt(&type);
    p.doUString(&t);
    send(to, p.buffer, size_t(p.getLength()));
  }
  void sendGarbage(const plat::SocketAddress& to) {
    std::uniform_int_distribution<uint32_t> any;
    std::vector<uint8_t> bytes(any(rng) % 40);
    for (uint8_t& b : bytes) b = uint8_t(any(rng));
    if (!bytes.empty()) bytes[0] = uint8_t(any(rng) % 6);
    send(to, bytes.data(), bytes.size());
  }
  void send(const plat::SocketAddress& to, const void* bytes, size_t n) {
    record("send", to, bytes, n);
    plat::sendTo(socket, bytes, n, to);
  }
  void record(const char* what, const plat::SocketAddress& peer, const void* bytes, size_t n) {
    if (!capture) return;
    std::lock_guard<std::mutex> hold(g_captureLock);
    std::fprintf(capture, "%s %s %s\n", what, endpointText(peer).c_str(), hexOf(bytes, n).c_str());
    std::fflush(capture);
  }

  plat::SocketHandle socket;
  double interval;
  std::FILE* capture;
  std::string mode;
  std::vector<Session> sessions;
  uint64_t nextOrder = 0;
  uint64_t badCount = 0;
  std::mt19937 rng{20261230u};
};

int usage() {
  std::fprintf(stderr,
               "usage: zk5stub [--udp PORT] [--interval SECONDS] [--capture FILE] [--mode MODE] [--http PORT]... "
               "[--http-mode MODE]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  int port = 0;
  double interval = 30.0;
  std::string capturePath, mode = "normal", httpMode = "normal";
  std::vector<int> httpPorts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (a == "--udp") port = std::atoi(value);
    else if (a == "--interval") interval = std::strtod(value, nullptr);
    else if (a == "--capture") capturePath = value;
    else if (a == "--mode") mode = value;
    else if (a == "--http") httpPorts.push_back(std::atoi(value));
    else if (a == "--http-mode") httpMode = value;
    else return usage();
  }
  const bool bKnownMode = mode == "normal" || mode == "silent" || mode == "garbage" || mode == "badpeer" ||
                          mode == "flood" || mode.rfind("error:", 0) == 0;
  static const char* const kHttpModes[] = {"normal", "text", "404", "unprintable", "badmd5",
                                           "badaddress", "hang", "cut", "huge"};
  bool bKnownHttpMode = false;
  for (const char* known : kHttpModes) bKnownHttpMode = bKnownHttpMode || httpMode == known;
  // The default ports may be held by another stub: they are tried, not required.
  const bool bDefaultHttp = httpPorts.empty();
  if (bDefaultHttp) httpPorts = {23017, 23018};
  for (int p : httpPorts)
    if (p < 0 || p > 65535) return usage();
  if (port < 0 || port > 65535 || !bKnownMode || !bKnownHttpMode) return usage();

  plat::SocketHandle socket = plat::INVALID_SOCKET_HANDLE;
  plat::SocketAddress bound;
  if (plat::openUdpSocket(socket) != 0 ||
      plat::bindSocket(socket, plat::SocketAddress{NetAddress::LOOPBACK_ADDRESS, uint16_t(port)}) != 0 ||
      plat::getLocalAddress(socket, bound) != 0 || plat::setNonBlocking(socket, true) != 0) {
    std::fprintf(stderr, "zk5stub: cannot bind 127.0.0.1:%d\n", port);
    return 1;
  }
  std::FILE* capture = capturePath.empty() ? nullptr : std::fopen(capturePath.c_str(), "w");
  std::signal(SIGTERM, onTerminate);
  std::vector<std::unique_ptr<plat::LoopbackHttpServer>> httpServers;
  const int udpPort = int(bound.port);
  for (int p : httpPorts) {
    httpServers.push_back(std::make_unique<plat::LoopbackHttpServer>(
        p, [httpMode, udpPort, capture](const std::string& request) {
          return answerHttp(request, httpMode, udpPort, capture);
        }));
    if (!httpServers.back()->isListening()) {
      std::fprintf(stderr, "zk5stub: cannot listen on 127.0.0.1:%d\n", p);
      httpServers.pop_back();
      if (!bDefaultHttp) return 1;
    }
  }
  std::printf("udp %d\n", udpPort);
  for (const auto& http : httpServers) std::printf("http %d\n", http->port());
  std::fflush(stdout);
  std::thread input([] {
    while (std::fgetc(stdin) != EOF) {
    }
    g_inputClosed = true;
  });
  input.detach();

  StubServer server(socket, interval, capture, mode);
  std::vector<uint8_t> buffer(65536);
  while (!g_terminated && !g_inputClosed) {
    size_t n = 0;
    plat::SocketAddress from;
    bool bAny = false;
    while (plat::receiveFrom(socket, buffer.data(), buffer.size(), n, from) == 0) {
      server.onDatagram(buffer.data(), n, from);
      bAny = true;
    }
    if (!bAny) plat::sleepMs(1);
  }
  httpServers.clear();
  plat::closeSocket(socket);
  if (capture) std::fclose(capture);
  return 0;
}
