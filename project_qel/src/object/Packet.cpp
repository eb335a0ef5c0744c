/*
 * Reads and writes a byte buffer through one set of methods, so that the same serialising code
 * serves both directions, chosen by bWriting. The typed methods get their bytes from take, which
 * moves the cursor and checks the bounds, and bools share bytes through nextBit. Writing too much
 * is an assertion, while bad input calls failRead, which sets a lasting error and uses up the
 * rest, so callers may read on and check once. Written data is read back after rewindToRead;
 * startWriting and startReading begin afresh.
 */
#include "object/Packet.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/ClassInfo.h"
#include "base/ErrorManager.h"
#include "base/StringUtils.h"
#include "base/V3.h"
#include "object/EngineHooks.h"
#include "object/RuntimeClassManager.h"

Packet::ObjectOfUID Packet::findObjectByUID = nullptr;

namespace {
constexpr uint32_t VARINT_MAX = 0x7FFFFFFFu;

// Bytes are placed one by one, lowest first, so the format does not depend on the machine's byte
// order.
void putLE32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

uint32_t getLE32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Number of 7-bit groups of x (at least one).
int groupCount(uint32_t x) {
  int n = 1;
  while (x >= 0x80) {
    x >>= 7;
    ++n;
  }
  return n;
}

// Lowest group first, with the top bit set on every byte but the last: 300 becomes 0xAC 0x02. The
// caller must have taken groupCount(x) bytes.
void putGroups(uint8_t* p, uint32_t x) {
  for (;;) {
    const uint8_t group = uint8_t(x & 0x7F);
    x >>= 7;
    if (!x) {
      *p = group;
      return;
    }
    *p++ = uint8_t(group | 0x80);
  }
}

// Sign, 5 exponent bits and 10 mantissa bits. The mantissa is cut, not rounded, and the exponent
// is rebased by 112, so 1.0 becomes 0x3C00. Exponent 31 is an ordinary one here, which is why the
// range reaches 130000.
uint16_t float16FromFloat(float f) {
  if (f > 0.0f) {
    // Tiny values are raised to a smallest magnitude whose word is not 0, so they do not turn into
    // zero and their exponent does not drop below the 5-bit range.
    if (double(f) < 3.1e-5) f = std::bit_cast<float>(0x380205FFu);
    else if (f > 130000.0f) f = 130000.0f;
  } else if (f < 0.0f) {
    if (f < -130000.0f) f = -130000.0f;
    if (double(f) > -3.1e-5) f = std::bit_cast<float>(0xB80205FFu);
  }
  if (f == 0.0f) return 0;  // both zeros
  const uint32_t u = std::bit_cast<uint32_t>(f);
  const uint32_t exponent = ((u >> 23) & 0xFF) - 112u;
  return uint16_t(((u >> 16) & 0x8000u) | ((exponent & 31u) << 10) | ((u >> 13) & 0x3FFu));
}

float floatFromFloat16(uint16_t w) {
  // Zero needs its own case: there are no subnormals, so exponent bits of 0 otherwise mean a
  // factor of 2^-15.
  if (w == 0) return 0.0f;
  const uint32_t u = (uint32_t(w & 0x8000u) << 16) | ((((uint32_t(w) >> 10) & 31u) + 112u) << 23) |
                     (uint32_t(w & 0x3FFu) << 13);
  return std::bit_cast<float>(u);
}
} // namespace

Packet::Packet(uint32_t flags_, int32_t capacity_)
    : flags(flags_), capacity(capacity_ < 0 ? DEFAULT_CAPACITY : capacity_), size(capacity) {
  // With a capacity of 0, buffer and cursor stay null.
  if (capacity > 0) {
    // Zeroed, so that bytes never written read the same everywhere.
    buffer = static_cast<uint8_t*>(std::calloc(size_t(capacity), 1));
    QEL_ASSERT(buffer!=NULL);
  }
  cursor = buffer;
}

Packet::~Packet() { std::free(buffer); }

void Packet::reset() {
  size = capacity;
  rewindCursor();
}

void Packet::startWriting() {
  bWriting = true;
  reset();
}

void Packet::startReading(int32_t length) {
  QEL_ASSERT(length>=0&&length<=capacity);
  bWriting = false;
  size = length;
  rewindCursor();
}

