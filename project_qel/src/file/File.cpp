/*
 * Wraps one platform file handle whose failures are kept rather than reported. The first failed
 * write, flush or close sets bFailed and keeps its error number, later writes are skipped, and
 * commit() gives the verdict. A replacing file also owns a temporary path, and while that is not
 * empty the destructor deletes the file there.
 */
#include "file/File.h"

#include <string>

#include "base/Logger.h"
#include "base/StringUtils.h"

File::ReplaceHook File::beforeReplace = nullptr;

File::File(const UString& path, int mode) {
  const ByteString utf8 = toUtf8(path);
  if (mode & MODE_READ) {
    handle = plat::openFileRead(utf8);
    if (handle != plat::kNoFile) {
      const int64_t length = plat::fileLength(handle);
      // An unknown length, or one above UINT32_MAX, counts as size 0 although the file stays open.
      size = length > 0 && length <= int64_t(UINT32_MAX) ? uint32_t(length) : 0;
    }
  } else if (mode & MODE_WRITE) {
    handle = plat::openFileWrite(utf8);
  } else if (mode & MODE_REPLACE) {
    handle = plat::createFileBeside(utf8, tempPath);
    targetPath = path;
  }
  bOpen = handle != plat::kNoFile;
  if (!bOpen) errorNo = plat::lastErrorNumber();
}

File::~File() {
  closeHandle();
  if (!tempPath.empty()) plat::removeFile(tempPath);
}

void File::closeHandle() {
  if (!bOpen) return;
  // A close can fail too, and this counts as a failed save; an earlier error number is kept.
  if (!plat::closeFile(handle) && !bFailed) {
    bFailed = true;
    errorNo = plat::lastErrorNumber();
  }
  bOpen = false;
  handle = plat::kNoFile;
}

int File::read(void* destination, int count) {
  if (!bOpen) return -1;
  if (count <= 0) return 0;
  const int64_t n = plat::readFile(handle, destination, size_t(count));
  return n < 0 ? -1 : int(n);
}

int File::seek(int position) {
  if (!bOpen || !plat::seekFile(handle, position)) return -1;
  return position;
}

void File::write(const void* source, uint32_t count) {
  if (!bOpen || bFailed || count == 0) return;
  if (!plat::writeFile(handle, source, count)) {
    bFailed = true;
    errorNo = plat::lastErrorNumber();
  }
}

void File::writeLine(const UString& text) {
  if (!bOpen) return;
  ByteString line = toUtf8(text);
  line += "\r\n";
  write(line.data(), uint32_t(line.size()));
}

bool File::commit() {
  if (!bOpen) return false;
  // The flush comes before the rename, so the path never names a file whose bytes were not yet
  // flushed.
  if (!bFailed && !plat::syncFile(handle)) {
    bFailed = true;
    errorNo = plat::lastErrorNumber();
  }
  closeHandle();
  if (tempPath.empty() || bFailed) return !bFailed;
  // Something at the target that the program could not have read (a named
  // pipe, a symbolic link that leads nowhere, a file it may not open) is not
  // the program's to replace.
  std::string why;
  if (plat::inspectPath(toUtf8(targetPath), why) == plat::PathState::Unusable) {
    QEL_LOG(u"Warning: %s is left as it is (%s).", targetPath, fromUtf8(why));
    // No C library call failed here, so the number is cleared.
    errorNo = 0;
    bFailed = true;
    return false;
  }
  if (beforeReplace && !beforeReplace(fromUtf8(tempPath), targetPath)) {
    errorNo = 0;
    bFailed = true;
    return false;
  }
  if (!plat::renameFile(tempPath, toUtf8(targetPath))) {
    errorNo = plat::lastErrorNumber();
    bFailed = true;
    return false;
  }
  // The temporary name is gone now; clearing it keeps the destructor from removing anything.
  tempPath.clear();
  return true;
}
