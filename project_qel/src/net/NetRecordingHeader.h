#pragma once
// The start of a session recording, what a client role needs to replay the
// session: the game name and the version as zero-padded texts, the recorded
// role's host UID and net tick interval, and the whole record of its
// synchronised generator. The records follow it until the end of the file,
// one per payload the role processed: its time stamp (f64), its length n
// (u32) and its n bytes. Every number is little-endian.
//
//   offset  size
//      0     32   game name "ZK5"
//     32     16   version "5.00vkr"
//     48      4   host UID
//     52      8   net tick interval, seconds
//     60      4   size of the generator's record: 2500
//     64   2500   the generator: 624 state words, then the index
//   2564          the first record

#include <cstdint>

#include "base/UString.h"
#include "net/NetRandom.h"

struct NetRecordingHeader {
  static constexpr int32_t NAME_SIZE = 32;
  static constexpr int32_t VERSION_SIZE = 16;
  static constexpr int32_t STATE_SIZE = 2500;
  static constexpr int32_t SIZE = NAME_SIZE + VERSION_SIZE + 4 + 8 + 4 + STATE_SIZE;
  // The largest payload a record may hold: a packet's capacity.
  static constexpr uint32_t MAX_PAYLOAD = 262144;

  // The SIZE bytes of the header.
  void write(uint8_t* bytes) const;
  // Takes the fields from the SIZE bytes when they are the header of a
  // recording of this game. Otherwise leaves the fields alone and returns why not: a
  // recording is outside input.
  UString read(const uint8_t* bytes);

  uint32_t hostUID = 0;
  double netTickInterval = 0.0;
  NetRandom netRandom;
};

static_assert(NetRecordingHeader::SIZE == 2564, "the first record starts at 2564");
static_assert(sizeof(NetRandom) == NetRecordingHeader::STATE_SIZE, "the generator's record is stored whole");
