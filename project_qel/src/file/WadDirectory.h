#pragma once
// The archive format: a header (version 2, entry count), one 92-byte record per
// entry (scrambled 80-byte name field, offset, size, stored size), then each
// entry's stored bytes at its offset, a multiple of 8. All numbers are
// little-endian u32.

#include <cstdint>
#include <vector>

#include "base/UString.h"
#include "file/WadEntry.h"

class Stream;

constexpr uint32_t WAD_VERSION = 2;
constexpr uint32_t WADDISKENTRY_FILENAME_BYTESIZE = 80;

struct WadHeader {
  uint32_t version;
  uint32_t count;
};
static_assert(sizeof(WadHeader) == 8);

struct WADDISKENTRY {
  uint8_t filename[WADDISKENTRY_FILENAME_BYTESIZE];
  uint32_t offset;
  uint32_t uncompressedSize;
  uint32_t storedSize;
};
static_assert(sizeof(WADDISKENTRY) == 92);

class WadDirectory {
 public:
  static constexpr uint32_t kHeaderSize = 8;
  static constexpr uint32_t kRecordSize = 92;
  // Every byte of a name field is combined with it by exclusive or.
  static constexpr uint8_t kScrambleByte = 0xA7;

  enum class Result { Ok, BadVersion, Damaged };

  // Reads the header and the directory of an archive of fileSize bytes from the
  // stream's start. Every entry must lie inside the file, and a compressed
  // entry's size must be one that zlib can produce from its stored bytes.
  Result read(Stream& stream, uint32_t fileSize, const UString& wadName);

  uint32_t version = 0;
  // The entries in directory order, wadName set; duplicates kept.
  std::vector<WadEntry> entries;
  // Why a damaged archive was rejected.
  UString problem;

  // Undoes the scramble when the field's first byte has its top bit set; the
  // name ends at the first zero byte (all 80 bytes when there is none).
  static UString decodeName(const uint8_t (&field)[WADDISKENTRY_FILENAME_BYTESIZE]);
  // Whether a name can be stored: it must take fewer than 80 bytes of UTF-8, and
  // its first byte must be below 0x80, since only then does its scrambled form
  // have the top bit set by which readers recognise it.
  enum class NameProblem { None, TooLong, NotAscii };
  static NameProblem checkName(const UString& name);
  // Filler, then the UTF-8 name and its zero byte, then the scramble. The name
  // must pass checkName.
  static void encodeName(uint8_t (&field)[WADDISKENTRY_FILENAME_BYTESIZE], const UString& name,
                         uint32_t& fillerSeed);
};
