#include "session/GameConfiguration.h"

#include <cstring>
#include <vector>

#include "base/FileNames.h"
#include "base/SystemUtils.h"
#include "file/PackedDataFile.h"

namespace {

// The version text that the stored record's key covers.
constexpr char16_t kVersionText[] = u"5.00vkr";

int32_t int32At(const uint8_t* record, size_t offset) {
  int32_t value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

bool boolAt(const uint8_t* record, size_t offset) { return record[offset] != 0; }

} // namespace

void GameConfiguration::load() {
  std::vector<uint8_t> record(kRecordSize);
  UString folder = getUserDataFolder();
  if (!folder.empty() && folder.back() == u'/') folder.pop_back();
  if (!loadDataFile(record.data(), kRecordSize, folder, getProductFileStem() + u".hst", kVersionText)) return;
  readRecord(record.data());
}

void GameConfiguration::readRecord(const uint8_t* record) {
  detail = int32At(record, 3048);
  // The cap divides a second into frames: a cap below one frame per second
  // keeps the default.
  if (const int32_t cap = int32At(record, 3052); cap >= 1) maximumFps = cap;
  bFullScreen = boolAt(record, 3056);
  bLetterbox = boolAt(record, 3057);
  bBilinearFilter = boolAt(record, 3058);
  bVSync = boolAt(record, 3059);
  bShowFps = boolAt(record, 3060);
  soundQuality = int32At(record, 3064);
  soundVolume = int32At(record, 3068);
  musicVolume = int32At(record, 3072);
  bMuteAudio = boolAt(record, 3077);
}
