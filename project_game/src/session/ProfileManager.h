#pragma once
// The profile store, as far as the game root uses it: constructed (and
// loaded) with the root, saved on demand and when it goes. The profiles, their
// byte layout and their file come with the store's own implementation; until
// then load and save change nothing on disk.

#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "net/PointerPacket.h"

class ProfileManager {
 public:
  ProfileManager() { load(); }
  ~ProfileManager() { save(); }
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;

  void load() {}
  void save() {}
  // The current profile's player name; empty until the profiles exist.
  UString currentProfileName() const { return UString(); }
  // The current profile's saved game of a kind (0 the wave save, 1 the
  // planet save), or none; none until the profiles store saved games.
  std::unique_ptr<PointerPacket> loadSavegamePacket(int32_t) const { return nullptr; }
};
