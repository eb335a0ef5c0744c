#pragma once
// The engine's network subsystem: names socket error codes, keeps the queue of
// the emulated in-process connections and hands out their port numbers, and
// gives the network classes the engine time. The engine object owns the one
// instance from its start-up to its shutdown.

#include <cstdint>

#include "base/ClassInfo.h"
#include "base/UString.h"
#include "object/QelBase.h"

class MemoryIniFile;
class NetAddress;

class QelNetwork {
  QEL_DECLARE_CLASS(QelNetwork)

 public:
  // The engine time in seconds.
  using TimeSource = double (*)();

  // Logs "Starting...". With a user configuration, reads [QelNetwork]
  // bEmulateLocalhost from it, writing the default (Yes) when it is missing.
  explicit QelNetwork(MemoryIniFile* userConfiguration = nullptr);
  virtual ~QelNetwork();
  QelNetwork(const QelNetwork&) = delete;
  QelNetwork& operator=(const QelNetwork&) = delete;

  // The live network subsystem, or nullptr.
  static QelNetwork* current();
  // The engine time from the installed source; the monotonic clock while no
  // subsystem or no source is installed.
  static double getTime();
  // nullptr goes back to the monotonic clock.
  void setTimeSource(TimeSource source) { timeSource = source; }

  // The symbolic name of a socket error code; any other number logs
  // "Unknown WSA error: %08x" and gives the empty text.
  UString getWSAErrorString(int code);

  // Appends a copy of the bytes for the receiver, stamped with the time.
  void queueEmulatedPacket(const uint8_t* bytes, int32_t length, const NetAddress& from, const NetAddress& to);
  // Drops every datagram queued more than 1.0 s ago, then takes the oldest one
  // for the receiver (address and port) into the buffer. False when there is
  // none. A datagram longer than the buffer's capacity is dropped.
  bool receiveEmulatedPacket(NetAddress* sender, uint8_t* buffer, int32_t capacity, int32_t* length,
                             const NetAddress& receiver);
  // Drops every datagram queued for the receiver.
  void flushEmulatedPackets(const NetAddress& receiver);

  bool bEmulateLocalhost = true;
  uint16_t nextEmulatedPort = 1;
  // Its children are EmulatedPacket objects, oldest first.
  QelBase emulatedQueue;
  TimeSource timeSource = nullptr;
};
