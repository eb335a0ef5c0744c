#pragma once
// The picture sheets and skins that the projectiles, the enemies and their
// effects look up: each sheet of the data folder's manifest in the pictures'
// own folder (the ships' and the screens' are other fixtures') and the level
// items' editor sheets, registered with the current engine's resource manager
// where its data lacks it, with as many plain 32 x 16 skins as the manifest
// gives it (or the game's objects name), eight to a row. The torpedo's sheet has five skins, so that its
// propeller has frames to turn through. Made after the engine and gone
// before it.

#include <memory>
#include <vector>

class Texture;

class ProjectileSheets {
 public:
  static constexpr int kTorpedoSkins = 5;
  static constexpr int kFryingPanSkins = 8;
  static constexpr int kEggSkins = 4;
  // The Morblet's wing, body and face sheets.
  static constexpr int kMorbletSkins = 4;

  // The sheets' skin counts may be given to make sheets too short.
  explicit ProjectileSheets(int torpedoSkins = kTorpedoSkins, int droppingsSkins = 3);
  // Only the sheets that the in-game background draws from its making on
  // (the starfields and the backdrops), for a session whose test makes the
  // others itself.
  struct BackgroundOnly {};
  explicit ProjectileSheets(BackgroundOnly);
  ~ProjectileSheets();

 private:
  static constexpr int kSkinsPerRow = 8;
  void add(const char16_t* name, int skins);
  // The manifest's sheets in the pictures' own folder that pass the filter.
  template <class Filter>
  void addManifestSheets(Filter keep, int torpedoSkins, int droppingsSkins);
  std::vector<std::unique_ptr<Texture>> sheets;
};
