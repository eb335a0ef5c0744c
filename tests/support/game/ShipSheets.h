#pragma once
// The pictures that every player's ship looks up when it is made (the hull,
// cockpit and shine sheets of its model, the flames and exhaust particles,
// the prediction marker, the air bubbles of an exhaust under water, the
// streaks and muzzle flash of the hypergun that it carries first, the shield
// ring, the docks), the explosion of a destroyed ship and the pick-ups that
// the game drops, registered with the current engine's resource manager where
// its data lacks them: sheets of plain skins, kFrames for the model's. The game
// harness makes them with its engine; a test that paints its own registers
// them before the harness starts. Made after the engine and gone before it.

#include <memory>
#include <vector>

#include "base/UString.h"

class Skin;
class Texture;

class ShipSheets {
 public:
  static constexpr int kFrames = 16;
  static constexpr float kSkinSize = 8.0f;

  ShipSheets();
  ~ShipSheets();

 private:
  void addSheet(const char16_t* name, int frames);
  void addSkin(const UString& name);
  // A sheet of one frame, a quad of the whole texture.
  void addFrame(const char16_t* sheetName, const char16_t* skinName);
  // A sheet of quads 32 wide and 16 high side by side, each registered as
  // "name:i".
  void addQuadSheet(const char16_t* name, int frames);
  std::vector<std::unique_ptr<Texture>> sheets;
  std::vector<std::unique_ptr<Skin>> skins;
};
