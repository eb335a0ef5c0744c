/*
 * Serves named files either straight from disk or out of mounted archives, and in a creation run
 * writes those archives itself. Mounting copies an archive's directory into wadEntries; a later
 * open looks the name up there, opens the archive from disk, seeks to the entry and inflates it if
 * needed. In a creation run the same map is filled by openDisk instead, grouped by the currentWad
 * of the moment, and the destructor turns each group into an archive. bForceDisk both bypasses the
 * archives and stops the recording.
 */
#include "file/FileManager.h"

#include <zlib.h>

#include <memory>
#include <utility>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/File.h"
#include "file/FileSettings.h"
#include "file/MemoryFile.h"
#include "file/MemoryStream.h"
#include "file/WadDirectory.h"
#include "file/WadFile.h"
#include "file/WadWriter.h"
#include "object/QelCore.h"
#include "plat/FileIO.h"
#include "plat/System.h"

namespace {
// Set by the constructor and used by current() only while qelCore is null.
FileManager* g_current = nullptr;
}

// The engine's file manager while an engine exists.
FileManager* FileManager::current() { return qelCore ? qelCore->pFileManager : g_current; }

QEL_REGISTER_CLASS(FileManager, FileManager, QEL_NO_FACTORY);

FileManager::FileManager(bool createWad, bool useWad) {
  QEL_LOG(u"Starting...");
  bCreateWad = createWad;
  bUseWad = useWad;
  g_current = this;
  if (bCreateWad) {
    // Verifying a file does not record it, only opening does. With on-demand loading off, memory
    // files are opened at once and so reach the archive.
    fileSettings().bLoadOnDemand = false;
    QEL_ASSERT(!bUseWad);
  }
}

FileManager::~FileManager() {
  QEL_LOG(u"%d opened WAD files.", openWads.getChildCount());
  if (bCreateWad) {
    // Saving erases the entries it has written, so a copy taken beforehand feeds the second,
    // compressed pass.
    std::unordered_map<UString, WadEntry> recorded = wadEntries;
    saveAllWads(false);
    wadEntries = std::move(recorded);
    saveAllWads(true);
  }
  openWads.releaseChildren();
  // A file manager constructed later may have taken this place, and its pointer must stay.
  if (g_current == this) g_current = nullptr;
}

std::unique_ptr<Stream> FileManager::open(uint32_t* outSize, const UString& name) {
  return useDisk() ? openDisk(outSize, name) : openWad(outSize, name);
}

std::unique_ptr<Stream> FileManager::openDisk(uint32_t* outSize, const UString& name) {
  auto file = std::make_unique<File>(resolveOverride(name), File::MODE_READ);
  if (!file->bOpen) {
    const int error = file->errorNumber();
    QEL_FATAL(u"Failed to open file %s (errno %d:%s, cwd %s)", name, error, plat::errorText(error),
              getCurrentFolder());
  }
  if (outSize) *outSize = file->size;
  // The first open decides the archive: a file read under one currentWad and again under another
  // stays with the first. Reads under bForceDisk, such as those saveSubWad makes for the contents,
  // are not recorded.
  if (bCreateWad && !bForceDisk) {
    if (wadEntries.count(name)) QEL_LOG(u"Skipping already existing file '%s' in wad creation.", name);
    else wadEntries.emplace(name, WadEntry(name, currentWad));
  }
  return file;
}

int FileManager::removeStaleTemporaryFiles(const UString& folder) {
  std::vector<ByteString> names;
  const ByteString path = toUtf8(folder);
  if (!plat::listFolderFiles(path, names)) return 0;
  int removed = 0;
  for (const ByteString& name : names) {
    const int64_t owner = plat::temporaryFileProcess(name);
    // A file whose owner is still running may belong to a save in progress.
    if (owner <= 0 || plat::processRunning(owner)) continue;
    // Folder and name are joined without a separator, so the folder must already end in one.
    if (plat::removeFile(path + name)) {
      QEL_LOG(u"Removed %s, left by an interrupted save.", fromUtf8(name));
      ++removed;
    }
  }
  return removed;
}

