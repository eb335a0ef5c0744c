#pragma once
// The one serialisation stream: network payloads, replicated state, remote-call
// arguments, level documents, saved games and recordings are all sequences of
// items in a packet. Every do... operation works in both directions: while the
// packet is written it appends the variable's value at the cursor, while it is
// read it consumes the item at the cursor into the variable. Little-endian, no
// type tags, no alignment; single bits are gathered into group bytes reserved
// inside the byte stream.
//
// Reading never leaves the buffer: an item that runs past the readable bytes,
// an over-long varint, a string that breaks its limits or a class or object
// that names nothing puts the packet into its error state. From then on every
// read yields the default value (0, false, empty, none) and nothing remains to
// be read, so the caller drops the payload or treats the file as damaged.
// Writing beyond the capacity is a fault of the program and fatal.

#include <cstdint>
#include <memory>

#include "base/NetAddress.h"
#include "base/UString.h"
#include "object/QelBase.h"

class ClassInfo;
class Node;
struct V3;

// Flags, fixed at construction.
constexpr uint32_t PACKET_NETWORK = 1;     // a network payload
constexpr uint32_t PACKET_POINTERS = 2;    // a pointer packet (saved games, level files)
constexpr uint32_t PACKET_PERSISTENT = 4;  // a level document: class ids travel as name hashes

// A tree object like any other (queued datagrams are children of their queue);
// it registers no class of its own.
class Packet : public QelBase {
 public:
  // Limit on the UTF-8 form of one string: at most BUFFERSIZE - 1 bytes.
  static constexpr int32_t BUFFERSIZE = 1024;
  static constexpr int32_t DEFAULT_CAPACITY = 262144;
  // Combined with every byte of a string's UTF-8 form.
  static constexpr uint8_t STRING_SCRAMBLE = 0xA5;

  // A negative capacity means DEFAULT_CAPACITY; 0 allocates no buffer.
  explicit Packet(uint32_t flags, int32_t capacity = -1);
  ~Packet() override;
  Packet(const Packet&) = delete;
  Packet& operator=(const Packet&) = delete;

  // Cursor to the start, size to capacity, bit group closed, error cleared; the mode stays.
  void reset();
  // Writing mode, then reset: the packet is empty and ready to be written.
  void startWriting();
  // Turns a written packet (also one filled by copying bytes in) into a readable one.
  void rewindToRead();
  // The first length bytes of the buffer (0 .. capacity), filled from outside,
  // become what is read: reading mode, cursor at the start, error cleared.
  void startReading(int32_t length);

  // True while the do... operations write, false while they read.
  bool isWriting() const { return bWriting; }

  // Bytes written so far while writing; the readable bytes while reading.
  int32_t getLength() const;
  // Bytes left to read.
  int32_t remaining() const;
  bool hasRemaining(int32_t n) const { return remaining() >= n; }
  int32_t getVarInt();

  // Bit b (0..7) of *v; reading changes only that bit.
  void doBool(uint8_t* v, int b);
  // One bit; reading stores exactly true or false.
  void doBoolean(bool* v);
  // Bits 0 .. n-1 of *v (n at most 8), lowest first.
  void doBits(uint8_t* v, int n);
  // n raw bytes.
  void doBytes(void* data, int32_t n);
  // A 32-bit word, little-endian.
  void doU32(uint32_t* v);
  // Unsigned varint of 0 .. 2^31-1: 7-bit groups, lowest first, bit 7 = more.
  void doUVarInt(uint32_t* v);
  // Signed varint of -(2^31-1) .. 2^31-1: first byte bit 7 = more, bit 6 = negative,
  // bits 5-0 the low bits of the magnitude, the rest as in doUVarInt.
  void doVarInt(int32_t* v);
  // Two bytes: sign, exponent - 112 in 5 bits, the top 10 mantissa bits (truncated).
  // Magnitudes are clamped to about 3.1e-5 .. 130000 on writing; zero stays zero.
  void doFloat16(float* v);
  // x, y and z as three float16 (6 bytes).
  void doVector16(V3* v);
  // Four bytes of single precision; writing leaves the converted value in *v, so
  // that the writer goes on with exactly what the reader gets.
  void doDoubleAsFloat(double* v);
  // The IPv4 address as a little-endian word (first octet most significant), then the port.
  void doAddress(NetAddress* v);
  // Byte count as an unsigned varint, then the scrambled UTF-8 bytes. maxLength
  // (UTF-16 units, negative for none) is checked on reading only.
  void doUString(UString* v, int32_t maxLength = -1);
  // A class: its name hash in persistent packets, its class index otherwise.
  void doClassID(const ClassInfo** _class);
  // An object reference: the object's UID as an unsigned varint, 0 for none. True
  // when a reference other than none was written or read.
  virtual bool doPointer2(QelBase** o);
  // A named resource: its registered name (EngineHooks::resourceNameOf), the
  // empty text for none. Writing an object that is no resource is fatal; reading
  // a name that names no resource puts the packet into its error state.
  void doResourcePointer2(QelBase** o);

