/*
 * Loads and saves fixed-size records as packed files in the user data folder, and offers the
 * helpers that bring loaded fields back into range. A load first inspects the path, then compares
 * the header's version, and only then unpacks. Paths that could not be read are remembered for the
 * run, and save refuses them, so defaults never replace a file that may still be good. The
 * correction helpers log each change and, except for correct, return whether they made one, which
 * lets callers count.
 */
#include "session/UserRecordFile.h"

#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/File.h"
#include "file/PackedBlock.h"
#include "file/PackedDataFile.h"
#include "plat/FileIO.h"

UString UserRecordFile::folder() {
  UString f = getUserDataFolder();
  // One trailing slash is dropped because path adds its own.
  if (!f.empty() && f.back() == u'/') f.pop_back();
  return f;
}

UString UserRecordFile::path(const UString& fileName) { return folder() + u"/" + fileName; }

namespace {
// The files of the data folder that load found unreadable this run, by path:
// nothing is saved over them.
std::set<UString>& unreadableFiles() {
  static std::set<UString> paths;
  return paths;
}

// The version text in the file's header, or nothing when it has no header.
std::optional<UString> headerVersion(const UString& full) {
  File in(full, File::MODE_READ);
  PackedBlockHeader header;
  // A file shorter than the header counts as having none.
  if (!in.bOpen || in.read(&header, int(sizeof header)) != int(sizeof header)) return std::nullopt;
  return fromCharField(header.gameVersion, sizeof header.gameVersion);
}
} // namespace

UserRecordFile::Result UserRecordFile::load(void* record, uint32_t size, const UString& fileName,
                                            const UString& version) {
  const UString full = path(fileName);
  std::string why;
  const plat::PathState found = plat::inspectPath(toUtf8(full), why);
  // A path that is readable again, or gone, may be saved to from here on.
  if (found != plat::PathState::Unusable) unreadableFiles().erase(full);
  switch (found) {
    case plat::PathState::Missing:
      return Result::Missing;
    case plat::PathState::Unusable:
      unreadableFiles().insert(full);
      QEL_LOG(u"Warning: %s cannot be read (%s); the game runs on its defaults and saves nothing over it.", full,
              fromUtf8(why));
      return Result::Unreadable;
    case plat::PathState::Readable:
      break;
  }
  const std::optional<UString> written = headerVersion(full);
  // A file without a header does not count as another version; the unpacking below then decides.
  const bool bOtherVersion = written && *written != version;
  // The test order matters: a file that names another version is never unpacked into the record.
  if (!bOtherVersion && loadDataFile(record, size, folder(), fileName, version)) return Result::Loaded;
  const UString kept = full + u".damaged";
  // This is a copy, so the original stays in place and a later save may overwrite it.
  copyFile(full, kept);
  if (bOtherVersion)
    QEL_LOG(u"Warning: %s names version '%s', not %s; kept as %s.", full, *written, version, kept);
  else
    QEL_LOG(u"Warning: %s does not unpack, or has another version or size; kept as %s.", full, kept);
  return Result::Damaged;
}

bool UserRecordFile::save(const void* record, uint32_t size, const UString& fileName, const UString& version) {
  if (unreadableFiles().count(path(fileName))) return false;
  return saveDataFile(record, size, folder(), fileName, version);
}

void UserRecordFile::correct(int32_t& value, int32_t to, const UString& owner, const char16_t* field) {
  // Logged before the assignment, while value still holds the old number.
  QEL_LOG(u"Warning: %s: %s was %d, set to %d.", owner, UString(field), value, to);
  value = to;
}

bool UserRecordFile::clamp(int32_t& value, int32_t low, int32_t high, const UString& owner, const char16_t* field) {
  if (value >= low && value <= high) return false;
  // In a range of 0 to 9, 12 becomes 9 and -3 becomes 0.
  correct(value, value < low ? low : high, owner, field);
  return true;
}

bool UserRecordFile::clampBool(bool& value, const UString& owner, const char16_t* field) {
  uint8_t byte;
  // The record is raw file data, and a bool whose byte is neither 0 nor 1 may not be read as a
  // bool. The byte is therefore copied out, tested and copied back: 7 becomes 1.
  std::memcpy(&byte, &value, 1);
  if (byte <= 1) return false;
  QEL_LOG(u"Warning: %s: %s was %d, set to 1.", owner, UString(field), int(byte));
  byte = 1;
  std::memcpy(&value, &byte, 1);
  return true;
}

bool UserRecordFile::terminate(char* field, uint32_t size, const UString& owner, const char16_t* name) {
  if (std::memchr(field, 0, size)) return false;
  QEL_LOG(u"Warning: %s: %s was not terminated.", owner, UString(name));
  // The last byte is given up for the terminator: a full field of 8 bytes keeps its first 7. The
  // size must be at least 1.
  field[size - 1] = 0;
  return true;
}