void Packet::rewindToRead() {
  QEL_ASSERT(bWriting);
  // The written length must be taken before the cursor goes back; it becomes the limit for
  // reading.
  size = int32_t(cursor - buffer);
  bWriting = false;
  rewindCursor();
}

void Packet::rewindCursor() {
  cursor = buffer;
  bitByte = nullptr;
  // A zero mask makes the next bool take a fresh byte.
  bitMask = 0;
  bitCount = 0;
  bReadError = false;
  readErrorReason = nullptr;
}

int32_t Packet::getLength() const { return bWriting ? int32_t(cursor - buffer) : size; }

int32_t Packet::remaining() const { return size - int32_t(cursor - buffer); }

int32_t Packet::getVarInt() {
  int32_t v = 0;
  doVarInt(&v);
  return v;
}

void Packet::failRead(const char16_t* reason) {
  // The first reason is kept; failures that follow from it do not replace it.
  if (bReadError) return;
  bReadError = true;
  readErrorReason = reason;
  bitByte = nullptr;
  bitMask = 0;
  bitCount = 0;
  // Nothing is left to read, so loops over the remaining bytes end.
  if (!bWriting) cursor = buffer + size;
}

// Hands out the next n bytes and moves past them. When reading it returns nullptr on failure,
// which callers must test; when writing it asserts instead. In a growable packet the pointer holds
// only until the next take, as the buffer may move.
uint8_t* Packet::take(int32_t n) {
  const int32_t offset = int32_t(cursor - buffer);
  if (bWriting) {
    // Compared with the room left, so that the test itself cannot overflow.
    if (bGrowable && n > capacity - offset) grow(offset + n);
    QEL_ASSERT(n<=capacity-offset);
  } else if (bReadError || n > size - offset) {
    failRead(u"read past the end");
    return nullptr;
  }
  uint8_t* p = cursor;
  cursor += n;
  return p;
}

void Packet::grow(int32_t needed) {
  constexpr int32_t kMaxCapacity = 0x40000000;
  QEL_ASSERT(needed>=0&&needed<=kMaxCapacity);
  // Doubles from at least 256, so a capacity of 100 that needs 300 becomes 512.
  int32_t grown = std::max(capacity, int32_t(256));
  while (grown < needed) grown = grown > kMaxCapacity / 2 ? kMaxCapacity : grown * 2;
  // Cursor and bit byte are kept as offsets, since realloc may move the buffer and leave the old
  // pointers dangling.
  const ptrdiff_t written = cursor - buffer;
  const ptrdiff_t group = bitByte ? bitByte - buffer : -1;
  auto* bigger = static_cast<uint8_t*>(std::realloc(buffer, size_t(grown)));
  QEL_ASSERT(bigger!=NULL);
  // realloc leaves the added bytes undefined; they are zeroed to match the constructor.
  std::memset(bigger + capacity, 0, size_t(grown - capacity));
  buffer = bigger;
  cursor = buffer + written;
  if (group >= 0) bitByte = buffer + group;
  capacity = grown;
  size = capacity;
}

// Up to eight bools share a byte, even when other data is written between them: a later bool goes
// back into the byte taken by the first. Reader and writer must therefore make the same sequence
// of calls.
uint8_t* Packet::nextBit() {
  bitMask = uint8_t(bitMask << 1);
  ++bitCount;
  // Shifting 0x80 left drops the bit from the 8-bit mask, so the ninth bool starts a new byte, as
  // does the first.
  if (bitMask == 0) {
    uint8_t* group = take(1);
    if (!group) return nullptr;
    // Bits are only ever set in this byte, and a reused buffer may hold old data here.
    if (bWriting) *group = 0;
    bitByte = group;
    bitMask = 1;
    bitCount = 0;
  }
  return bitByte;
}

// Carries bit b of *v and leaves its other bits alone. A failed read clears the bit.
void Packet::doBool(uint8_t* v, int b) {
  QEL_ASSERT(b>=0&&b<8);
  const uint8_t bit = uint8_t(1u << b);
  uint8_t* group = nextBit();
  if (bWriting) {
    if (*v & bit) *group |= bitMask;
  } else if (group && (*group & bitMask)) {
    *v |= bit;
  } else {
    *v &= uint8_t(~bit);
  }
}

