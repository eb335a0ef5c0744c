#pragma once
// The HUD's own pictures, sized and laid out for the places where the HUD
// draws them: the top panel (the score over the heat gauge's trough), the two
// bottom panels of the four counts, the bonus notice's plate, the counts'
// icons (lives, missiles, weapon power, food), a plain black for the plate
// behind the tips and the heat gauge's five layers from cool to hot.

#include "SpriteKind.h"

class SkinShader;

class HudPainter {
 public:
  // The heat gauge's trough on the top panel, in the panel's pixels from its
  // top-left corner: the gauge's layers fill it but for a pixel each way.
  static constexpr int kTroughLeft = 11, kTroughTop = 39, kTroughWidth = 194, kTroughHeight = 14;
  // The skins of the "hud" sheet by index.
  enum HudSkin { TOP_PANEL, BOTTOM_LEFT_PANEL, BOTTOM_RIGHT_PANEL, NOTICE_PLATE, ICON_LIVES, ICON_MISSILES, ICON_POWER, ICON_FOOD,
                 TIPS_PLATE };
  static void paint(SpriteKind kind, SkinShader& skin);
};
