#pragma once
// Writes archives: prepares each entry (stored plain, or compressed when that
// saves more than 5 %), lays out the data area (8-byte alignment) and writes
// header, directory and data. FileManager's creation mode and the archive tool
// both write through it.

#include <cstdint>
#include <vector>

#include "base/UString.h"
#include "file/WadEntry.h"

class File;

class WadWriter {
 public:
  // Sets uncompressedSize, pData, storedSize and dataSize from the contents.
  // False when compression was asked for and zlib failed.
  static bool prepareEntry(WadEntry& entry, const uint8_t* contents, uint32_t size, bool compressed);
  // The compressed form of n bytes, c bytes long, is kept when n x 0.95 > c,
  // both rounded to single precision and the product taken in double.
  static bool keepCompressed(uint32_t n, uint32_t c);
  // Gives the entries, in this order, their offsets and padding after a
  // directory of entries.size() records.
  static void layout(const std::vector<WadEntry*>& entries);

  void writeHeader(File& out, uint32_t count) const;
  // The entry's names must have passed WadDirectory::checkName.
  void writeDirectoryRecord(File& out, const WadEntry& entry);
  // The entry's padding, then its stored bytes.
  void writeEntryData(File& out, const WadEntry& entry) const;

  // Writes a whole archive of prepared entries to the path (atomically): the
  // archive tool's way. An empty result means success, else the reason.
  UString writeArchive(const UString& path, std::vector<WadEntry>& entries);

  // State of the filler generator of the name fields; archives written from the
  // same entries are byte-identical.
  uint32_t fillerSeed = 0;
};
