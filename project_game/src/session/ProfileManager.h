#pragma once
// The ten player profiles of this machine and which one is current. The
// store is written raw ("ZK5.pro" in the data folder, as a packed data file),
// so the members below are its byte layout: the current slot, a reserved
// word and the ten records. A slot with an empty name is free; the slots in
// use are always 0 to n - 1.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "net/PointerPacket.h"
#include "world/ProfileData.h"

class ProfileManager {
 public:
  static constexpr int kProfileCount = 10;
  static constexpr uint32_t kStoreSize = 1100648;
  // The longest profile name, in UTF-16 units.
  static constexpr size_t kMaxNameLength = 16;

  // Ten free slots, then the stored store when there is a readable one.
  ProfileManager();
  ~ProfileManager();
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;

  // Reads the store. A missing file leaves it as it is; a file that does not
  // unpack, or has another version or size, is logged and kept beside the
  // store as "<name>.damaged"; one that cannot be read is logged and never
  // replaced (UserRecordFile). Fields out of range are corrected; free slots
  // are cleared.
  void load();
  // Writes the store; false (logged) when it was not saved.
  bool save();
  // No range check: callers pass 0 to 9.
  ProfileData& getProfile(int i) { return profiles[i]; }
  const ProfileData& getProfile(int i) const { return profiles[i]; }
  ProfileData& getCurrentProfile() { return profiles[currentProfile]; }
  // Slot n := a fresh profile (empty name, new id, defaults).
  void initProfile(int n);
  // Fills the first free slot with a new profile of that name and makes it
  // current; nothing when all ten are used.
  void createProfile(const UString& name);
  // Removes the profile of slot n and its saved games; the later profiles
  // move down one slot.
  void deleteProfile(int n);
  int countProfiles() const;
  UString getProfileName(int n) const;
  // The current profile's name cut to kMaxNameLength, logged as the change.
  void onCurrentProfileChanged();
  // The current profile's player name; empty while it is free.
  UString currentProfileName() const { return getProfileName(currentProfile); }
  // The current profile's saved game of a kind (0 the wave save, 1 the planet
  // save) ready to read, or none.
  std::unique_ptr<PointerPacket> loadSavegamePacket(int32_t kind) {
    return std::unique_ptr<PointerPacket>(getCurrentProfile().loadSavegamePacket(SavegameKind(kind)));
  }
  // Brings every field of the slots in use back into its range and clears
  // the free slots; returns how many fields changed.
  int validate();

  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }

  int32_t currentProfile;
  int32_t reserved;
  ProfileData profiles[kProfileCount];
};

static_assert(sizeof(ProfileManager) == ProfileManager::kStoreSize);
static_assert(offsetof(ProfileManager, profiles) == 8);
