/*
 * Parses an archive's directory into a list of entries, and converts name fields between plain and
 * scrambled form for reading and writing. read does not seek, so the stream must stand at its
 * start. After a failure the list may still hold the entries accepted before the bad one; callers
 * have to go by the result.
 */
#include "file/WadDirectory.h"

#include <cstring>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "file/LittleEndian.h"
#include "file/Stream.h"

namespace {

// Deflate never expands data by more than about 1032 to 1; anything beyond
// this bound cannot be the size of a compressed entry's contents.
constexpr uint64_t kMaxInflateRatio = 1040;
// A fixed allowance on top of the ratio: an entry with 10 stored bytes may claim up to 10 x 1040 +
// 4096 = 14,496.
constexpr uint64_t kInflateSlack = 4096;

} // namespace

WadDirectory::Result WadDirectory::read(Stream& stream, uint32_t fileSize, const UString& wadName) {
  entries.clear();
  problem.clear();
  version = 0;
  uint8_t header[kHeaderSize];
  if (stream.read(header, 4) != 4) {
    problem = u"no header";
    return Result::Damaged;
  }
  version = readU32LE(header);
  // version keeps the number found, while problem stays empty for this result.
  if (version != WAD_VERSION) return Result::BadVersion;
  if (stream.read(header + 4, 4) != 4) {
    problem = u"no header";
    return Result::Damaged;
  }
  const uint32_t count = readU32LE(header + 4);
  // Tested before the reserve below, so a damaged count cannot ask for a huge allocation. A file
  // of 100 bytes has room for one record (8 + 92); a count of 2 needs 192 and is rejected.
  if (kHeaderSize + uint64_t(count) * kRecordSize > fileSize) {
    problem = formatString(u"directory of %u entries runs past the end", count);
    return Result::Damaged;
  }
  entries.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    uint8_t record[kRecordSize];
    if (stream.read(record, int(kRecordSize)) != int(kRecordSize)) {
      problem = formatString(u"directory cut short at entry %u", k);
      return Result::Damaged;
    }
    uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE];
    std::memcpy(field, record, sizeof(field));
    WadEntry entry(decodeName(field), wadName);
    entry.offset = readU32LE(record + 80);
    entry.uncompressedSize = readU32LE(record + 84);
    entry.storedSize = readU32LE(record + 88);
    // Added in 64 bits, since two large 32-bit values could wrap around and seem to fit.
    if (uint64_t(entry.offset) + entry.storedSize > fileSize) {
      problem = formatString(u"entry %s runs past the end", entry.filename);
      return Result::Damaged;
    }
    // Equal sizes mark an entry stored plain, to which the ratio does not apply.
    if (entry.storedSize != entry.uncompressedSize &&
        entry.uncompressedSize > uint64_t(entry.storedSize) * kMaxInflateRatio + kInflateSlack) {
      problem = formatString(u"entry %s has an impossible size", entry.filename);
      return Result::Damaged;
    }
    entries.push_back(std::move(entry));
  }
  return Result::Ok;
}

UString WadDirectory::decodeName(const uint8_t (&field)[WADDISKENTRY_FILENAME_BYTESIZE]) {
  uint8_t plain[WADDISKENTRY_FILENAME_BYTESIZE];
  // The scramble byte has its top bit set, so it flips that bit: A (0x41) is stored as 0xE6. Plain
  // ASCII names have it clear.
  const bool scrambled = field[0] & 0x80;
  size_t length = WADDISKENTRY_FILENAME_BYTESIZE;
  for (size_t k = 0; k < WADDISKENTRY_FILENAME_BYTESIZE; ++k) {
    plain[k] = scrambled ? uint8_t(field[k] ^ kScrambleByte) : field[k];
    // The second test holds on to the first zero, because the filler behind it may decode to
    // further zeros.
    if (plain[k] == 0 && length == WADDISKENTRY_FILENAME_BYTESIZE) length = k;
  }
  return fromUtf8(plain, length);
}

WadDirectory::NameProblem WadDirectory::checkName(const UString& name) {
  const ByteString utf8 = toUtf8(name);
  if (utf8.size() >= WADDISKENTRY_FILENAME_BYTESIZE) return NameProblem::TooLong;
  // Later characters may be non-ASCII; only the first byte tells readers about the scramble.
  if (!utf8.empty() && uint8_t(utf8[0]) >= 0x80) return NameProblem::NotAscii;
  return NameProblem::None;
}

void WadDirectory::encodeName(uint8_t (&field)[WADDISKENTRY_FILENAME_BYTESIZE], const UString& name,
                              uint32_t& fillerSeed) {
  ByteString utf8 = toUtf8(name);
  // Leaves at least one byte for the terminating zero, whose index is then 79 at most.
  if (utf8.size() >= WADDISKENTRY_FILENAME_BYTESIZE) utf8.resize(WADDISKENTRY_FILENAME_BYTESIZE - 1);
  for (uint8_t& b : field) {
    // The generator advances 80 times per field whatever the name's length, and the seed carries
    // over to the caller's next field.
    fillerSeed = fillerSeed * 214013u + 2531011u;
    b = uint8_t(fillerSeed >> 16);
  }
  std::memcpy(field, utf8.data(), utf8.size());
  field[utf8.size()] = 0;
  for (uint8_t& b : field) b ^= kScrambleByte;
}