std::unique_ptr<Stream> FileManager::openWad(uint32_t* outSize, const UString& name) {
  const auto found = wadEntries.find(name);
  if (found == wadEntries.end()) QEL_FATAL(u"WAD entry %s not found.", name);
  const WadEntry& entry = found->second;
  // Each entry gets its own stream over the archive, so readers of different entries do not move
  // each other's position.
  std::unique_ptr<Stream> file = openDisk(nullptr, entry.wadName);
  if (file->seek(int(entry.offset)) < 0) QEL_FATAL(u"Damaged file %s (cannot reach %s).", entry.wadName, name);
  // Equal sizes mark an entry stored without compression. The caller then gets the archive's
  // stream, positioned at the entry but not bounded by it: it must stop after outSize bytes, and
  // seek positions count from the start of the archive.
  if (entry.storedSize == entry.uncompressedSize) {
    if (outSize) *outSize = entry.uncompressedSize;
    return file;
  }

  std::unique_ptr<Bytef[]> compressedBlock(new Bytef[entry.storedSize]);
  const Bytef* compressedData = compressedBlock.get();
  const uLong compressedSize = entry.storedSize;
  if (file->read(compressedBlock.get(), int(entry.storedSize)) != int(entry.storedSize))
    QEL_FATAL(u"Damaged file %s (%s is cut short).", entry.wadName, name);
  file.reset();
  auto uncompressedBlock = std::make_unique_for_overwrite<uint8_t[]>(entry.uncompressedSize);
  // The raw pointer is taken before the buffer moves into the stream, which owns it from then on;
  // the inflating below fills it in place.
  Bytef* uncompressedData = uncompressedBlock.get();
  auto stream = std::make_unique<MemoryStream>(entry.uncompressedSize, std::move(uncompressedBlock));
  const uLongf correctUncompressedSize = entry.uncompressedSize;
  // zlib reads this as the room available and overwrites it with the bytes produced. Data that
  // needs more room makes uncompress fail; data that yields less passes as Z_OK and is caught by
  // the size comparison.
  uLongf uncompressedSize = correctUncompressedSize;
  // A damaged stream is the archive's damage, like the others.
  const int result = uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize);
  if (result != Z_OK)
    QEL_FATAL(u"Damaged file %s (%s does not inflate: %s).", entry.wadName, name, zError(result));
  if (uncompressedSize != correctUncompressedSize)
    QEL_FATAL(u"Damaged file %s (%s inflates to %d bytes, not %d).", entry.wadName, name, uncompressedSize,
              correctUncompressedSize);
  if (outSize) *outSize = entry.uncompressedSize;
  return stream;
}

bool FileManager::exists(const UString& name) { return useDisk() ? existsDisk(name) : existsWad(name); }

bool FileManager::existsDisk(const UString& name) { return fileExists(resolveOverride(name)); }

bool FileManager::existsWad(const UString& name) { return wadEntries.count(name) != 0; }

void FileManager::verifyFile(const UString& name) {
  if (useDisk()) verifyFileDisk(name);
  else verifyFileWad(name);
}

void FileManager::verifyFileDisk(const UString& name) {
  if (existsDisk(name)) return;
  const int error = plat::lastErrorNumber();
  QEL_FATAL(u"File %s verification failed (errno %d:%s, cwd %s)", name, error, plat::errorText(error),
            getCurrentFolder());
}

void FileManager::verifyFileWad(const UString& name) {
  if (!existsWad(name)) QEL_FATAL(u"File '%s' does not exist.", name);
}

UString FileManager::resolveOverride(const UString& name) {
  // With hq2x at 2, "a/b.png" becomes "override.hq2x/a/b.png" if that file exists; with other
  // values the override folder is not looked at.
  if (fileSettings().hq2x == 2) {
    UString path = formatString(u"override.hq2x/%s", name);
    if (fileExists(path)) return path;
  }
  return name;
}

