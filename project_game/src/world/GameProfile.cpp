/*
 * Holds the one shared profile, built on first use.
 */
#include "world/GameProfile.h"

GameProfile& GameProfile::current() {
  static GameProfile profile;
  return profile;
}
