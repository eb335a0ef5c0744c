#pragma once
// Non-blocking IPv4 UDP sockets and host-name lookup. Addresses and ports are
// in host byte order (127.0.0.1 is 0x7F000001). Every call returns 0 on
// success or one of the socket error codes below, which keep the numbers and
// names that the logs show.

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Socket error codes.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEPFNOSUPPORT = 10046;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETOOMANYREFS = 10059;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAELOOP = 10062;
inline constexpr int WSAENAMETOOLONG = 10063;
inline constexpr int WSAEHOSTDOWN = 10064;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAENOTEMPTY = 10066;
inline constexpr int WSAEPROCLIM = 10067;
inline constexpr int WSAEUSERS = 10068;
inline constexpr int WSAEDQUOT = 10069;
inline constexpr int WSAESTALE = 10070;
inline constexpr int WSAEREMOTE = 10071;
inline constexpr int WSASYSNOTREADY = 10091;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAEDISCON = 10101;
inline constexpr int WSAENOMORE = 10102;
inline constexpr int WSAECANCELLED = 10103;
inline constexpr int WSAEINVALIDPROCTABLE = 10104;
inline constexpr int WSAEINVALIDPROVIDER = 10105;
inline constexpr int WSAEPROVIDERFAILEDINIT = 10106;
inline constexpr int WSASYSCALLFAILURE = 10107;
inline constexpr int WSASERVICE_NOT_FOUND = 10108;
inline constexpr int WSATYPE_NOT_FOUND = 10109;
inline constexpr int WSA_E_NO_MORE = 10110;
inline constexpr int WSA_E_CANCELLED = 10111;
inline constexpr int WSAEREFUSED = 10112;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;
inline constexpr int WSA_QOS_RECEIVERS = 11005;
inline constexpr int WSA_QOS_SENDERS = 11006;
inline constexpr int WSA_QOS_NO_SENDERS = 11007;
inline constexpr int WSA_QOS_NO_RECEIVERS = 11008;
inline constexpr int WSA_QOS_REQUEST_CONFIRMED = 11009;
inline constexpr int WSA_QOS_ADMISSION_FAILURE = 11010;
inline constexpr int WSA_QOS_POLICY_FAILURE = 11011;
inline constexpr int WSA_QOS_BAD_STYLE = 11012;
inline constexpr int WSA_QOS_BAD_OBJECT = 11013;
inline constexpr int WSA_QOS_TRAFFIC_CTRL_ERROR = 11014;
inline constexpr int WSA_QOS_GENERIC_ERROR = 11015;
inline constexpr int WSA_QOS_ESERVICETYPE = 11016;
inline constexpr int WSA_QOS_EFLOWSPEC = 11017;
inline constexpr int WSA_QOS_EPROVSPECBUF = 11018;
inline constexpr int WSA_QOS_EFILTERSTYLE = 11019;
inline constexpr int WSA_QOS_EFILTERTYPE = 11020;
inline constexpr int WSA_QOS_EFILTERCOUNT = 11021;
inline constexpr int WSA_QOS_EOBJLENGTH = 11022;
inline constexpr int WSA_QOS_EFLOWCOUNT = 11023;
inline constexpr int WSA_QOS_EUNKOWNPSOBJ = 11024;
inline constexpr int WSA_QOS_EPOLICYOBJ = 11025;
inline constexpr int WSA_QOS_EFLOWDESC = 11026;
inline constexpr int WSA_QOS_EPSFLOWSPEC = 11027;
inline constexpr int WSA_QOS_EPSFILTERSPEC = 11028;
inline constexpr int WSA_QOS_ESDMODEOBJ = 11029;
inline constexpr int WSA_QOS_ESHAPERATEOBJ = 11030;
inline constexpr int WSA_QOS_RESERVED_PETYPE = 11031;

// The symbolic name of an error code above ("WSAEADDRINUSE" for 10048); ""
// for any other number.
std::string wsaErrorName(int code);

using SocketHandle = int;
inline constexpr SocketHandle INVALID_SOCKET_HANDLE = -1;

// One IPv4 endpoint, both values in host byte order.
struct SocketAddress {
  uint32_t address = 0;
  uint16_t port = 0;
};

// Opens an IPv4 UDP socket (blocking until setNonBlocking). On failure the
// handle is INVALID_SOCKET_HANDLE.
int openUdpSocket(SocketHandle& socket);
// Closes the socket; INVALID_SOCKET_HANDLE is ignored.
int closeSocket(SocketHandle socket);

// Receives and sends return WSAEWOULDBLOCK instead of waiting.
int setNonBlocking(SocketHandle socket, bool nonBlocking);
// Allows sending to a broadcast address.
int setBroadcast(SocketHandle socket, bool allow);
int getBroadcast(SocketHandle socket, bool& allowed);
// The system may keep a larger buffer than asked for (Linux keeps twice the
// size, limited by the system's maximum).
int setReceiveBufferSize(SocketHandle socket, int bytes);
int getReceiveBufferSize(SocketHandle socket, int& bytes);

// Binds to a local address; port 0 lets the system choose one.
int bindSocket(SocketHandle socket, SocketAddress local);
// The address the socket is bound to, with the port the system chose.
int getLocalAddress(SocketHandle socket, SocketAddress& local);

// Sends the bytes as one datagram.
int sendTo(SocketHandle socket, const void* data, size_t length, SocketAddress to);
// Takes the next datagram into the buffer: its size in received, its sender in
// from. A datagram larger than the buffer is discarded with WSAEMSGSIZE. A
// datagram of ours refused by its receiver shows as WSAECONNRESET.
int receiveFrom(SocketHandle socket, void* buffer, size_t capacity, size_t& received,
                SocketAddress& from);

// Looks up the IPv4 address of a host name or a dotted address (UTF-8). A name
// that does not resolve gives WSAHOST_NOT_FOUND (or WSATRY_AGAIN, WSANO_DATA,
// WSANO_RECOVERY as the resolver says) and leaves the address untouched. An
// empty name and a name with a NUL character never resolve. Blocks until the
// resolver answers.
int lookupHost(const std::string& name, uint32_t& address);

} // namespace plat