  // For a count read from the packet before anything is allocated for it: false,
  // and the error state set, when count is negative, above maxCount, or its items
  // of bytesEach bytes cannot fit in what remains. Always true while writing.
  bool checkCount(int64_t count, int64_t bytesEach, int64_t maxCount);

  // CRC-32 (zlib's) of length bytes of the buffer from offset; a negative length
  // means getLength(). Cursor and bit group are left alone.
  uint32_t doCRC32(int32_t offset, int32_t length);

  // A packet of its own holding the n bytes at the cursor, with this packet's
  // flags and header fields; the cursor moves past them. When fewer than n bytes
  // are left, both this packet and the (empty) result are in the error state.
  std::unique_ptr<Packet> extract(int32_t n);
  // This packet's bytes followed by length bytes of other's buffer from offset,
  // with this packet's header fields and the cursor after the last byte.
  std::unique_ptr<Packet> concatenate(const Packet& other, int32_t offset, int32_t length) const;
  // Appends this packet's bytes at the destination's cursor; an empty destination
  // first takes this packet's header fields and is put in writing mode.
  void appendTo(Packet* dest) const;
  // Copies bWriting, sourceNode, peerAddress, sequence, time and bContinued.
  void copyHeaderTo(Packet* dest) const;

  bool hasError() const { return bReadError; }
  // What put the packet into its error state, or nullptr.
  const char16_t* getErrorReason() const { return readErrorReason; }

  // Puts the packet into its error state: for readers above the packet that
  // find the data malformed (a wrong marker, a wrong class, a broken tree).
  void failRead(const char16_t* reason);

  // References read from network packets name objects by UID through the
  // current network role. Replication installs this lookup; while it is not
  // set, every reference other than none reads as none.
  using ObjectOfUID = QelBase* (*)(int32_t uid);
  static ObjectOfUID findObjectByUID;

  uint32_t flags;
  Node* sourceNode = nullptr;
  NetAddress peerAddress;
  double time = 0.0;
  int32_t sequence = -1;
  bool bContinued = false;
  bool bResolvePointers = false;
  // While writing, a packet that runs out of room doubles its buffer instead
  // of failing: for scratch copies whose size nothing bounds in advance.
  bool bGrowable = false;
  // Pointer properties flagged as links travel as the target's serial number
  // and are found among the live objects on reading: a copy made inside the
  // process keeps pointing at the same objects (never an address).
  bool bLinksBySerial = false;
  int32_t capacity;
  uint8_t* buffer = nullptr;

 private:
  bool bWriting = true;
  // The open bit group: its byte in the buffer, the mask of its current bit
  // (0: no group open) and that bit's number.
  uint8_t* bitByte = nullptr;
  uint8_t bitMask = 0;
  uint32_t bitCount = 0;
  // While reading, the end of the readable bytes; while writing, capacity.
  int32_t size;
  // Where the next item is written or read.
  uint8_t* cursor = nullptr;

  // Cursor to the start, bit group closed, error cleared.
  void rewindCursor();
  // A writing packet's buffer enlarged to hold at least needed bytes, the
  // written bytes and the open bit group kept.
  void grow(int32_t needed);
  // The next n bytes: while writing, reserved within capacity (fatal beyond it);
  // while reading, nullptr and the error state when they are not all there.
  uint8_t* take(int32_t n);
  // One bit step of the group; returns the group byte and leaves the bit's number
  // in bitCount, or nullptr when no byte for a new group could be read.
  uint8_t* nextBit();
  // Reads 7-bit groups, lowest first, up to the first byte with bit 7 clear; false
  // (and the error state) when they are cut short or run past maxBytes.
  bool readGroups(int maxBytes, uint64_t* value);

  bool bReadError = false;
  const char16_t* readErrorReason = nullptr;
};
