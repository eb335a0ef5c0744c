#pragma once
// The state copy of a wave that plays in stages: after the wave's own fields
// its state number (signed varint), the pending state (varint) and the time
// in the state (16-bit float). A copy from a peer whose state or pending
// state lies outside 0 .. lastState, or whose time is not finite or below 0,
// is ignored with a warning.

#include <cstdint>

class Packet;
class Wave;

class StagedWaveState {
 public:
  // Writes or reads the three fields after Wave's; true when a read took a
  // new state (false on writing, on a packet error and on a refused copy).
  static bool serialize(Packet& packet, Wave& wave, int32_t lastState);
};
