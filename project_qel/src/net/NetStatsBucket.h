#pragma once
// One second of traffic of one connection: the counters the network overlay
// draws. Every counter is raised through NetConnection::currentStats.

#include <cstdint>

#include "object/QelBase.h"

class NetStatsBucket : public QelBase {
 public:
  static constexpr int COMMAND_COUNTS = 16;

  // The bucket of the second that begins at startTime (engine time, seconds).
  explicit NetStatsBucket(double startTime);

  // Every counter to 0.
  void reset();
  // Adds every counter of the other bucket to this one.
  void add(const NetStatsBucket& other);
  // Raises a counter by n. Counters wrap around like the 32-bit numbers they
  // are, however much traffic arrives.
  static void count(int32_t& counter, int64_t n = 1) { counter = int32_t(uint32_t(counter) + uint32_t(n)); }

  int32_t packetsOut = 0;
  int32_t packetsIn = 0;
  // Each datagram counts 28 bytes more for its IP and UDP headers.
  int32_t bytesOut = 0;
  int32_t bytesIn = 0;
  int32_t resendRequests = 0;
  int32_t resends = 0;
  int32_t packetsLost = 0;
  int32_t outOfOrder = 0;
  double startTime = 0.0;
  double endTime = 0.0;
  double bucketLength = 1.0;
  // Commands written into outgoing payloads, per command number of the role.
  int32_t commandCounts[COMMAND_COUNTS] = {};
};
