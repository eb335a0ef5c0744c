/*
 * Forwards to the game services on each call and keeps no profile itself.
 */
#include "world/CurrentProfile.h"

#include "world/GameServices.h"

ProfileData& CurrentProfile::get() { return GameServices::get().currentProfile(); }
