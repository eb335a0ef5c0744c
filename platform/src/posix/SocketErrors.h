#pragma once
// Translation of system error numbers into the socket error codes of
// plat/Sockets.h.

namespace plat {

// The socket error code for an errno value; WSASYSCALLFAILURE for one that
// has no counterpart.
int wsaErrorFromErrno(int errnoValue);
// The socket error code for a getaddrinfo result (errnoValue is errno after
// the call, used for EAI_SYSTEM).
int wsaErrorFromResolver(int resolverError, int errnoValue);

} // namespace plat
