/*
 * Sets up a player's profile, repairs its values and keeps its two saved games, one per kind, in
 * files of their own. A save file is a 16-byte digest followed by the packet's bytes; saving
 * writes both, and loading hands out a packet only when the digest matches. The profile's id is
 * part of the file names and savegameExists says which kinds may be loaded, so both must stay in
 * step with the files. The validate methods bring each value they find out of range back into it,
 * log it and count the repairs.
 */
#include "world/ProfileData.h"

#include <cstring>
#include <memory>
#include <utility>

#include "base/ErrorManager.h"
#include "base/FileNames.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/File.h"
#include "file/MD5.h"
#include "net/PointerPacket.h"

namespace {

// The usual reflected CRC-32, one bit at a time. The subtraction turns the low bit into a mask of
// all ones or all zeros, so the polynomial is applied only when a 1 is shifted out.
uint32_t crc32Of(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void logSavegame(const char16_t* text) {
  logFrom("ProfileData::loadSavegamePacket", UString(text));
}

// Logs a value out of range and sets it.
bool fix(int32_t& value, int32_t low, int32_t high, const UString& owner, const char16_t* field) {
  // The result is added to validate's count as 0 or 1. A difficulty of 5 with the range 0 to 2
  // becomes 2 and counts as one repair.
  if (value >= low && value <= high) return false;
  const int32_t to = value < low ? low : high;
  QEL_LOG(u"Warning: %s: %s was %d, set to %d.", owner, UString(field), value, to);
  value = to;
  return true;
}

} // namespace

ProfileData::ProfileData() {
  // reset assigns the fields one by one, so the padding between them would otherwise keep whatever
  // the memory held.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  reset();
}

uint32_t ProfileData::computeProductTag() {
  const ByteString code = toUtf8(getProductFileStem());
  return crc32Of(reinterpret_cast<const uint8_t*>(code.data()), code.size());
}

UString ProfileData::getStoreFileName() { return getProductFileStem() + u".pro"; }

void ProfileData::reset() {
  copyToChar256(name, UString());
  const uint32_t a = gameRandomNext();
  const uint32_t b = gameRandomNext();
  // Unsigned arithmetic wraps at 32 bits, so only the low half of b counts: a = 5 and b = 2 give
  // 131077. The new id also changes the save file names, which leaves files saved under the old id
  // out of reach of this profile.
  profileId = b * 65536u + a;
  productTag = computeProductTag();
  careerStats.clear();
  for (Stats& s : careerWaveStats) s.clear();
  for (int i = 0; i < kUnlockables; ++i) {
    unlockablePurchased[i] = false;
    unlockableEnabled[i] = 0;
  }
  keys.value = 0;
  for (ProfileCounter& m : medalCounts) m.value = 0;
  savegameExists[0] = savegameExists[1] = false;
  difficulty = 0;
  highestChapter = 0;
  startChapter = 1;
  livesAtSave = 0;
  savedPowerLevel = 0;
  customization.setDefaults();
}

// The id is padded to eight hex digits, so id 0x1A2B ends a wave save's path in .W00001a2b and a
// planet save's in .P00001a2b.
UString ProfileData::getSavegameFile(SavegameKind kind) const {
  UString store = getUserDataFolder();
  if (!store.empty() && store.back() != u'/') store += u'/';
  store += getStoreFileName();
  switch (kind) {
    case SAVEGAME_WAVE:
      return formatString(u"%s.W%08x", store, profileId);
    case SAVEGAME_PLANET:
      return formatString(u"%s.P%08x", store, profileId);
  }
  ErrorManager::fatalMessage(u"Should not be here.", "ProfileData::getSavegameFile", "src\\ProfileData", 82);
}

bool ProfileData::saveSavegamePacket(SavegameKind kind, Packet* packet) {
  const UString path = getSavegameFile(kind);
  const int32_t length = packet->getLength();
  uint8_t digest[16];
  // kSavegameCheck goes into the digest along with the bytes, so changing it makes every existing
  // save fail the comparison on loading.
  md5OfBuffer(digest, kSavegameCheck, packet->buffer, uint32_t(length));
  File out(path, File::MODE_REPLACE);
  out.write(digest, sizeof digest);
  if (length > 0) out.write(packet->buffer, uint32_t(length));
  if (!out.commit()) {
    QEL_LOG(u"Warning: could not save %s.", path);
    return false;
  }
  // Set only after the commit succeeded; a failed save leaves the flag as it was. This changes the
  // profile in memory only.
  savegameExists[kind] = true;
  return true;
}

PointerPacket* ProfileData::loadSavegamePacket(SavegameKind kind) {
  const UString path = getSavegameFile(kind);
  if (!savegameExists[kind] || !fileExists(path)) return nullptr;
  logSavegame(u"Found saved game. Loading...");
  File in(path, File::MODE_READ);
  // Must come before the subtraction below: a 10-byte file would wrap n to 4294967290. Exactly 16
  // bytes is accepted and gives an empty packet, which saving can produce.
  if (!in.bOpen || in.size < 16 || in.size > kMaxSavegameFileSize) {
    logSavegame(u"Invalid saved game. Discarding.");
    return nullptr;
  }
  const uint32_t n = in.size - 16;
  uint8_t stored[16];
  std::unique_ptr<PointerPacket> packet = std::make_unique<PointerPacket>(0u, int32_t(n));
  if (in.read(stored, 16) != 16 || (n > 0 && in.read(packet->buffer, int(n)) != int(n))) {
    logSavegame(u"Invalid saved game. Discarding.");
    return nullptr;
  }
  uint8_t digest[16];
  md5OfBuffer(digest, kSavegameCheck, packet->buffer, n);
  if (!md5Equal(digest, stored)) {
    logSavegame(u"Corrupted saved game. Discarding.");
    return nullptr;
  }
  packet->startReading(int32_t(n));
  logSavegame(u"Done.");
  // The caller owns the packet from here; on the failure paths above the unique_ptr frees it.
  return packet.release();
}

// Returns the number of repairs, 0 for a profile that needed none. The name is terminated first,
// at the cost of its last character when it fills the array.
int ProfileData::validate(const UString& owner) {
  int n = 0;
  if (!std::memchr(name, 0, sizeof name)) {
    QEL_LOG(u"Warning: %s: name was not terminated.", owner);
    name[sizeof name - 1] = 0;
    ++n;
  }
  n += fix(difficulty, 0, 2, owner, u"difficulty");
  n += fix(highestChapter, 0, 11, owner, u"highestChapter");
  n += fix(startChapter, 1, 12, owner, u"startChapter");
  n += fix(customization.shininess, 0, SpaceshipCustomizationData::kMaxLevel, owner, u"shininess");
  n += fix(customization.paintDensity, 0, SpaceshipCustomizationData::kMaxLevel, owner, u"paintDensity");
  constexpr int32_t kMaxPaintJob = SpaceshipCustomizationData::kMaxPaintJob;
  n += fix(customization.fuselagePaintJob, 0, kMaxPaintJob, owner, u"fuselagePaintJob");
  // The pods have three paint jobs only.
  n += fix(customization.podsPaintJob, 0, SpaceshipCustomizationData::kMaxPodsPaintJob, owner, u"podsPaintJob");
  n += fix(customization.wingPaintJob, 0, kMaxPaintJob, owner, u"wingPaintJob");
  n += fix(keys.value, 0, INT32_MAX, owner, u"keys");
  for (ProfileCounter& m : medalCounts) n += fix(m.value, 0, INT32_MAX, owner, u"medalCounts");
  n += fix(livesAtSave, 0, INT32_MAX, owner, u"livesAtSave");
  n += fix(savedPowerLevel, 0, INT32_MAX, owner, u"savedPowerLevel");
  int statsFixed = careerStats.clampCounters();
  for (Stats& s : careerWaveStats) statsFixed += s.clampCounters();
  if (statsFixed > 0) QEL_LOG(u"Warning: %s: %d statistics counters below 0 set to 0.", owner, statsFixed);
  n += statsFixed;
  for (bool* b = unlockablePurchased; b != unlockablePurchased + kUnlockables; ++b) {
    uint8_t byte;
    // Looked at as a raw byte because reading a bool that holds anything but 0 or 1 is undefined
    // behaviour.
    std::memcpy(&byte, b, 1);
    if (byte > 1) {
      QEL_LOG(u"Warning: %s: unlockablePurchased was %d, set to 1.", owner, int(byte));
      byte = 1;
      std::memcpy(b, &byte, 1);
      ++n;
    }
  }
  // Runs after the loop above because it tests unlockablePurchased as bools, which must hold 0 or
  // 1 by then.
  n += validateUnlockables(owner);
  for (bool* b : {&savegameExists[0], &savegameExists[1]}) {
    uint8_t byte;
    std::memcpy(&byte, b, 1);
    if (byte > 1) {
      QEL_LOG(u"Warning: %s: savegameExists was %d, set to 1.", owner, int(byte));
      byte = 1;
      std::memcpy(b, &byte, 1);
      ++n;
    }
  }
  return n;
}

int ProfileData::validateUnlockables(const UString& owner) {
  int n = 0;
  for (int i = 0; i < kUnlockables; ++i) {
    int32_t& flag = unlockableEnabled[i];
    // What was not purchased cannot be on, and any other nonzero flag becomes 1: a purchased 7
    // turns into 1, an unpurchased 1 into 0.
    const int32_t to = !unlockablePurchased[i] ? 0 : flag != 0 ? 1 : 0;
    if (flag == to) continue;
    QEL_LOG(u"Warning: %s: unlockableEnabled[%d] was %d, set to %d.", owner, i, flag, to);
    flag = to;
    ++n;
  }
  // Of the backgrounds and of the rare paint jobs only the first one on stays on.
  for (const auto& [first, last] : {std::pair{0, 3}, std::pair{28, 30}}) {
    // Both ends of a range are included. With 1 and 3 on in the group 0 to 3, 1 stays on and 3 is
    // cleared. This pass needs the one above, which has already switched off unpurchased entries
    // that would otherwise take the group's place.
    bool bOn = false;
    for (int i = first; i <= last; ++i) {
      if (!unlockableEnabled[i]) continue;
      if (bOn) {
        QEL_LOG(u"Warning: %s: unlockableEnabled[%d] was a second one on of its group, set to 0.", owner, i);
        unlockableEnabled[i] = 0;
        ++n;
      }
      bOn = true;
    }
  }
  return n;
}
