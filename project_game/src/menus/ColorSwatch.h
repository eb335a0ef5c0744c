#pragma once
// A square choice of the customisation grid, framed in its own colour. It
// acts when a press goes down over it: an enabled swatch takes its choice, a
// locked one shows its lock and answers with the feature-locked box.

#include "menus/MenuItem.h"

class ColorSwatch : public MenuItem {
 public:
  static constexpr char16_t GLYPH_LOCK = 0x000E;

  // The frame set "gui-game-colorSwatch", 48 wide, at the origin, without caption or shadow.
  explicit ColorSwatch(bool bEnabled);

  void tick(double time, double delta) override;
  // The frame, the preview, then the lock or (when chosen) the check mark.
  void render() override;
  // Drawn inside the frame; nothing here.
  virtual void renderPreview();
  // Whether the swatch's choice is the current one.
  virtual bool isSelected() const = 0;

  bool bEnabled = true;
};
