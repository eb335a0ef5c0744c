#pragma once
// One packed data file in memory: after packing the whole file (64-byte header,
// record size, zlib stream), after unpacking the bare record.

#include <cstdint>

#include "base/UString.h"

// The file's first 64 bytes. gameName and gameVersion are written, never read.
struct PackedBlockHeader {
  char gameName[32];
  char gameVersion[16];
  uint8_t digest[16];
};
static_assert(sizeof(PackedBlockHeader) == 64);

class PackedBlock {
 public:
  static constexpr uint32_t kHeaderSize = 64;
  // Header plus the u32 record size.
  static constexpr uint32_t kBodyOffset = kHeaderSize + 4;

  PackedBlock() = default;
  PackedBlock(const PackedBlock&) = delete;
  PackedBlock& operator=(const PackedBlock&) = delete;
  virtual ~PackedBlock();

  void release();

  // Builds the whole file from the record; false for an empty record or a zlib failure.
  bool packDataBlock(const void* source, uint32_t size, uint32_t key);
  // Checks the file's digest against the key and inflates the record, which
  // must be exactly expectedSize bytes; the stored size is compared before
  // anything is allocated. False for any damage; the block is then empty.
  bool unpackDataBlock(const uint8_t* file, uint32_t length, uint32_t key, uint32_t expectedSize);
  // Replaces the file at the path with the block (atomically). False when
  // nothing was written.
  bool writeDataBlockFile(const UString& path) const;
  // Reads the whole file and unpacks it. A file too large to hold a packed
  // record of expectedSize bytes is rejected without being read.
  bool readDataBlockFile(uint32_t key, const UString& path, uint32_t expectedSize);

  uint8_t* data = nullptr;
  uint32_t size = 0;
};
