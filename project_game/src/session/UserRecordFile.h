#pragma once
// The player's records in the data folder (the configuration record, the
// profile store), each a packed data file holding the record's raw bytes, and
// the range checks that every field read from such a file goes through.

#include <cstdint>

#include "base/UString.h"

class UserRecordFile {
 public:
  enum class Result { Loaded, Missing, Damaged, Unreadable };

  // Reads the record of exactly size bytes from the file in the data folder
  // under the version text. A file that is there but does not unpack, has
  // another version or size, or names another version in its header, is
  // logged with its name and kept as "<name>.damaged", so that the next save
  // does not lose it; the record is then left as it was. Something there that
  // cannot be read or is no regular file (a folder, a named pipe, a symbolic
  // link that leads nowhere or round in a loop) is logged once with the
  // reason and never replaced: the record keeps its defaults and save writes
  // nothing over it for the rest of the run.
  static Result load(void* record, uint32_t size, const UString& fileName, const UString& version);
  // Writes the record; false (logged by the writer) when it was not saved,
  // and false at once for a file that load found unreadable.
  static bool save(const void* record, uint32_t size, const UString& fileName, const UString& version);
  // The data folder without its trailing "/".
  static UString folder();
  // The full path of a file in the data folder.
  static UString path(const UString& fileName);

  // Sets the value and logs the correction with the owner's and the field's name.
  static void correct(int32_t& value, int32_t to, const UString& owner, const char16_t* field);
  // Puts a value outside [low, high] at the nearest end, logged. True when it changed.
  static bool clamp(int32_t& value, int32_t low, int32_t high, const UString& owner, const char16_t* field);
  static bool clampBool(bool& value, const UString& owner, const char16_t* field);
  // Ends the text field with a zero byte when it has none.
  static bool terminate(char* field, uint32_t size, const UString& owner, const char16_t* field_);
};
