#pragma once
// The in-game HUD screen, drawn over the play field. So far it keeps the
// notices given to this machine's player, in order.

#include <memory>
#include <vector>

#include "engine/Context.h"
#include "world/HudElement.h"

class FontQuad;

class ContextHud : public Context {
  QEL_DECLARE_CLASS(ContextHud)

 public:
  // The font of the HUD's texts, or none before the game root has fonts.
  static FontQuad* (*font)();

  void addNotice(std::unique_ptr<HudElement> notice);

  std::vector<std::unique_ptr<HudElement>> notices;
};
