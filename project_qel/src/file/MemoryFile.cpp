/*
 * Keeps a file's whole contents in a block, either copied from its stream or borrowed from the
 * stream's direct data, and counts the loaded bytes in one global total. Loading and freeing can
 * alternate; block.data tells which state holds.
 */
#include "file/MemoryFile.h"

#include "base/ErrorManager.h"
#include "file/FileManager.h"
#include "file/FileSettings.h"
#include "file/Stream.h"

int32_t residentMemoryFileBytes = 0;

MemoryFile::MemoryFile(const UString& fileName, uint8_t flags) : fileName(fileName) {
  if (fileSettings().bLoadOnDemand && (flags & FLAG_LOAD_ON_DEMAND)) {
    QEL_ASSERT(FileManager::current());
    FileManager::current()->verifyFile(this->fileName);
  } else {
    load();
  }
}

MemoryFile::~MemoryFile() { freeData(); }

void MemoryFile::load() {
  // A second load would count the size twice and lose the first block.
  if (block.data) return;
  if (!fileName.empty()) {
    FileManager* files = FileManager::current();
    QEL_ASSERT(files);
    uint32_t size = 0;
    std::unique_ptr<Stream> stream = files->open(&size, fileName);
    if (const uint8_t* direct = stream->directData()) {
      block.data = const_cast<uint8_t*>(direct);
      block.size = size;
      bBorrowed = true;
    } else {
      block.allocate(size);
      bBorrowed = false;
      // A short read means the file changed or its archive entry is damaged.
      if (stream->read(block.data, int(size)) != int(size)) {
        block.free();
        QEL_FATAL(u"Damaged file %s (fewer than %d bytes could be read).", fileName, size);
      }
    }
  }
  residentMemoryFileBytes += int32_t(block.size);
}

void MemoryFile::loadFromSource(bool bForceDisk) {
  FileManager* files = FileManager::current();
  QEL_ASSERT(files);
  const bool bWasForceDisk = files->bForceDisk;
  // The switch belongs to the shared file manager, so its former value is put back after the read.
  files->bForceDisk = bForceDisk;
  load();
  files->bForceDisk = bWasForceDisk;
}

void MemoryFile::freeData() {
  // The size is subtracted before the block is released, and only if loaded, so repeated calls
  // leave the total right.
  if (block.data) residentMemoryFileBytes -= int32_t(block.size);
  if (!bBorrowed) block.free();
  block.data = nullptr;
}
