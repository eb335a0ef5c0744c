/*
 * Moves records between memory and disk through a temporary PackedBlock, saving and loading with
 * the same key made from name and version. The folder is not part of the key, so a file still
 * loads from another folder.
 */
#include "file/PackedDataFile.h"

#include <cstring>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "file/PackedBlock.h"

uint32_t dataFileKey(const UString& text) {
  // FNV-1a over the UTF-16 units, low byte first.
  uint32_t h = 2166136261u;
  for (char16_t unit : text) {
    // The unit 0x0041 is mixed in as 0x41, then 0x00, whatever the machine's byte order.
    h = (h ^ uint8_t(unit)) * 16777619u;
    h = (h ^ uint8_t(unit >> 8)) * 16777619u;
  }
  return h;
}

bool saveDataFile(const void* record, uint32_t size, const UString& folder, const UString& name,
                  const UString& version) {
  if (size == 0) return false;
  const UString path = folder + u"/" + name;
  PackedBlock block;
  if (!block.packDataBlock(record, size, dataFileKey(name + version)) || !block.writeDataBlockFile(path)) {
    QEL_LOG(u"Warning: could not save %s.", path);
    return false;
  }
  return true;
}

bool loadDataFile(void* record, uint32_t size, const UString& folder, const UString& name,
                  const UString& version) {
  if (size == 0) return true;
  PackedBlock block;
  if (!block.readDataBlockFile(dataFileKey(name + version), folder + u"/" + name, size)) return false;
  // Unpacking accepts no other length, so the block holds exactly size bytes here.
  std::memcpy(record, block.data, size);
  return true;
}