void Packet::doBoolean(bool* v) {
  uint8_t b = (bWriting && *v) ? 1 : 0;
  doBool(&b, 0);
  if (!bWriting) *v = b != 0;
}

void Packet::doBits(uint8_t* v, int n) {
  QEL_ASSERT(n>=0&&n<=8);
  for (int k = 0; k < n; ++k) doBool(v, k);
}

void Packet::doBytes(void* data, int32_t n) {
  QEL_ASSERT(n>=0);
  if (n == 0) return;
  uint8_t* p = take(n);
  if (bWriting) std::memcpy(p, data, size_t(n));
  else if (p) std::memcpy(data, p, size_t(n));
  else std::memset(data, 0, size_t(n));
}

void Packet::doU32(uint32_t* v) {
  uint8_t* p = take(4);
  if (bWriting) putLE32(p, *v);
  else *v = p ? getLE32(p) : 0;
}

void Packet::doUVarInt(uint32_t* v) {
  if (bWriting) {
    const uint32_t value = *v;
    QEL_ASSERT(value<=VARINT_MAX);
    putGroups(take(groupCount(value)), value);
    return;
  }
  // At most five bytes, and the number must stay below 2^31.
  uint64_t value = 0;
  // Five groups hold 35 bits, hence the 64-bit value and the range test after it.
  if (!readGroups(5, &value)) {
    *v = 0;
  } else if (value > VARINT_MAX) {
    failRead(u"varint out of range");
    *v = 0;
  } else {
    *v = uint32_t(value);
  }
}

void Packet::doVarInt(int32_t* v) {
  if (bWriting) {
    const int32_t value = *v;
    // INT32_MIN has no positive counterpart, so its magnitude could not be formed by negation.
    QEL_ASSERT(value!=INT32_MIN);
    const uint32_t magnitude = value < 0 ? uint32_t(-value) : uint32_t(value);
    const uint32_t rest = magnitude >> 6;
    uint8_t* p = take(rest ? 1 + groupCount(rest) : 1);
    // The first byte holds 6 bits of magnitude, the sign in 0x40 and a continuation mark in 0x80;
    // the rest follows in 7-bit groups. -100 becomes 0xE4 0x01.
    p[0] = uint8_t((magnitude & 0x3F) | (value < 0 ? 0x40 : 0) | (rest ? 0x80 : 0));
    if (rest) putGroups(p + 1, rest);
    return;
  }
  // The first byte and at most four more.
  const uint8_t* first = take(1);
  uint64_t rest = 0;
  if (!first || ((*first & 0x80) && !readGroups(4, &rest))) {
    *v = 0;
    return;
  }
  const uint64_t magnitude = (rest << 6) | (*first & 0x3F);
  if (magnitude > VARINT_MAX) {
    failRead(u"varint out of range");
    *v = 0;
    return;
  }
  *v = (*first & 0x40) ? -int32_t(magnitude) : int32_t(magnitude);
}

// Reads groups until one lacks the top bit. A number still unfinished after maxBytes is an error,
// so bad input cannot extend it.
bool Packet::readGroups(int maxBytes, uint64_t* value) {
  *value = 0;
  for (int k = 0; k < maxBytes; ++k) {
    const uint8_t* p = take(1);
    if (!p) return false;
    *value |= uint64_t(*p & 0x7F) << (7 * k);
    if (!(*p & 0x80)) return true;
  }
  failRead(u"varint too long");
  return false;
}

void Packet::doFloat16(float* v) {
  uint8_t* p = take(2);
  if (bWriting) {
    const uint16_t w = float16FromFloat(*v);
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
  } else {
    *v = p ? floatFromFloat16(uint16_t(p[0] | (p[1] << 8))) : 0.0f;
  }
}

void Packet::doVector16(V3* v) {
  doFloat16(&v->x);
  doFloat16(&v->y);
  doFloat16(&v->z);
}

