#pragma once
// The player profile that a new mission reads and the rules write to: its
// difficulty, switched-on unlockables, start chapter and career records. It
// is the game root's current profile; until there is a root (tools, tests) a
// blank profile stands in (see GameServices::currentProfile).

class ProfileData;

namespace CurrentProfile {

ProfileData& get();

} // namespace CurrentProfile
