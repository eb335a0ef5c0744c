/*
 * Wraps IPv4 UDP sockets and host lookup in functions that return 0 on success or a WSA code on
 * failure. Results come back through reference parameters. Addresses and ports are in host byte
 * order for callers and are swapped only where they enter or leave a sockaddr_in. Failed system
 * calls go through lastError, which translates errno, and wsaErrorName turns such a code into text
 * for messages. A socket is opened first, then configured or bound, used with sendTo and
 * receiveFrom, and released with closeSocket.
 */
#include "plat/Sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "posix/SocketErrors.h"

namespace plat {

namespace {

struct ErrorName {
  int code;
  const char* name;
};

// The # operator takes the argument before macro expansion, so the text is the constant's name
// even if the constant is itself a macro.
#define PLAT_ERROR_NAME(code) {code, #code}
constexpr ErrorName kErrorNames[] = {
    PLAT_ERROR_NAME(WSAEINTR),
    PLAT_ERROR_NAME(WSAEBADF),
    PLAT_ERROR_NAME(WSAEACCES),
    PLAT_ERROR_NAME(WSAEFAULT),
    PLAT_ERROR_NAME(WSAEINVAL),
    PLAT_ERROR_NAME(WSAEMFILE),
    PLAT_ERROR_NAME(WSAEWOULDBLOCK),
    PLAT_ERROR_NAME(WSAEINPROGRESS),
    PLAT_ERROR_NAME(WSAEALREADY),
    PLAT_ERROR_NAME(WSAENOTSOCK),
    PLAT_ERROR_NAME(WSAEDESTADDRREQ),
    PLAT_ERROR_NAME(WSAEMSGSIZE),
    PLAT_ERROR_NAME(WSAEPROTOTYPE),
    PLAT_ERROR_NAME(WSAENOPROTOOPT),
    PLAT_ERROR_NAME(WSAEPROTONOSUPPORT),
    PLAT_ERROR_NAME(WSAESOCKTNOSUPPORT),
    PLAT_ERROR_NAME(WSAEOPNOTSUPP),
    PLAT_ERROR_NAME(WSAEPFNOSUPPORT),
    PLAT_ERROR_NAME(WSAEAFNOSUPPORT),
    PLAT_ERROR_NAME(WSAEADDRINUSE),
    PLAT_ERROR_NAME(WSAEADDRNOTAVAIL),
    PLAT_ERROR_NAME(WSAENETDOWN),
    PLAT_ERROR_NAME(WSAENETUNREACH),
    PLAT_ERROR_NAME(WSAENETRESET),
    PLAT_ERROR_NAME(WSAECONNABORTED),
    PLAT_ERROR_NAME(WSAECONNRESET),
    PLAT_ERROR_NAME(WSAENOBUFS),
    PLAT_ERROR_NAME(WSAEISCONN),
    PLAT_ERROR_NAME(WSAENOTCONN),
    PLAT_ERROR_NAME(WSAESHUTDOWN),
    PLAT_ERROR_NAME(WSAETOOMANYREFS),
    PLAT_ERROR_NAME(WSAETIMEDOUT),
    PLAT_ERROR_NAME(WSAECONNREFUSED),
    PLAT_ERROR_NAME(WSAELOOP),
    PLAT_ERROR_NAME(WSAENAMETOOLONG),
    PLAT_ERROR_NAME(WSAEHOSTDOWN),
    PLAT_ERROR_NAME(WSAEHOSTUNREACH),
    PLAT_ERROR_NAME(WSAENOTEMPTY),
    PLAT_ERROR_NAME(WSAEPROCLIM),
    PLAT_ERROR_NAME(WSAEUSERS),
    PLAT_ERROR_NAME(WSAEDQUOT),
    PLAT_ERROR_NAME(WSAESTALE),
    PLAT_ERROR_NAME(WSAEREMOTE),
    PLAT_ERROR_NAME(WSASYSNOTREADY),
    PLAT_ERROR_NAME(WSAVERNOTSUPPORTED),
    PLAT_ERROR_NAME(WSANOTINITIALISED),
    PLAT_ERROR_NAME(WSAEDISCON),
    PLAT_ERROR_NAME(WSAENOMORE),
    PLAT_ERROR_NAME(WSAECANCELLED),
    PLAT_ERROR_NAME(WSAEINVALIDPROCTABLE),
    PLAT_ERROR_NAME(WSAEINVALIDPROVIDER),
    PLAT_ERROR_NAME(WSAEPROVIDERFAILEDINIT),
    PLAT_ERROR_NAME(WSASYSCALLFAILURE),
    PLAT_ERROR_NAME(WSASERVICE_NOT_FOUND),
    PLAT_ERROR_NAME(WSATYPE_NOT_FOUND),
    PLAT_ERROR_NAME(WSA_E_NO_MORE),
    PLAT_ERROR_NAME(WSA_E_CANCELLED),
    PLAT_ERROR_NAME(WSAEREFUSED),
    PLAT_ERROR_NAME(WSAHOST_NOT_FOUND),
    PLAT_ERROR_NAME(WSATRY_AGAIN),
    PLAT_ERROR_NAME(WSANO_RECOVERY),
    PLAT_ERROR_NAME(WSANO_DATA),
    PLAT_ERROR_NAME(WSA_QOS_RECEIVERS),
    PLAT_ERROR_NAME(WSA_QOS_SENDERS),
    PLAT_ERROR_NAME(WSA_QOS_NO_SENDERS),
    PLAT_ERROR_NAME(WSA_QOS_NO_RECEIVERS),
    PLAT_ERROR_NAME(WSA_QOS_REQUEST_CONFIRMED),
    PLAT_ERROR_NAME(WSA_QOS_ADMISSION_FAILURE),
    PLAT_ERROR_NAME(WSA_QOS_POLICY_FAILURE),
    PLAT_ERROR_NAME(WSA_QOS_BAD_STYLE),
    PLAT_ERROR_NAME(WSA_QOS_BAD_OBJECT),
    PLAT_ERROR_NAME(WSA_QOS_TRAFFIC_CTRL_ERROR),
    PLAT_ERROR_NAME(WSA_QOS_GENERIC_ERROR),
    PLAT_ERROR_NAME(WSA_QOS_ESERVICETYPE),
    PLAT_ERROR_NAME(WSA_QOS_EFLOWSPEC),
    PLAT_ERROR_NAME(WSA_QOS_EPROVSPECBUF),
    PLAT_ERROR_NAME(WSA_QOS_EFILTERSTYLE),
    PLAT_ERROR_NAME(WSA_QOS_EFILTERTYPE),
    PLAT_ERROR_NAME(WSA_QOS_EFILTERCOUNT),
    PLAT_ERROR_NAME(WSA_QOS_EOBJLENGTH),
    PLAT_ERROR_NAME(WSA_QOS_EFLOWCOUNT),
    PLAT_ERROR_NAME(WSA_QOS_EUNKOWNPSOBJ),
    PLAT_ERROR_NAME(WSA_QOS_EPOLICYOBJ),
    PLAT_ERROR_NAME(WSA_QOS_EFLOWDESC),
    PLAT_ERROR_NAME(WSA_QOS_EPSFLOWSPEC),
    PLAT_ERROR_NAME(WSA_QOS_EPSFILTERSPEC),
    PLAT_ERROR_NAME(WSA_QOS_ESDMODEOBJ),
    PLAT_ERROR_NAME(WSA_QOS_ESHAPERATEOBJ),
    PLAT_ERROR_NAME(WSA_QOS_RESERVED_PETYPE),
};
#undef PLAT_ERROR_NAME

// Adding or removing an entry above means changing this count as well.
static_assert(sizeof(kErrorNames) / sizeof(kErrorNames[0]) == 89, "one name per socket error code");

// Must run directly after the failed call, before anything else can overwrite errno.
int lastError() { return wsaErrorFromErrno(errno); }

// Host order goes in and network order comes out: address 0x7F000001 becomes the bytes 127, 0, 0,
// 1.
sockaddr_in toSockaddr(SocketAddress a) {
  sockaddr_in s{};
  s.sin_family = AF_INET;
  s.sin_port = htons(a.port);
  s.sin_addr.s_addr = htonl(a.address);
  return s;
}

SocketAddress fromSockaddr(const sockaddr_in& s) {
  return SocketAddress{ntohl(s.sin_addr.s_addr), ntohs(s.sin_port)};
}

int setIntOption(SocketHandle socket, int level, int name, int value) {
  return setsockopt(socket, level, name, &value, sizeof(value)) == 0 ? 0 : lastError();
}

// Reads into a local first, so value keeps its old content when the call fails.
int getIntOption(SocketHandle socket, int level, int name, int& value) {
  int v = 0;
  socklen_t length = sizeof(v);
  if (getsockopt(socket, level, name, &v, &length) != 0) return lastError();
  value = v;
  return 0;
}

} // namespace

// A linear search by code; an unknown code gives an empty string.
std::string wsaErrorName(int code) {
  for (const ErrorName& e : kErrorNames) {
    if (e.code == code) return e.name;
  }
  return {};
}

int openUdpSocket(SocketHandle& socket) {
  socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // The comma expression stores the invalid handle first and then yields the error code; a plain
  // assignment leaves errno as socket() set it.
  return socket >= 0 ? 0 : (socket = INVALID_SOCKET_HANDLE, lastError());
}

int closeSocket(SocketHandle socket) {
  // Closing a handle that was never opened counts as success, so cleanup code needs no check of
  // its own.
  if (socket == INVALID_SOCKET_HANDLE) return 0;
  return ::close(socket) == 0 ? 0 : lastError();
}

int setNonBlocking(SocketHandle socket, bool nonBlocking) {
  // F_SETFL replaces the whole set of status flags, so the present ones are read first and only
  // O_NONBLOCK is changed.
  const int flags = fcntl(socket, F_GETFL);
  if (flags < 0) return lastError();
  const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return fcntl(socket, F_SETFL, wanted) == 0 ? 0 : lastError();
}

int setBroadcast(SocketHandle socket, bool allow) {
  return setIntOption(socket, SOL_SOCKET, SO_BROADCAST, allow ? 1 : 0);
}

int getBroadcast(SocketHandle socket, bool& allowed) {
  int v = 0;
  const int result = getIntOption(socket, SOL_SOCKET, SO_BROADCAST, v);
  if (result == 0) allowed = v != 0;
  return result;
}

// Linux doubles the size it is given to cover its own overhead, so after a request for 65536
// getReceiveBufferSize can report 131072. The system's limit may also lower the request without an
// error.
int setReceiveBufferSize(SocketHandle socket, int bytes) {
  return setIntOption(socket, SOL_SOCKET, SO_RCVBUF, bytes);
}

int getReceiveBufferSize(SocketHandle socket, int& bytes) {
  return getIntOption(socket, SOL_SOCKET, SO_RCVBUF, bytes);
}

// Port 0 lets the system pick a free port, which getLocalAddress can then report.
int bindSocket(SocketHandle socket, SocketAddress local) {
  const sockaddr_in s = toSockaddr(local);
  return ::bind(socket, reinterpret_cast<const sockaddr*>(&s), sizeof(s)) == 0 ? 0 : lastError();
}

int getLocalAddress(SocketHandle socket, SocketAddress& local) {
  sockaddr_in s{};
  socklen_t length = sizeof(s);
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&s), &length) != 0) return lastError();
  // The structure holds an IPv4 address only if the family says so; local stays untouched
  // otherwise.
  if (s.sin_family != AF_INET) return WSAEAFNOSUPPORT;
  local = fromSockaddr(s);
  return 0;
}

