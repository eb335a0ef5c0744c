#pragma once
// The picture sheets and skins that the projectiles look up, registered with
// the current engine's resource manager where its data lacks them: plain
// 32 x 16 skins side by side. The torpedo's sheet has five skins, so that its
// propeller has frames to turn through; the frying pan's has eight, for its
// swing. Made after the engine and gone before it.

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
  ~ProjectileSheets();


 private:
  void add(const char16_t* name, int skins);
  std::vector<std::unique_ptr<Texture>> sheets;
};
