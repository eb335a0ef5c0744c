#pragma once
// One whole file held in memory, read through FileManager. Pictures, sounds,
// music, level files and configuration text are read into memory files and
// parsed from there; their users read block's data and size directly.

#include <cstdint>

#include "base/DataBuffer.h"
#include "base/UString.h"
#include "object/QelBase.h"

// The sum of the sizes of all loaded memory files.
extern int32_t residentMemoryFileBytes;

class MemoryFile : public QelBase {
 public:
  // Flag: with on-demand loading on, only verify that the file exists.
  static constexpr uint8_t FLAG_LOAD_ON_DEMAND = 1;

  // Loads the file at once, or with FLAG_LOAD_ON_DEMAND while on-demand loading
  // is on only verifies it (a missing file is fatal either way).
  MemoryFile(const UString& fileName, uint8_t flags);
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() override;

  // Reads the file into block unless it is loaded already.
  void load();
  // load() with the file manager's bForceDisk set to that value for the read:
  // the source that was in use when the file's owner was made.
  void loadFromSource(bool bForceDisk);
  // Releases the block; the file can be loaded again.
  void freeData();

  // Null data means "not loaded".
  DataBuffer block;
  // The block came from a stream's directData and is never freed here.
  bool bBorrowed = false;
  UString fileName;
};
