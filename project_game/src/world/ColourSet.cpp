/*
 * Fills the twelve paint words either from a fixed set for a rare ship or from a player's
 * customisation. The profile call picks between these, and the customised path copies the raw
 * words first and then rewrites the ones that depend on paint density and shine.
 */
#include "world/ColourSet.h"

#include <algorithm>
#include <cstring>

#include "world/CurrentProfile.h"
#include "world/ProfileData.h"
#include "world/SpaceshipCustomizationData.h"

namespace {

void fill(ColourSet& set, const uint32_t (&words)[ColourSet::kWords]) {
  std::copy(std::begin(words), std::end(words), set.words);
}

uint32_t withAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (alpha << 24); }

} // namespace

void ColourSet::setBlack() {
  fill(*this, {0xFF000000u, 0xFF800000u, 0, 0, 0, 0, 0, 0, 0xFF800000u, 0xFF000000u, 0xFFFF0000u, 0xFFFFFFFFu});
}

void ColourSet::setGrey() {
  fill(*this, {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0xFF808080u, 2, 0xFF404040u, 1, 0xFF808080u, 0xFF808080u, 0xFFFFFFFFu, 0,
               0xFFFFFFFFu});
}

void ColourSet::setOrange() {
  fill(*this, {0xFFD58218u, 0xFFF9A11Cu, 0, 0, 1, 0xFFD58218u, 0, 0, 0xFFD58218u, 0xFFFFC979u, 0, 0xFFFFE479u});
}

void ColourSet::fromPlayer(const SpaceshipCustomizationData& c) {
  // The copy below relies on the customisation having the same size and word order as the set;
  // only the size is checked here.
  static_assert(sizeof(SpaceshipCustomizationData) == sizeof(words));
  std::memcpy(words, &c, sizeof(words));
  const int32_t maxLevel = SpaceshipCustomizationData::kMaxLevel;
  const int32_t density = std::clamp(c.paintDensity, 0, maxLevel);
  // Density 2 of 4 gives 0.5 x 223 + 32 = 143.5, cut to 143; even density 0 leaves the paint
  // faintly visible at 32.
  const auto alpha = uint32_t(float(density) / float(maxLevel) * 223.0f + 32.0f);
  for (int i : {3, 5, 7}) words[i] = withAlpha(words[i], alpha);
  static constexpr uint32_t kShine[] = {0x00FFFFFFu, 0x40FFFFFFu, 0x80FFFFFFu, 0xC0FFFFFFu, 0xFFFFFFFFu};
  const uint32_t shine = kShine[std::clamp(c.shininess, 0, maxLevel)];
  // Shine level 2 has alpha 128, which becomes 96. This overwrites whatever the copy left in the
  // last two words.
  words[10] = withAlpha(shine, (shine >> 24) * 3 / 4);
  words[11] = words[10];
}

void ColourSet::fromPlayer() { fromPlayer(CurrentProfile::get().customization); }

void ColourSet::fromProfile(const ProfileData& profile) {
  // The order decides when several rare ships are switched on: the first match wins.
  if (profile.unlockableEnabled[kBlackShip]) setBlack();
  else if (profile.unlockableEnabled[kWhiteShip]) setGrey();
  else if (profile.unlockableEnabled[kGoldShip]) setOrange();
  // A free slot (no profile chosen yet) holds zeros, whose colours are all
  // transparent: the ship then wears the paint a new profile starts with.
  else if (profile.name[0] == 0) fromPlayer(SpaceshipCustomizationData());
  else fromPlayer(profile.customization);
}
