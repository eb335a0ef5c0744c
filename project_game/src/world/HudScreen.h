#pragma once
// What the game rules, the player records and the waves need of the in-game
// HUD screen, which the in-game screens build: its four messengers (message
// areas numbered 1, 2 and 3 for the wave titles, chapter, game-over and
// victory texts, and 9 for the tips), the notices given to this machine's
// player, the on-screen touch buttons, and the warning strips that the waves
// put under the play field. The game controller makes it by class.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "engine/Context.h"

class Renderable;

class HudScreen : public Context {
 public:
  static constexpr int32_t MESSENGER_COUNT = 4;
  // The on-screen touch buttons.
  enum TouchButton : int32_t { TOUCH_BUTTON_PAUSE, TOUCH_BUTTON_MISSILE, TOUCH_BUTTON_FIRE };

  // The slot of messenger number 1, 2, 3 or 9 (0 to 3); -1 for any other.
  static int32_t messengerSlot(int32_t messenger);

  // The messenger drops what it showed and shows the text for duration
  // seconds; an empty text just clears it.
  virtual void showMessage(int32_t slot, const UString& text, double duration) = 0;
  // A bonus notice for this machine's player: a title and a subtitle over a
  // panel in a colour.
  virtual void addNotice(const UString& title, const UString& subtitle, uint32_t colour) = 0;
  // Where a touch button stands, screen units from the centre.
  virtual V3 getTouchPoint(TouchButton button) const = 0;
  // A new marker of a safe or a dangerous zone of the play field, for the
  // caller to put under the play field; a plain drawable of this machine.
  virtual Renderable* makeWarningStrip(V3 position, float radius, bool bSafeZone) = 0;
};