// Uses File and WadDirectory directly, since open() and openDisk() would apply the override folder
// and end the program on a missing file. An archive name left empty means that the name itself is
// the disk file.
bool FileManager::readBase(const UString& name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const UString suffix = u".hq2x";
  const auto found = useDisk() ? wadEntries.end() : wadEntries.find(name);
  UString archive = found != wadEntries.end() ? found->second.wadName : UString();
  // With the name served by "main.dat.hq2x", the archive read here is "main.dat". The strict
  // comparison keeps a name that is nothing but the suffix from shrinking to the empty string,
  // which would mean a plain disk file.
  if (archive.size() > suffix.size() && archive.compare(archive.size() - suffix.size(), suffix.size(), suffix) == 0)
    archive.resize(archive.size() - suffix.size());
  File file(archive.empty() ? name : archive, File::MODE_READ);
  if (!file.bOpen) {
    QEL_LOG(u"Warning: %s cannot be read without high resolution (%s does not open).", name,
            archive.empty() ? name : archive);
    return false;
  }
  WadEntry entry(name, archive);
  // Equal sizes send a plain disk file, taken whole, down the uncompressed path below.
  entry.uncompressedSize = entry.storedSize = file.size;
  if (!archive.empty()) {
    WadDirectory directory;
    bool bFound = false;
    // The directory is read afresh on each call, because wadEntries describes the entry as it lies
    // in the suffixed archive, with that archive's offset and sizes.
    if (directory.read(file, file.size, archive) == WadDirectory::Result::Ok)
      for (const WadEntry& e : directory.entries)
        if (e.filename == name) {
          entry = e;
          bFound = true;
          break;
        }
    if (!bFound) {
      QEL_LOG(u"Warning: %s cannot be read without high resolution (not in %s).", name, archive);
      return false;
    }
  }
  std::vector<uint8_t> stored(entry.storedSize);
  // An empty entry counts as read once the seek succeeds.
  const bool bRead = file.seek(int(entry.offset)) >= 0 &&
                     (stored.empty() || file.read(stored.data(), int(stored.size())) == int(stored.size()));
  bool bGood = bRead;
  if (bGood && entry.storedSize != entry.uncompressedSize) {
    bytes.resize(entry.uncompressedSize);
    uLongf size = entry.uncompressedSize;
    bGood = uncompress(bytes.data(), &size, stored.data(), uLong(stored.size())) == Z_OK &&
            size == entry.uncompressedSize;
  } else {
    bytes = std::move(stored);
  }
  if (!bGood) {
    // Partly inflated bytes are dropped, so a false result always comes with an empty vector.
    bytes.clear();
    QEL_LOG(u"Warning: %s cannot be read without high resolution (damaged in %s).", name,
            archive.empty() ? name : archive);
  }
  return bGood;
}

void FileManager::useWad(UString archivePath) {
  if (fileSettings().hq2x == 2) archivePath += u".hq2x";
  // Set even when nothing is mounted: a creation run records the files it opens from here on under
  // this name.
  currentWad = archivePath;
  if (bCreateWad || !bUseWad) return;
  if (wadEntries.count(archivePath)) return;
  // The archive is entered under its own name, which is how a second call recognises it as
  // mounted. It is entered before the directory's entries, so an entry of the same name cannot
  // displace it.
  wadEntries.emplace(archivePath, WadEntry(archivePath, archivePath));
  openWads.addChild(new WadFile(openDisk(nullptr, archivePath)));

  uint32_t archiveSize = 0;
  // A second stream reads the directory, leaving the position of the WadFile's own stream alone.
  std::unique_ptr<Stream> stream = openDisk(&archiveSize, archivePath);
  WadDirectory directory;
  switch (directory.read(*stream, archiveSize, archivePath)) {
    case WadDirectory::Result::Ok: break;
    case WadDirectory::Result::BadVersion: {
      const uint32_t wadVersion = directory.version;
      QEL_ASSERT(wadVersion==WAD_VERSION);
      break;
    }
    case WadDirectory::Result::Damaged: QEL_FATAL(u"Damaged file %s (%s).", archivePath, directory.problem);
  }
  for (const WadEntry& entry : directory.entries) {
    // The first mounted archive wins: if two of them hold the same name, the one mounted earlier
    // goes on serving it.
    wadEntries.try_emplace(entry.filename, entry);
    if (!fileSettings().bDebugLocked)
      QEL_LOG(u"%s WAD contents: %s @ %d (%d/%d bytes) %s", archivePath, entry.filename, entry.offset,
              entry.storedSize, entry.uncompressedSize,
              entry.storedSize != entry.uncompressedSize ? u"COMPRESSED" : u"OK");
  }
}

