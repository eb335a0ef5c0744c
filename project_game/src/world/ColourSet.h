#pragma once
// The twelve words of a ship's paint as the ship model takes them: word 0 the
// hull and word 1 the cockpit colour, word 2 the fuselage paint-job index and
// word 3 its colour, word 4 the pods paint-job index and word 5 its colour,
// word 6 the wing paint-job index and word 7 its colour, words 8 and 9 the
// exhaust's outer and inner colours, words 10 and 11 the two specular
// colours (colours ARGB). The play field, the cut-scenes and the career pages
// fill it in the same four ways.

#include <cstdint>

class ProfileData;
class SpaceshipCustomizationData;

class ColourSet {
 public:
  static constexpr int kWords = 12;

  // The black ship.
  void setBlack();
  // The white ship.
  void setGrey();
  // The gold ship.
  void setOrange();
  // The player's own paint: words 0 to 9 as customised, the three paint
  // colours at the alpha of the paint density 0..4 (32 to 255), both
  // specular words the shine level's white with three quarters of its alpha.
  // Levels outside 0..4 (from a damaged profile) count as the nearest one.
  void fromPlayer(const SpaceshipCustomizationData& customization);
  // The same from the current profile.
  void fromPlayer();
  // The set that the profile's switched-on rare ship asks for (black before
  // white before gold), else the profile's own paint; a free slot's, the
  // default paint.
  void fromProfile(const ProfileData& profile);

  // The profile's unlockables of the rare ships.
  static constexpr int kGoldShip = 28;
  static constexpr int kWhiteShip = 29;
  static constexpr int kBlackShip = 30;

  uint32_t words[kWords] = {};
};
