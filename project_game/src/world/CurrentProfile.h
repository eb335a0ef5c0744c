#pragma once
// The player profile that a new mission reads: its difficulty, switched-on
// unlockables and start chapter. The game root points it at the profile
// store's current profile; until then (tools, tests) a blank profile of its
// own stands in.

class ProfileData;

namespace CurrentProfile {

using Source = ProfileData& (*)();

// Null goes back to the blank profile.
void install(Source source);
ProfileData& get();

} // namespace CurrentProfile
