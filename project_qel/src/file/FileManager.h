#pragma once
// The single point of access to the files the program reads. A name is served
// from exactly one place: from the mounted archives while they are in use and
// bForceDisk is clear, else from the disk, where in high-resolution mode the
// override folder is searched first. In archive creation mode every file read
// from disk is recorded, and the archives are written when it is destroyed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/ClassInfo.h"
#include "base/UString.h"
#include "file/WadEntry.h"
#include "object/QelBase.h"

class Stream;
class WadFile;

class FileManager {
  QEL_DECLARE_CLASS(FileManager)

 public:
  // The settings are fixed here: a creation run reads everything from disk
  // (useWad false) and records it.
  explicit FileManager(bool createWad = false, bool useWad = true);
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;
  virtual ~FileManager();

  // The engine's file manager while an engine exists; without one, the live
  // file manager or nullptr.
  static FileManager* current();

  // A new stream over the file, positioned at its contents; outSize (when
  // given) receives their length. A missing file or entry is fatal.
  std::unique_ptr<Stream> open(uint32_t* outSize, const UString& name);
  std::unique_ptr<Stream> openDisk(uint32_t* outSize, const UString& name);
  std::unique_ptr<Stream> openWad(uint32_t* outSize, const UString& name);

  bool exists(const UString& name);
  bool existsDisk(const UString& name);
  bool existsWad(const UString& name);
  // Return only when the file exists.
  void verifyFile(const UString& name);
  void verifyFileDisk(const UString& name);
  void verifyFileWad(const UString& name);

  // The path that disk operations open: "override.hq2x/" + name in
  // high-resolution mode when that file can be read, else the name.
  UString resolveOverride(const UString& name);
  // Mounts the archive (with ".hq2x" in high-resolution mode) unless it is
  // mounted, and makes it currentWad. Entries already known keep their place.
  void useWad(UString archivePath);

  // The bytes that the name holds outside high-resolution mode, for readers
  // whose results every peer shares whatever its mode: from the archive that
  // serves the name without its ".hq2x" suffix, or from disk without the
  // override folder. False (logged) when that file or entry is missing or
  // damaged; it never ends the program.
  bool readBase(const UString& name, std::vector<uint8_t>& bytes);

  // Removes the temporary files of atomic saves ("<name>.tmp.<pid>.<n>") in
  // the folder whose process no longer runs: the saves they belonged to were
  // interrupted. Files of running processes and every other file stay. Each
  // removal is logged; returns how many were removed.
  int removeStaleTemporaryFiles(const UString& folder);

  // Creation mode: write every recorded archive, or one, removing its entries.
  void saveAllWads(bool compressed);
  void saveSubWad(bool compressed, const UString& wadName);

  bool bForceDisk = false;
  bool bCreateWad = false;
  bool bUseWad = true;
  std::unordered_map<UString, WadEntry> wadEntries;
  UString currentWad;
  // Its children are the mounted archives, one WadFile each.
  QelBase openWads;

 private:
  bool useDisk() const { return !bUseWad || bForceDisk; }
};
