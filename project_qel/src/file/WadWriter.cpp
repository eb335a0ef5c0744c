/*
 * Turns prepared entries into an archive file. prepareEntry has to come first, because layout
 * computes offsets from storedSize and writeEntryData writes pData as it stands. Header, directory
 * records and data must then be written in that sequence, with the entries in the order given to
 * layout, or the recorded offsets would not match. writeArchive performs all steps after the
 * preparation.
 */
#include "file/WadWriter.h"

#include <zlib.h>

#include <cstring>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/StringUtils.h"
#include "file/File.h"
#include "file/LittleEndian.h"
#include "file/WadDirectory.h"
#include "plat/FileIO.h"

bool WadWriter::keepCompressed(uint32_t n, uint32_t c) {
  // For n = 1000 a result of 949 bytes is kept and one of 950 is not. With n = 0 the answer is
  // always false, so empty entries stay plain.
  return double(float(n)) * 0.95 > double(float(c));
}

bool WadWriter::prepareEntry(WadEntry& entry, const uint8_t* contents, uint32_t n, bool compressed) {
  entry.uncompressedSize = n;
  entry.pData.assign(contents, contents + n);
  // The plain form is set up first and replaced only when compression pays. A kept stream is
  // strictly shorter than the contents, so equal sizes reliably tell readers that an entry is
  // plain.
  entry.storedSize = entry.dataSize = n;
  if (!compressed) return true;
  std::vector<uint8_t> packed(size_t(n) + (n >> 12) + (n >> 14) + 11);
  uLongf compressedSize = uLongf(packed.size());
  // contents may be null when n is 0, so the output buffer, never empty thanks to the 11 spare
  // bytes, serves as a valid source pointer.
  if (compress2(packed.data(), &compressedSize, n ? contents : packed.data(), n, Z_BEST_COMPRESSION) != Z_OK)
    return false;
  if (keepCompressed(n, uint32_t(compressedSize))) {
    packed.resize(compressedSize);
    entry.pData = std::move(packed);
    entry.storedSize = entry.dataSize = uint32_t(compressedSize);
  }
  return true;
}

void WadWriter::layout(const std::vector<WadEntry*>& entries) {
  uint64_t totalOffset = WadDirectory::kHeaderSize + uint64_t(entries.size()) * WadDirectory::kRecordSize;
  for (WadEntry* entry : entries) {
    entry->padding = 0;
    if (totalOffset % 8 != 0) {
      // Three entries put the end of the directory at 8 + 3 x 92 = 284; 284 % 8 is 4, so the first
      // entry gets 4 bytes of padding and offset 288.
      entry->padding = uint32_t(8 - totalOffset % 8);
      totalOffset += entry->padding;
    }
    QEL_ASSERT(totalOffset%8==0);
    QEL_ASSERT(totalOffset + entry->storedSize <= UINT32_MAX);
    entry->offset = uint32_t(totalOffset);
    totalOffset += entry->storedSize;
  }
}

void WadWriter::writeHeader(File& out, uint32_t count) const {
  uint8_t header[WadDirectory::kHeaderSize];
  writeU32LE(header, WAD_VERSION);
  writeU32LE(header + 4, count);
  out.write(header, sizeof(header));
}

void WadWriter::writeDirectoryRecord(File& out, const WadEntry& entry) {
  uint8_t record[WadDirectory::kRecordSize];
  uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE];
  WadDirectory::encodeName(field, entry.filename, fillerSeed);
  std::memcpy(record, field, sizeof(field));
  writeU32LE(record + 80, entry.offset);
  writeU32LE(record + 84, entry.uncompressedSize);
  writeU32LE(record + 88, entry.storedSize);
  out.write(record, sizeof(record));
}

void WadWriter::writeEntryData(File& out, const WadEntry& entry) const {
  static const uint8_t kZeros[8] = {};
  // layout sets padding to 7 at most, so the eight zeros are enough.
  out.write(kZeros, entry.padding);
  out.write(entry.pData.data(), entry.dataSize);
}

UString WadWriter::writeArchive(const UString& path, std::vector<WadEntry>& entries) {
  // Pointers into the caller's vector, through which layout fills in offset and padding; the
  // vector must not grow or shrink meanwhile.
  std::vector<WadEntry*> order;
  for (WadEntry& entry : entries) {
    // All names are checked before the output is opened, so a rejected name leaves an existing
    // archive as it was.
    switch (WadDirectory::checkName(entry.filename)) {
      case WadDirectory::NameProblem::None: break;
      case WadDirectory::NameProblem::TooLong:
        return formatString(u"name %s takes %d or more bytes", entry.filename, WADDISKENTRY_FILENAME_BYTESIZE);
      case WadDirectory::NameProblem::NotAscii:
        return formatString(u"name %s begins with a non-ASCII character", entry.filename);
    }
    order.push_back(&entry);
  }
  uint64_t total = WadDirectory::kHeaderSize + uint64_t(entries.size()) * WadDirectory::kRecordSize;
  // Counts 7 bytes of padding for each entry, the worst case. The sum is thus never below the real
  // size, and an archive that passes cannot trip the assertion on 32-bit offsets in layout.
  for (const WadEntry& entry : entries) total += uint64_t(entry.storedSize) + 7;
  if (total > UINT32_MAX) return u"the archive would exceed 4 GB";
  layout(order);
  File out(path, File::MODE_REPLACE);
  if (!out.bOpen) return fromUtf8(plat::errorText(out.errorNumber()));
  writeHeader(out, uint32_t(order.size()));
  // The directory can precede the data without seeking back, as layout has already fixed every
  // offset.
  for (const WadEntry* entry : order) writeDirectoryRecord(out, *entry);
  for (const WadEntry* entry : order) writeEntryData(out, *entry);
  if (!out.commit()) return fromUtf8(plat::errorText(out.errorNumber()));
  return UString();
}
