#pragma once
// A binary file on disk: read as a Stream, or written. Opening never reports
// anything; a file that did not open is closed, has size 0 and reads -1.
//
// MODE_REPLACE writes a temporary file beside the path; commit() flushes it and
// renames it over the path, so readers see the old file or the whole new one.

#include <cstdint>

#include "base/UString.h"
#include "file/Stream.h"
#include "plat/FileIO.h"

class File : public Stream {
 public:
  enum : int { MODE_READ = 1, MODE_WRITE = 2, MODE_REPLACE = 4 };

  File(const UString& path, int mode);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() override;

  int read(void* destination, int count) override;
  int seek(int position) override;
  // Writes the bytes when the file is open; a failure is remembered for commit().
  void write(const void* source, uint32_t count);
  // The text's UTF-8 form, then CR LF; no byte-order mark.
  void writeLine(const UString& text);
  // Flushes and closes a file opened for writing. In MODE_REPLACE the temporary
  // file then replaces the path, unless something there cannot be read or is
  // no regular file (it is left alone, logged). True only when every byte
  // reached the file. A MODE_REPLACE file destroyed without commit() leaves
  // the path untouched.
  bool commit();

  // The C library's error number from a failed open, write or commit.
  int errorNumber() const { return errorNo; }

  // Runs after the temporary file is flushed, before it replaces the path; a
  // false result abandons the save. Tests use it to stand for a crash or a
  // failing rename.
  using ReplaceHook = bool (*)(const UString& tempPath, const UString& path);
  static ReplaceHook beforeReplace;

  uint32_t size = 0;
  bool bOpen = false;
  plat::FileHandle handle = plat::kNoFile;

 private:
  void closeHandle();

  UString targetPath;
  ByteString tempPath;
  bool bFailed = false;
  int errorNo = 0;
};
