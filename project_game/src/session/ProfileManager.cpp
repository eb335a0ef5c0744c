/*
 * Keeps the profile slots as one raw memory block that is read, checked and written whole through
 * UserRecordFile. Construction zeroes the block, loads it and then settles the current name;
 * destruction saves it. Creation takes the first free slot and deletion moves the later ones down,
 * which keeps the slots in use together at the front. The first character of a name alone decides
 * whether its slot is in use.
 */
#include "session/ProfileManager.h"

#include <cstring>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "plat/FileIO.h"
#include "session/MyGlobal.h"
#include "session/UserRecordFile.h"

namespace {
constexpr char16_t kProfileVersionText[] = u"5.00vkr";
} // namespace

ProfileManager::ProfileManager() {
  // Before a store is read every slot is free and every field 0.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  load();
  onCurrentProfileChanged();
}

ProfileManager::~ProfileManager() { save(); }

void ProfileManager::load() {
  if (UserRecordFile::load(bytes(), kStoreSize, ProfileData::getStoreFileName(), kProfileVersionText) ==
      UserRecordFile::Result::Loaded)
    validate();
}

bool ProfileManager::save() {
  // The reserved word is part of the bytes written, so it is set to 0 rather than saved with
  // whatever it held.
  reserved = 0;
  return UserRecordFile::save(bytes(), kStoreSize, ProfileData::getStoreFileName(), kProfileVersionText);
}

int ProfileManager::validate() {
  const UString owner = ProfileData::getStoreFileName();
  // Corrected first, because the index is later used on the array without a check.
  int n = UserRecordFile::clamp(currentProfile, 0, kProfileCount - 1, owner, u"currentProfile");
  for (int i = 0; i < kProfileCount; ++i) {
    // A free slot holds nothing: it is cleared, as a fresh store's slots are,
    // and nothing is reported about it.
    if (profiles[i].name[0] == 0) std::memset(static_cast<void*>(&profiles[i]), 0, sizeof(ProfileData));
    else n += profiles[i].validate(formatString(u"%s profile %d", owner, i));
  }
  return n;
}

void ProfileManager::initProfile(int n) {
  ProfileData fresh;
  std::memcpy(static_cast<void*>(&profiles[n]), &fresh, sizeof fresh);
}

void ProfileManager::createProfile(const UString& name) {
  for (int i = 0; i < kProfileCount; ++i) {
    if (profiles[i].name[0] != 0) continue;
    initProfile(i);
    copyToChar256(profiles[i].name, name);
    currentProfile = i;
    onCurrentProfileChanged();
    return;
  }
}

void ProfileManager::deleteProfile(int n) {
  // Saved games are named by the profile's id; nothing else would remove them.
  for (SavegameKind kind : {SAVEGAME_WAVE, SAVEGAME_PLANET}) {
    // The file names come from the record in slot n, so this must run before the move below
    // overwrites it.
    plat::removeFile(toUtf8(profiles[n].getSavegameFile(kind)));
  }
  for (int j = n + 1; j < kProfileCount; ++j)
    std::memcpy(static_cast<void*>(&profiles[j - 1]), &profiles[j], sizeof(ProfileData));
  std::memset(static_cast<void*>(&profiles[kProfileCount - 1]), 0, sizeof(ProfileData));
  // With three profiles and slot 2 current, deleting slot 2 leaves it free and slot 0 becomes
  // current. Deleting a current slot 1 instead keeps the index, which now holds the former slot 2.
  if (n == currentProfile && profiles[currentProfile].name[0] == 0) currentProfile = 0;
}

int ProfileManager::countProfiles() const {
  int n = 0;
  for (const ProfileData& p : profiles) n += p.name[0] != 0;
  return n;
}

UString ProfileManager::getProfileName(int n) const { return fromCharField(profiles[n].name, sizeof profiles[n].name); }

void ProfileManager::onCurrentProfileChanged() {
  ProfileData& profile = profiles[currentProfile];
  UString name = getProfileName(currentProfile);
  if (name.size() > kMaxNameLength) name.resize(wholeCharactersIn(name, kMaxNameLength));
  // The shortened name goes back into the record, so it is also what the next save writes.
  copyToChar256(profile.name, name);
  QEL_LOG(u"Changing profile to '%s'...", name);
  // The address test lets only the manager held by theGlobal reset the index, and the null test
  // covers a call made before theGlobal is set.
  if (theGlobal && &theGlobal->profileManager == this) theGlobal->newHighScoreIndex = -1;
}