// Each round removes at least the entry it took the name from, so the loop ends. The name is
// passed as a copy because saveSubWad erases the entry that holds the original while still using
// its parameter.
void FileManager::saveAllWads(bool compressed) {
  while (!wadEntries.empty()) saveSubWad(compressed, UString(wadEntries.begin()->second.wadName));
}

void FileManager::saveSubWad(bool compressed, const UString& wadName) {
  // These pointers refer into wadEntries and hold until the erasing loop near the end; they must
  // not be used after it.
  std::vector<WadEntry*> entries;
  for (auto& [name, entry] : wadEntries)
    if (entry.wadName == wadName) entries.push_back(&entry);
  const uint32_t n = uint32_t(entries.size());

  // A full path puts the archive into the working folder under its last part.
  const UString outputName = !wadName.empty() && wadName[0] == u'/' ? fileNameOf(wadName) : wadName;
  // "main.dat" goes to "./main.dat" in the plain pass and to "./z.dat/main.dat.z" in the
  // compressed one.
  UString outputPath = formatString(u"%s%s", compressed ? u"./z.dat/" : u"./", outputName);
  if (compressed) {
    outputPath += u".z";
    plat::ensureFolder("./z.dat");
  }
  File out(outputPath, File::MODE_REPLACE);
  // Keeps the memory files loaded below from being recorded as new entries while the archive is
  // being written.
  bForceDisk = true;

  for (WadEntry* entry : entries) {
    switch (WadDirectory::checkName(entry->filename)) {
      case WadDirectory::NameProblem::None: break;
      case WadDirectory::NameProblem::TooLong:
        ErrorManager::failedStatement("i->second.filename.length()<WADDISKENTRY_FILENAME_BYTESIZE", QEL_FUNCTION,
                                      __FILE__, __LINE__);
      case WadDirectory::NameProblem::NotAscii:
        QEL_FATAL(u"WAD entry name %s cannot be stored: it begins with a non-ASCII character.", entry->filename);
    }
    // Flags of 0 load the contents whatever the on-demand setting. All entries are prepared in
    // this loop before layout runs, because the directory records, with their sizes, are written
    // ahead of the data.
    MemoryFile file(entry->filename, 0);
    if (!WadWriter::prepareEntry(*entry, file.block.data, file.block.size, compressed))
      ErrorManager::failedStatement(
          "compress2(pCompressed, &compressedSize, uncompressedData, uncompressedSize, Z_BEST_COMPRESSION) == Z_OK",
          QEL_FUNCTION, __FILE__, __LINE__);
  }

  WadWriter writer;
  if (out.bOpen) writer.writeHeader(out, n);
  QEL_LOG(u"Writing: WAD %s (%d entries).", wadName, n);
  WadWriter::layout(entries);
  if (out.bOpen)
    for (const WadEntry* entry : entries) writer.writeDirectoryRecord(out, *entry);
  bForceDisk = true;
  for (const WadEntry* entry : entries) {
    QEL_LOG(u"Writing: %s (%d/%d bytes).", entry->filename, entry->storedSize, entry->uncompressedSize);
    if (out.bOpen) writer.writeEntryData(out, *entry);
  }

  // The entries go even when the archive could not be created or written; otherwise saveAllWads
  // would pick the same archive again without end.
  for (auto it = wadEntries.begin(); it != wadEntries.end();) {
    if (it->second.wadName == wadName) it = wadEntries.erase(it);
    else ++it;
  }
  if (!out.bOpen)
    QEL_LOG(u"Warning: could not create %s (errno %d:%s).", outputPath, out.errorNumber(),
            plat::errorText(out.errorNumber()));
  else if (!out.commit())
    QEL_LOG(u"Warning: could not write %s (errno %d:%s).", outputPath, out.errorNumber(),
            plat::errorText(out.errorNumber()));
}
