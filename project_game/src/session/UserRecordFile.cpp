#include "session/UserRecordFile.h"

#include <cstring>

#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "file/PackedDataFile.h"

UString UserRecordFile::folder() {
  UString f = getUserDataFolder();
  if (!f.empty() && f.back() == u'/') f.pop_back();
  return f;
}

UString UserRecordFile::path(const UString& fileName) { return folder() + u"/" + fileName; }

UserRecordFile::Result UserRecordFile::load(void* record, uint32_t size, const UString& fileName,
                                            const UString& version) {
  const UString full = path(fileName);
  if (!fileExists(full)) return Result::Missing;
  if (loadDataFile(record, size, folder(), fileName, version)) return Result::Loaded;
  const UString kept = full + u".damaged";
  copyFile(full, kept);
  QEL_LOG(u"Warning: %s does not unpack, or has another version or size; kept as %s.", full, kept);
  return Result::Damaged;
}

bool UserRecordFile::save(const void* record, uint32_t size, const UString& fileName, const UString& version) {
  return saveDataFile(record, size, folder(), fileName, version);
}

void UserRecordFile::correct(int32_t& value, int32_t to, const UString& owner, const char16_t* field) {
  QEL_LOG(u"Warning: %s: %s was %d, set to %d.", owner, UString(field), value, to);
  value = to;
}

bool UserRecordFile::clamp(int32_t& value, int32_t low, int32_t high, const UString& owner, const char16_t* field) {
  if (value >= low && value <= high) return false;
  correct(value, value < low ? low : high, owner, field);
  return true;
}

bool UserRecordFile::clampBool(bool& value, const UString& owner, const char16_t* field) {
  uint8_t byte;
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
  field[size - 1] = 0;
  return true;
}
