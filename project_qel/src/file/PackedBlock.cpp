/*
 * Packs a record into a file image with a keyed digest, and unpacks such an image again. Both
 * directions first release the old block and build the result in a local buffer that is handed to
 * data after the last check, so a failed pack or unpack leaves the block empty. The digest covers
 * the key and everything behind the header, that is the record size and the zlib stream, but not
 * the name and version texts.
 */
#include "file/PackedBlock.h"

#include <zlib.h>

#include <cstring>
#include <memory>

#include "base/FileNames.h"
#include "base/StringUtils.h"
#include "file/File.h"
#include "file/LittleEndian.h"
#include "file/MD5.h"

namespace {
constexpr char16_t kGameVersion[] = u"5.00vkr";

// The output room that packing reserves for n bytes of record.
uint64_t packRoom(uint32_t n) { return uint64_t(n) + (n >> 12) + (n >> 14) + 11; }
} // namespace

PackedBlock::~PackedBlock() { release(); }

void PackedBlock::release() {
  delete[] data;
  data = nullptr;
  size = 0;
}

bool PackedBlock::packDataBlock(const void* source, uint32_t n, uint32_t key) {
  release();
  if (n == 0) return false;
  // For 1,000,000 bytes this is 1,000,000 + 244 + 61 + 11 = 1,000,316.
  const uint64_t room = packRoom(n);
  // Keeps the whole image within the 32-bit size field.
  if (room + kBodyOffset > UINT32_MAX) return false;
  std::unique_ptr<uint8_t[]> file(new uint8_t[kBodyOffset + room]);
  uLongf compressedSize = uLongf(room);
  if (compress2(file.get() + kBodyOffset, &compressedSize, static_cast<const Bytef*>(source), n,
                Z_DEFAULT_COMPRESSION) != Z_OK)
    return false;
  writeU32LE(file.get() + kHeaderSize, n);

  PackedBlockHeader header;
  // Bytes of the text fields that the copies leave alone are then zero, not leftover stack
  // contents.
  std::memset(&header, 0, sizeof(header));
  copyToChar32(header.gameName, getProductFileStem());
  copyToChar16(header.gameVersion, kGameVersion);
  // The 4 extra bytes are the record size, which therefore has to be in place before the digest is
  // taken.
  md5OfBuffer(header.digest, key, file.get() + kHeaderSize, uint32_t(compressedSize + 4));
  std::memcpy(file.get(), header.gameName, 32);
  std::memcpy(file.get() + 32, header.gameVersion, 16);
  std::memcpy(file.get() + 48, header.digest, 16);

  data = file.release();
  // Counts the bytes zlib produced, not the larger room allocated.
  size = uint32_t(kBodyOffset + compressedSize);
  return true;
}

bool PackedBlock::unpackDataBlock(const uint8_t* file, uint32_t length, uint32_t key, uint32_t expectedSize) {
  release();
  if (length <= kHeaderSize) return false;
  uint8_t digest[16];
  md5OfBuffer(digest, key, file + kHeaderSize, length - kHeaderSize);
  // The digest lies at 48, behind 32 bytes of name and 16 of version.
  if (!md5Equal(digest, file + 48)) return false;
  // A file of 65 to 67 bytes gets past the first length check but has no complete record size to
  // read.
  if (length < kBodyOffset) return false;
  const uint32_t recordSize = readU32LE(file + kHeaderSize);
  if (recordSize != expectedSize || recordSize == 0) return false;
  std::unique_ptr<uint8_t[]> record(new uint8_t[recordSize]);
  uLongf produced = recordSize;
  // produced goes in as the room available and comes back as the bytes written, so a stream that
  // ends early is caught by the second test.
  if (uncompress(record.get(), &produced, file + kBodyOffset, length - kBodyOffset) != Z_OK ||
      produced != recordSize)
    return false;
  data = record.release();
  size = recordSize;
  return true;
}

bool PackedBlock::writeDataBlockFile(const UString& path) const {
  // Tested before the file is opened, so an empty block never replaces an existing file.
  if (!data) return false;
  File out(path, File::MODE_REPLACE);
  out.write(data, size);
  return out.commit();
}

bool PackedBlock::readDataBlockFile(uint32_t key, const UString& path, uint32_t expectedSize) {
  release();
  File in(path, File::MODE_READ);
  if (!in.bOpen) return false;
  const uint32_t length = in.size;
  if (length <= kHeaderSize || uint64_t(length) > kBodyOffset + compressBound(expectedSize)) return false;
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[length]);
  if (in.read(bytes.get(), int(length)) != int(length)) return false;
  return unpackDataBlock(bytes.get(), length, key, expectedSize);
}
