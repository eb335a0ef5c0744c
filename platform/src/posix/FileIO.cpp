/*
 * Wraps POSIX file calls for whole reads and writes, path checks, temporary files and folder
 * listings. Most failures come back as false, -1 or kNoFile with the reason in errno, so
 * lastErrorNumber must be read before another call changes it. createFileBeside and
 * temporaryFileProcess share one name pattern: the first builds it, the second recovers the
 * process number from it, and a change to either must be matched in the other.
 */
#include "plat/FileIO.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

PathState inspectPath(const std::string& path, std::string& why) {
  // lstat looks at the name itself and stat at what it leads to. Both give ENOENT for a missing
  // name, but only stat does so for a dangling link, which must count as Unusable and not as
  // Missing.
  struct stat link{};
  if (lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) return PathState::Missing;
    why = errorText(errno);
    return PathState::Unusable;
  }
  struct stat target{};
  if (stat(path.c_str(), &target) != 0) {
    if (errno == ENOENT) why = "a symbolic link that leads nowhere";
    else if (errno == ELOOP) why = "a loop of symbolic links";
    else why = errorText(errno);
    return PathState::Unusable;
  }
  if (!S_ISREG(target.st_mode)) {
    if (S_ISDIR(target.st_mode)) why = "a folder";
    else if (S_ISFIFO(target.st_mode)) why = "a named pipe";
    else if (S_ISSOCK(target.st_mode)) why = "a socket";
    else why = "a device";
    return PathState::Unusable;
  }
  // Opened as a trial, because stat succeeds even on a file this process has no permission to
  // read.
  const FileHandle fd = openFileRead(path);
  if (fd == kNoFile) {
    why = errorText(errno);
    return PathState::Unusable;
  }
  closeFile(fd);
  return PathState::Readable;
}

FileHandle openFileRead(const std::string& path) {
  int fd;
  // Without blocking: opening a named pipe would wait for a writer.
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kNoFile;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int reason = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    close(fd);
    // Set after close, which may itself change errno; the caller sees EISDIR for a folder.
    errno = reason;
    return kNoFile;
  }
  // O_NONBLOCK was wanted only for the open, so it is taken off again before the handle is handed
  // out.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int reason = errno;
    close(fd);
    errno = reason;
    return kNoFile;
  }
  return fd;
}

FileHandle openFileWrite(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? kNoFile : fd;
}

// Process number and counter keep names apart between processes and threads, and O_EXCL refuses a
// name that already exists. A taken name or an interrupted open moves on to the next counter
// value; other errors end the attempts at once.
FileHandle createFileBeside(const std::string& path, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
    int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) break;
  }
  tempPath.clear();
  return kNoFile;
}

namespace {
// The decimal number at the end of text[begin, end): 1 to 10 digits, none of
// them a leading zero but for "0" itself; -1 otherwise.
int64_t decimalAt(const std::string& text, size_t begin, size_t end) {
  // Ten digits fit easily in 64 bits, so the sum below cannot overflow.
  if (begin >= end || end - begin > 10 || (text[begin] == '0' && end - begin > 1)) return -1;
  int64_t value = 0;
  for (size_t k = begin; k < end; ++k) {
    if (text[k] < '0' || text[k] > '9') return -1;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}
} // namespace

// Reads the name from its end: "save.dat.tmp.1234.7" has counter 7, process 1234 and ".tmp" before
// them, and gives 1234. Names that do not fit give 0, among them a bare ".tmp.1234.7" with no file
// name in front.
int64_t temporaryFileProcess(const std::string& name) {
  const size_t counterDot = name.rfind('.');
  if (counterDot == std::string::npos || counterDot == 0 || decimalAt(name, counterDot + 1, name.size()) < 0) return 0;
  const size_t pidDot = name.rfind('.', counterDot - 1);
  if (pidDot == std::string::npos) return 0;
  const int64_t pid = decimalAt(name, pidDot + 1, counterDot);
  static const std::string kTmp = ".tmp";
  if (pid <= 0 || pid > INT32_MAX || pidDot <= kTmp.size() || name.compare(pidDot - kTmp.size(), kTmp.size(), kTmp) != 0)
    return 0;
  return pid;
}

bool closeFile(FileHandle file) { return close(file) == 0; }

int64_t fileLength(FileHandle file) {
  struct stat st{};
  if (fstat(file, &st) != 0) return -1;
  return int64_t(st.st_size);
}

// Repeats short reads, so a result below count means the end of the file was reached. An error
// gives -1 even when some bytes have already arrived.
int64_t readFile(FileHandle file, void* destination, size_t count) {
  auto* out = static_cast<char*>(destination);
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(file, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return int64_t(done);
}

bool writeFile(FileHandle file, const void* source, size_t count) {
  const auto* in = static_cast<const char*>(source);
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(file, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write of zero bytes is no error to the system and sets no errno, so one is supplied for
      // the caller.
      errno = EIO;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool seekFile(FileHandle file, int64_t position) {
  if (position < 0) {
    errno = EINVAL;
    return false;
  }
  return lseek(file, off_t(position), SEEK_SET) == off_t(position);
}

bool syncFile(FileHandle file) { return fsync(file) == 0; }

bool renameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool ensureFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  struct stat st{};
  // An existing folder counts as success, also through a symbolic link. errno is tested first
  // because stat may overwrite it.
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool listFolderFiles(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat st{};
    // Links are not followed, so a link to a file is left out, as are folders with "." and "..".
    // Names keep the order readdir gives them.
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      names.push_back(name);
  }
  closedir(dir);
  return true;
}

int lastErrorNumber() { return errno; }

std::string errorText(int errorNumber) { return std::strerror(errorNumber); }

} // namespace plat