int sendTo(SocketHandle socket, const void* data, size_t length, SocketAddress to) {
  const sockaddr_in s = toSockaddr(to);
  // MSG_NOSIGNAL asks for an error code in place of a SIGPIPE, which would end the process by
  // default.
  const ssize_t sent =
      ::sendto(socket, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&s), sizeof(s));
  if (sent < 0) return lastError();
  // A datagram goes whole or not at all.
  return size_t(sent) == length ? 0 : WSAEMSGSIZE;
}

// Takes one datagram. Both received and from are set only on success, but buffer may already hold
// data when an error is returned. An empty datagram is a success with received 0.
int receiveFrom(SocketHandle socket, void* buffer, size_t capacity, size_t& received,
                SocketAddress& from) {
  sockaddr_in s{};
  socklen_t addressLength = sizeof(s);
  // With MSG_TRUNC the result is the datagram's full size, so a cut datagram is seen.
  const ssize_t n = ::recvfrom(socket, buffer, capacity, MSG_TRUNC,
                               reinterpret_cast<sockaddr*>(&s), &addressLength);
  if (n < 0) {
    // An unreachable port reported for an earlier datagram of ours.
    if (errno == ECONNREFUSED) return WSAECONNRESET;
    // On a non-blocking socket with nothing queued this gives WSAEWOULDBLOCK.
    return lastError();
  }
  // With a capacity of 512 and a datagram of 800 bytes, n is 800: the buffer has the first 512 and
  // the rest is gone, so the caller gets an error and no shortened packet.
  if (size_t(n) > capacity) return WSAEMSGSIZE;
  if (s.sin_family != AF_INET || addressLength < socklen_t(sizeof(s))) return WSAEAFNOSUPPORT;
  received = size_t(n);
  from = fromSockaddr(s);
  return 0;
}

int lookupHost(const std::string& name, uint32_t& address) {
  // The resolver reads a C string: an embedded NUL would make it look up a shorter name.
  if (name.empty() || name.find('\0') != std::string::npos) return WSAHOST_NOT_FOUND;
  // Restricting the family and socket type keeps IPv6 results out and avoids one entry per socket
  // type for the same address.
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* results = nullptr;
  const int error = getaddrinfo(name.c_str(), nullptr, &hints, &results);
  // errno is passed along because it explains an EAI_SYSTEM result.
  if (error != 0) return wsaErrorFromResolver(error, errno);
  // Stands if the list has no usable IPv4 entry; otherwise the first one wins, in the resolver's
  // order.
  int result = WSANO_DATA;
  for (const addrinfo* r = results; r; r = r->ai_next) {
    if (r->ai_family == AF_INET && r->ai_addr && r->ai_addrlen >= sizeof(sockaddr_in)) {
      address = ntohl(reinterpret_cast<const sockaddr_in*>(r->ai_addr)->sin_addr.s_addr);
      result = 0;
      break;
    }
  }
  // The list belongs to the caller of getaddrinfo, and address is already a plain copy.
  freeaddrinfo(results);
  return result;
}

} // namespace plat
