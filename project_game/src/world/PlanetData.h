#pragma once
// Fixed answers about the twelve planets of the campaign: the level file of
// their scenery, whether the ship leaves through hyperspace, their music and
// starfield, the tips shown on the way, and the stream of each music number.
// Static lookups without state.

#include "base/UString.h"

class SoundStream;

using PlanetNumber = int;
using MusicEnum = int;
using StarfieldStyle = int;
using SceneryStyle = int;
using TipId = int;

class PlanetData {
 public:
  static constexpr int kPlanets = 12;
  static constexpr MusicEnum kMusicCount = 9;
  static constexpr StarfieldStyle STARFIELD_DEFAULT = 0;

  // The level file in the level archive; empty for planets without one (and
  // for any number outside 0..11).
  static UString getLevelFile(PlanetNumber planet);
  // A planet of 12 or more is fatal.
  static bool enterHyperspace(PlanetNumber planet);
  // The tip's text in the input mode's column, filled in with the game
  // root's missile bindings (the mouse button and player 1's key; without a
  // root the defaults 2 and 28); empty for an unknown tip.
  static UString getTipText(TipId tip);
  // Tip text with the missile bindings given.
  static UString getTipText(TipId tip, int missileMouseButton, int missileKey);
  // Always empty: no planet shows a caption.
  static UString getPlanetCaption(int planet, int wave);
  // Any number outside 0..11 is fatal.
  static MusicEnum getPlanetMusic(PlanetNumber planet);
  // The default style for 0..12; anything else is fatal.
  static StarfieldStyle getStarfieldStyle(PlanetNumber planet);
  // The stream of the music number from the resource catalogue; none for 0.
  // A number outside 0..8 (it may come from a peer) is logged and gives none.
  static SoundStream* musicEnum2SoundStream(MusicEnum music);
  // The stream's resource name; empty for 0 and for numbers outside 0..8.
  static UString getMusicName(MusicEnum music);
};