void Packet::doDoubleAsFloat(double* v) {
  uint8_t* p = take(4);
  if (bWriting) {
    // The writer's own value is rounded to single as well, so both sides go on with the same
    // number.
    const float f = float(*v);
    putLE32(p, std::bit_cast<uint32_t>(f));
    *v = double(f);
  } else {
    *v = p ? double(std::bit_cast<float>(getLE32(p))) : 0.0;
  }
}

void Packet::doAddress(NetAddress* v) {
  uint8_t* p = take(6);
  if (bWriting) {
    putLE32(p, v->getAddress());
    const uint16_t port = v->getPort();
    p[4] = uint8_t(port);
    p[5] = uint8_t(port >> 8);
  } else {
    *v = p ? NetAddress(getLE32(p), p[4] | (p[5] << 8)) : NetAddress();
  }
}

void Packet::doUString(UString* v, int32_t maxLength) {
  if (bWriting) {
    const ByteString utf8 = toUtf8(*v);
    const int64_t length = int64_t(utf8.size());
    // Limits the UTF-8 bytes, not the characters. maxLength is checked only when reading, against
    // the converted text; a negative one means no limit.
    QEL_ASSERT(length<BUFFERSIZE);
    uint32_t n = uint32_t(length);
    doUVarInt(&n);
    uint8_t* p = take(int32_t(n));
    for (uint32_t k = 0; k < n; ++k) p[k] = uint8_t(uint8_t(utf8[k]) ^ STRING_SCRAMBLE);
    return;
  }
  // Cleared first, so that every failure below leaves an empty string.
  v->clear();
  uint32_t n = 0;
  doUVarInt(&n);
  if (bReadError) return;
  // The byte count is checked before anything is read or converted.
  if (n >= uint32_t(BUFFERSIZE)) {
    failRead(u"string too long");
    return;
  }
  const uint8_t* p = take(int32_t(n));
  if (!p) return;
  uint8_t scratch[BUFFERSIZE];
  uint32_t used = 0;
  for (; used < n; ++used) {
    const uint8_t c = uint8_t(p[used] ^ STRING_SCRAMBLE);
    if (c == 0) break;  // the text ends at its first zero byte
    // Stays within scratch because n was checked to be below BUFFERSIZE.
    scratch[used] = c;
  }
  UString text = fromUtf8(scratch, used);
  if (maxLength >= 0 && text.size() > size_t(maxLength)) {
    failRead(u"string longer than its maximum");
    return;
  }
  *v = std::move(text);
}

void Packet::doClassID(const ClassInfo** _class) {
  // Persistent packets name a class by its 4-byte hash, others by its index as a varint. Both
  // sides must use the same flag, or the id is misread.
  const bool bHash = (flags & PACKET_PERSISTENT) != 0;
  if (bWriting) {
    QEL_ASSERT(*_class!=NULL);
    if (bHash) {
      uint32_t hash = (*_class)->hash;
      doU32(&hash);
    } else {
      QEL_ASSERT((*_class)->index>=0);
      uint32_t index = uint32_t((*_class)->index);
      doUVarInt(&index);
    }
    return;
  }
  const RuntimeClassManager* manager = RuntimeClassManager::getInstance();
  uint32_t id = 0;
  if (bHash) doU32(&id);
  else doUVarInt(&id);
  *_class = nullptr;
  if (bReadError) return;
  *_class = bHash ? manager->findByHash(id) : manager->findByIndex(id);
  if (!*_class) failRead(u"unknown class");
}

// UID 0 stands for no object, so an object whose UID is 0 is also written as none and returns
// false.
bool Packet::doPointer2(QelBase** o) {
  if (bWriting) {
    uint32_t uid = 0;
    if (*o) {
      const int32_t objectUID = (*o)->objectUID;
      QEL_ASSERT(objectUID>=0);
      uid = uint32_t(objectUID);
    }
    doUVarInt(&uid);
    return uid != 0;
  }
  uint32_t uid = 0;
  doUVarInt(&uid);
  *o = nullptr;
  // Without a lookup function any UID reads as nullptr without an error; with one, an unknown UID
  // fails the read.
  if (uid == 0 || !findObjectByUID) return false;
  *o = findObjectByUID(int32_t(uid));
  if (!*o) {
    failRead(u"Could not find object ID");
    return false;
  }
  return true;
}

