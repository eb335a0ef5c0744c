/*
 * Converts the header between its fields and its bytes on disk. Both directions use the same
 * offsets, each computed from the one before, and a static_assert ties the last one to SIZE. The
 * numbers are written and read one at a time, so the byte order of the machine does not matter.
 */
#include "net/NetRecordingHeader.h"

#include <cmath>
#include <cstring>

#include "base/Format.h"
#include "file/LittleEndian.h"

namespace {
constexpr char kGameName[] = "ZK5";
constexpr char kVersion[] = "5.00vkr";
constexpr int32_t HOST_UID_AT = NetRecordingHeader::NAME_SIZE + NetRecordingHeader::VERSION_SIZE;
constexpr int32_t INTERVAL_AT = HOST_UID_AT + 4;
constexpr int32_t STATE_SIZE_AT = INTERVAL_AT + 8;
constexpr int32_t STATE_AT = STATE_SIZE_AT + 4;
constexpr int32_t INDEX_AT = STATE_AT + 4 * NetRandom::N;
static_assert(INDEX_AT + 4 == NetRecordingHeader::SIZE);

// A zero-padded text field holds exactly the text: the same characters, then
// only zeros.
bool fieldHolds(const uint8_t* field, int32_t size, const char* text) {
  const size_t n = std::strlen(text);
  // For "ZK5" in 32 bytes this compares 3 characters and then wants 29 zeros, so a field with
  // "ZK50" fails at k = 3.
  if (std::memcmp(field, text, n) != 0) return false;
  for (int32_t k = int32_t(n); k < size; ++k)
    if (field[k] != 0) return false;
  return true;
}
} // namespace

void NetRecordingHeader::write(uint8_t* bytes) const {
  // The copies below leave out the terminators and the padding, which fieldHolds later expects to
  // be zero.
  std::memset(bytes, 0, size_t(SIZE));
  std::memcpy(bytes, kGameName, std::strlen(kGameName));
  std::memcpy(bytes + NAME_SIZE, kVersion, std::strlen(kVersion));
  writeU32LE(bytes + HOST_UID_AT, hostUID);
  writeF64LE(bytes + INTERVAL_AT, netTickInterval);
  writeU32LE(bytes + STATE_SIZE_AT, uint32_t(STATE_SIZE));
  for (int32_t k = 0; k < NetRandom::N; ++k) writeU32LE(bytes + STATE_AT + 4 * k, netRandom.state[k]);
  writeU32LE(bytes + INDEX_AT, uint32_t(netRandom.index));
}

UString NetRecordingHeader::read(const uint8_t* bytes) {
  if (!fieldHolds(bytes, NAME_SIZE, kGameName)) return u"another game's name";
  if (!fieldHolds(bytes + NAME_SIZE, VERSION_SIZE, kVersion)) return u"another version";
  const uint32_t stateSize = readU32LE(bytes + STATE_SIZE_AT);
  if (stateSize != uint32_t(STATE_SIZE)) return formatString(u"a generator record of %u bytes", stateSize);
  const uint32_t index = readU32LE(bytes + INDEX_AT);
  // 624 (block used up) and 625 (unseeded) are both legal. Read as unsigned, a negative index
  // becomes a huge number and is refused too.
  if (index > uint32_t(NetRandom::UNSEEDED)) return formatString(u"the generator index %u", index);
  // The role's net ticks come at this interval; none, a negative one or one
  // of more than a second is no session of this game.
  const double interval = readF64LE(bytes + INTERVAL_AT);
  if (!(std::isfinite(interval) && interval > 0.0 && interval <= 1.0))
    return formatString(u"the net tick interval %lf", interval);
  // Nothing can fail from here on, so the fields change together or not at all.
  hostUID = readU32LE(bytes + HOST_UID_AT);
  netTickInterval = interval;
  for (int32_t k = 0; k < NetRandom::N; ++k) netRandom.state[k] = readU32LE(bytes + STATE_AT + 4 * k);
  netRandom.index = int32_t(index);
  return UString();
}
