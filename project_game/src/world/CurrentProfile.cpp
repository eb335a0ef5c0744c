#include "world/CurrentProfile.h"

#include "world/ProfileData.h"

namespace {

CurrentProfile::Source source = nullptr;

ProfileData& blankProfile() {
  static ProfileData profile;
  return profile;
}

} // namespace

void CurrentProfile::install(Source newSource) { source = newSource; }

ProfileData& CurrentProfile::get() { return source ? source() : blankProfile(); }