void Packet::doResourcePointer2(QelBase** o) {
  UString s;
  if (bWriting) {
    if (*o) {
      if (EngineHooks::resourceNameOf) s = EngineHooks::resourceNameOf(*o);
      if (s.empty()) ErrorManager::failedStatement("s!=TT(\"\")", QEL_FUNCTION, __FILE__, __LINE__);
    }
    doUString(&s);
    return;
  }
  doUString(&s);
  *o = nullptr;
  // The empty name stands for a null pointer. Any other name must be found, so it fails the read
  // while no finder is set.
  if (s.empty()) return;
  *o = EngineHooks::findResource ? EngineHooks::findResource(s) : nullptr;
  if (!*o) failRead(u"Could not find resource");
}

bool Packet::checkCount(int64_t count, int64_t bytesEach, int64_t maxCount) {
  if (bWriting) return true;
  if (bReadError) return false;
  // Dividing the remaining bytes avoids the overflow that count * bytesEach could have: with 10
  // bytes left and 4 each, at most 2 pass. A bytesEach of 0 skips this test.
  if (count < 0 || count > maxCount || (bytesEach > 0 && count > remaining() / bytesEach)) {
    failRead(u"count out of range");
    return false;
  }
  return true;
}

uint32_t Packet::doCRC32(int32_t offset, int32_t length) {
  // A negative length stands for getLength(), whatever the offset, and the sum must still fit the
  // capacity.
  if (length < 0) length = getLength();
  QEL_ASSERT(offset>=0&&offset<=capacity&&length<=capacity-offset);
  uLong crc = crc32(0L, Z_NULL, 0);
  if (length > 0) crc = crc32(crc, buffer + offset, uInt(length));
  return uint32_t(crc);
}

// Moves the next n bytes into a packet of their own and advances this one past them. If they are
// not there, both packets end in the error state and the piece is empty, so the result is never
// null.
std::unique_ptr<Packet> Packet::extract(int32_t n) {
  QEL_ASSERT(!bWriting||n>=0);
  // While writing, take() below holds the bytes within the capacity.
  const bool bAvailable = bWriting || (!bReadError && n >= 0 && n <= remaining());
  auto piece = std::make_unique<Packet>(flags, bAvailable ? n : 0);
  copyHeaderTo(piece.get());
  if (!bAvailable) {
    failRead(u"read past the end");
    piece->size = 0;
    piece->failRead(u"read past the end");
    return piece;
  }
  const uint8_t* p = take(n);
  if (n > 0) std::memcpy(piece->buffer, p, size_t(n));
  piece->size = n;
  return piece;
}

std::unique_ptr<Packet> Packet::concatenate(const Packet& other, int32_t offset, int32_t length) const {
  QEL_ASSERT(offset>=0&&length>=0&&offset<=other.capacity&&length<=other.capacity-offset);
  const int32_t own = getLength();
  // The new buffer fits both parts exactly; neither source is changed.
  auto joined = std::make_unique<Packet>(flags, own + length);
  copyHeaderTo(joined.get());
  if (own > 0) std::memcpy(joined->buffer, buffer, size_t(own));
  if (length > 0) std::memcpy(joined->buffer + own, other.buffer + offset, size_t(length));
  // A writing packet's length is its cursor offset, so the cursor must stand behind the copied
  // bytes.
  joined->cursor = joined->buffer + own + length;
  return joined;
}

void Packet::appendTo(Packet* dest) const {
  // An empty destination takes over this packet's header and is made writable; one that holds data
  // keeps its own header and must already be writing.
  if (dest->getLength() == 0) {
    copyHeaderTo(dest);
    dest->bWriting = true;
  }
  QEL_ASSERT(dest->bWriting);
  const int32_t n = getLength();
  if (n == 0) return;
  std::memcpy(dest->take(n), buffer, size_t(n));
}

// Copies the mode and the sender's details, but not the cursor, size, bit position or error state,
// which belong to each buffer.
void Packet::copyHeaderTo(Packet* dest) const {
  dest->bWriting = bWriting;
  dest->sourceNode = sourceNode;
  dest->peerAddress = peerAddress;
  dest->sequence = sequence;
  dest->time = time;
  dest->bContinued = bContinued;
}
