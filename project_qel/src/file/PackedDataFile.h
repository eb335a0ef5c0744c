#pragma once
// Records kept on disk as packed data files: folder + "/" + name holds the
// record compressed behind a 64-byte header whose MD5 digest also covers a key
// derived from the file's name and the version text. A damaged, edited,
// renamed or foreign-version file fails to load and the record keeps its values.

#include <cstdint>

#include "base/UString.h"

// The 32-bit key of a text (the file name followed by the version).
uint32_t dataFileKey(const UString& text);
// Replaces the file with the packed record, atomically. False (and a warning in
// the log) when it was not saved; a record of size 0 saves nothing.
bool saveDataFile(const void* record, uint32_t size, const UString& folder, const UString& name,
                  const UString& version);
// True when the file was read, checked and unpacked to exactly size bytes, which
// then replace the record; false leaves the record untouched. True at once for size 0.
bool loadDataFile(void* record, uint32_t size, const UString& folder, const UString& name,
                  const UString& version);
