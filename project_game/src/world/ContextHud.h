#pragma once
// The in-game HUD screen, drawn over the play field. So far it keeps the
// notices given to this machine's player, in order.

#include <memory>
#include <vector>

#include "base/V3.h"
#include "engine/Context.h"
#include "world/HudElement.h"

class FontQuad;

class ContextHud : public Context {
  QEL_DECLARE_CLASS(ContextHud)

 public:
  // The font of the HUD's texts, or none before the game root has fonts.
  static FontQuad* (*font)();

  void addNotice(std::unique_ptr<HudElement> notice);

  // The on-screen touch buttons, screen units from the centre: A pause, B
  // missile, C fire (used by the fire-button firing methods).
  V3 touchPointA{-360.0f, 200.0f, 0.0f};
  V3 touchPointB{340.0f, -180.0f, 0.0f};
  V3 touchPointC{-340.0f, -180.0f, 0.0f};

  std::vector<std::unique_ptr<HudElement>> notices;
};
