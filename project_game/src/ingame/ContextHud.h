#pragma once
// The in-game HUD screen, drawn over the play field. It keeps the notices
// given to this machine's player, in order, and four messengers: message
// areas numbered 1, 2 and 3 (wave titles, chapter, game-over and victory
// texts) and 9 (tips), each showing one message at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/UString.h"
#include "base/V3.h"
#include "ingame/HudElement.h"
#include "world/HudScreen.h"

class EffectGroup;
class FontQuad;

class ContextHud : public HudScreen {
  QEL_DECLARE_CLASS(ContextHud)

 public:
  void addNotice(std::unique_ptr<HudElement> notice);
  // The notice in the game root's medium font.
  void addNotice(const UString& title, const UString& subtitle, uint32_t colour) override;
  V3 getTouchPoint(TouchButton button) const override;
  // A warning strip with the safe-zone or the danger-zone text.
  Renderable* makeWarningStrip(V3 position, float radius, bool bSafeZone) override;

  // The messenger drops what it showed and shows the text for duration
  // seconds; an empty text just clears it.
  void showMessage(int32_t slot, const UString& text, double duration) override;
  // The text a messenger shows now: empty once its duration has run out.
  UString shownText(int32_t slot) const;

  // The children, then the messengers' areas, which are local to this machine.
  void tickContents(double time, double step) override;
  void renderContents() override;

  // The on-screen touch buttons, screen units from the centre: A pause, B
  // missile, C fire (used by the fire-button firing methods).
  V3 touchPointA{-360.0f, 200.0f, 0.0f};
  V3 touchPointB{340.0f, -180.0f, 0.0f};
  V3 touchPointC{-340.0f, -180.0f, 0.0f};

  std::vector<std::unique_ptr<HudElement>> notices;

  struct Messenger {
    UString text;
    double duration = 0.0;
    // The HUD's clock when the text was shown.
    double shownAt = 0.0;
    // The area that draws it, made with the first text once there is a font.
    EffectGroup* area = nullptr;
  };
  std::array<Messenger, MESSENGER_COUNT> messengers;

 private:
  // Holds the areas outside the replicated child list.
  QelBase messengerAreas;
};
