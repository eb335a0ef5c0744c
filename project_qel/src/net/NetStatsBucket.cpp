/*
 * Tallies network traffic and commands over a span set to one second at construction, and merges
 * one tally into another counter by counter.
 */
#include "net/NetStatsBucket.h"

NetStatsBucket::NetStatsBucket(double start) : startTime(start), endTime(start + 1.0), bucketLength(1.0) {
  reset();
}

// Clears the counters only; startTime, endTime and bucketLength keep their values.
void NetStatsBucket::reset() {
  packetsOut = packetsIn = bytesOut = bytesIn = 0;
  resendRequests = resends = packetsLost = outOfOrder = 0;
  for (int32_t& c : commandCounts) c = 0;
}

// Merges counters but not times, so this bucket's span stays unchanged even when the other covers
// a different second.
void NetStatsBucket::add(const NetStatsBucket& other) {
  count(packetsOut, other.packetsOut);
  count(packetsIn, other.packetsIn);
  count(bytesOut, other.bytesOut);
  count(bytesIn, other.bytesIn);
  count(resendRequests, other.resendRequests);
  count(resends, other.resends);
  count(packetsLost, other.packetsLost);
  count(outOfOrder, other.outOfOrder);
  for (int k = 0; k < COMMAND_COUNTS; ++k) count(commandCounts[k], other.commandCounts[k]);
}
